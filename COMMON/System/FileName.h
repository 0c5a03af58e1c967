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

/// Whether a name that data or a peer gives may stand for one file of a folder that the program chooses: it is not
/// empty and holds no folder, drive or way up.
bool IsPlainFileName(std::string_view name);

/// Whether a path that data or a save gives stays below the folder that it is read against: it starts at no root,
/// names no drive and takes no way up. An empty path passes; callers that need a name test for it.
bool IsPathBelowFolder(std::string_view path);
