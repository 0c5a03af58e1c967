#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"

#include "COMMON/Platform/Os/PathResolver.h"
#include "COMMON/System/DirFinder.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/InfBinaryReader.h"
#include "COMMON/System/InfAnalyzer/InfBinaryTwin.h"
#include "COMMON/System/InfAnalyzer/InfBinaryWriter.h"
#include "COMMON/System/InfAnalyzer/InfParser.h"
#include "COMMON/System/InfAnalyzer/InfTextWriter.h"
#include "COMMON/System/Logs.h"

namespace
{
constexpr const char* TWIN_SUFFIX = ".bin";

// What a typical tree takes in memory, for each byte of its file.
constexpr size_t TREE_BYTES_PER_TEXT_BYTE = 6;
constexpr size_t TREE_BYTES_PER_BINARY_BYTE = 14;

/// With its closing separator; empty for a bare name.
CString GetDirectory(const CString& fileName)
{
    return fileName.Left(fileName.GetLength() - StringGetFileName(fileName).GetLength());
}

/// A directory that is missing is reported, and the working directory stands in for it.
CString FindDirectory(const CString& fileName, const cInfLoadOptions& options)
{
    const CString directory = GetDirectory(fileName);
    std::error_code ignored;
    if (options.m_ThrowErrors || std::filesystem::is_directory(Os::ResolvePath(directory + "."), ignored))
        return directory;

    ErrorLog.WriteLine(fileName + ": A " + fileName + "-nak kell egy " + StringGetPath(fileName) +
                       " path-t, de nincs ilyen!");
    return {};
}

bool HasBinaryTwin(const CString& fileName)
{
    return !IsAbsoluteName(fileName) &&
           cDirFinder::Get().Resolve(StringGetPath(fileName) + "/" + StringGetFileName(fileName) + TWIN_SUFFIX);
}
} // namespace

bool RewriteBinaryTwin(const CString& fileName)
{
    // A twin made since the file index was, by the converter run beside the game, is still what the next start
    // prefers, though this one reads past it.
    const CString twin = GetDirectory(fileName) + StringGetFileName(fileName) + TWIN_SUFFIX;
    if (!HasBinaryTwin(fileName) && !FileExists(twin))
        return false;
    const cInfAnalyzer text(fileName, cInfLoadOptions::ForTool());
    text.WriteBin(twin);
    return true;
}

cInfAnalyzer cInfAnalyzer::FromText(std::string_view text, const CString& fileName, const cInfLoadOptions& options)
{
    cInfAnalyzer analyzer;
    analyzer.m_FileName = fileName;
    analyzer.Parse(text, GetDirectory(fileName), options);
    return analyzer;
}

cInfAnalyzer cInfAnalyzer::FromBinary(std::span<const std::byte> bytes, const CString& fileName)
{
    cInfAnalyzer analyzer;
    analyzer.m_FileName = fileName;
    analyzer.ReadBin(bytes, fileName);
    return analyzer;
}

bool cInfAnalyzer::IsBinaryFile(std::span<const std::byte> contents)
{
    return contents.size() >= sizeof(InfBinary::MAGIC) &&
           cByteReader(contents, {}).Read<uint32_t>() == InfBinary::MAGIC;
}

cInfAnalyzer::cInfAnalyzer() : m_Root(std::make_unique<cIASection>(this)) {}

cInfAnalyzer::cInfAnalyzer(const CString& fileName, const cInfLoadOptions& options) : m_FileName(fileName)
{
    const CString directory = FindDirectory(fileName, options);
    const bool usesTwin = !options.m_IgnoreBinaryTwin && HasBinaryTwin(fileName);
    const CString source = directory + StringGetFileName(fileName) + (usesTwin ? TWIN_SUFFIX : "");

    const cByteBuffer contents = cFile::LoadWhole(source);
    if (usesTwin || IsBinaryFile(contents))
        ReadBin(contents, source);
    else
        Parse(AsText(contents), directory, options);
}

cInfAnalyzer::cInfAnalyzer(cInfAnalyzer&& other) noexcept
{
    *this = std::move(other);
}

cInfAnalyzer& cInfAnalyzer::operator=(cInfAnalyzer&& other) noexcept
{
    m_Root = std::move(other.m_Root);
    m_FileName = std::move(other.m_FileName);
    m_IncludedFiles = std::move(other.m_IncludedFiles);
    if (m_Root)
        m_Root->m_Owner = this;
    return *this;
}

void cInfAnalyzer::Load(const CString& fileName, const cInfLoadOptions& options)
{
    *this = cInfAnalyzer(fileName, options);
}

CString cInfAnalyzer::ToText() const
{
    return WriteInfText(*m_Root);
}

std::vector<std::byte> cInfAnalyzer::ToBinary() const
{
    return cInfBinaryWriter(m_FileName).Write(*m_Root);
}

void cInfAnalyzer::SaveAs(const CString& fileName, bool backup) const
{
    const CString text = ToText();
    cFile::SaveWhole(fileName, AsBytes(text), backup);
}

void cInfAnalyzer::WriteBin(const CString& fileName, bool backup) const
{
    cFile::SaveWhole(fileName, cInfBinaryWriter(fileName).Write(*m_Root), backup);
}

void cInfAnalyzer::Parse(std::string_view text, const CString& includeDirectory, const cInfLoadOptions& options)
{
    m_Root = std::make_unique<cIASection>(this, TREE_BYTES_PER_TEXT_BYTE * text.size());
    cInfTokenizer tokenizer(text, m_FileName, includeDirectory);
    cInfParser(tokenizer, options).Parse(*m_Root);
    m_IncludedFiles.clear();
    for (int source = 1; source < tokenizer.GetSourceCount(); ++source)
        m_IncludedFiles.push_back(*tokenizer.GetSourceName(source));
}

void cInfAnalyzer::ReadBin(std::span<const std::byte> bytes, const CString& sourceName)
{
    m_Root = std::make_unique<cIASection>(this, TREE_BYTES_PER_BINARY_BYTE * bytes.size());
    cInfBinaryReader(bytes, sourceName).Read(*m_Root);
}
