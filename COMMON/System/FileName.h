#pragma once

#include "COMMON/Nomfc/CString.h"

/// A path in lower case and with back slashes, split into its parts.
class cFileName
{
public:
    cFileName() = default;
    explicit cFileName(const CString& path) { Set(path); }

    void Set(const CString& path);

    /// Replaces what follows the directory, and keeps its spelling.
    void SetFileName(const CString& fileName) { m_FileName = fileName; }

    CString GetFullPath() const { return m_Directory + m_FileName; }

    /// With its closing separator; empty for a bare name.
    CString GetDirectory() const { return m_Directory; }

    /// With its extension.
    CString GetFileName() const { return m_FileName; }

    /// The file name before and after its last dot. Both are empty if it has none.
    CString GetName() const;
    CString GetExtension() const;

private:
    CString m_Directory;
    CString m_FileName;
};

/// The form in which paths are compared: A to Z in lower case, and forward slashes.
CString MakePathKey(std::string_view path);
