#pragma once

#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/InfAnalyzer/InfLoadOptions.h"

#include <span>
#include <vector>

/// One parameter file, as a tree of sections. docs/formats/parameter-files.md describes both of its forms.
///
/// A file that is missing, empty, damaged or beyond the limits throws a cFileException that names it.
/// Syntax errors go to ErrorLog, and if that returns, parsing goes on behind them.
class cInfAnalyzer
{
public:
    /// Parses a text. The name shows in errors, and tells where its includes are.
    static cInfAnalyzer FromText(std::string_view text, const CString& fileName = {},
                                 const cInfLoadOptions& options = {});

    static cInfAnalyzer FromBinary(std::span<const std::byte> bytes, const CString& fileName = {});

    /// Whether the contents of a file begin with the mark of the binary form.
    static bool IsBinaryFile(std::span<const std::byte> contents);

    /// An empty tree.
    cInfAnalyzer();
    explicit cInfAnalyzer(const CString& fileName, const cInfLoadOptions& options = {});

    /// Sections and items keep their addresses; the source is left with nothing.
    cInfAnalyzer(cInfAnalyzer&& other) noexcept;
    cInfAnalyzer& operator=(cInfAnalyzer&& other) noexcept;

    /// Replaces the tree, or leaves it alone if it throws. The file may be in either form. If the file
    /// index knows a binary twin, the name plus ".bin", that is read instead.
    void Load(const CString& fileName, const cInfLoadOptions& options = {});

    const cIASection& GetRootSection() const { return *m_Root; }
    cIASection& GetRootSection() { return *m_Root; }

    /// As it was given; empty for a tree that was built in memory.
    const CString& GetFileName() const { return m_FileName; }

    /// The files that the text included, each once, as they were opened and in the order of their first include;
    /// none for the binary form, which holds its includes' contents.
    const std::vector<CString>& GetIncludedFiles() const { return m_IncludedFiles; }

    CString ToText() const;

    /// Throws cFileException for a tree that the binary form cannot hold.
    std::vector<std::byte> ToBinary() const;

    /// These replace a file in one step. With `backup` the old one is kept as by cFile::Open.
    void Save(bool backup = false) const { SaveAs(m_FileName, backup); }
    void SaveAs(const CString& fileName, bool backup = false) const;
    void WriteBin(const CString& fileName, bool backup = false) const;

    bool operator==(const cInfAnalyzer& other) const { return *m_Root == *other.m_Root; }

private:
    void Parse(std::string_view text, const CString& includeDirectory, const cInfLoadOptions& options);
    void ReadBin(std::span<const std::byte> bytes, const CString& sourceName);

    std::unique_ptr<cIASection> m_Root;
    CString m_FileName;
    std::vector<CString> m_IncludedFiles;
};
