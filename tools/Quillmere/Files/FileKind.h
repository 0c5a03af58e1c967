#pragma once

#include "COMMON/Nomfc/CString.h"

/// What a path's extension, in any case, says of a file.
enum class eFileKind
{
    Script,           ///< .scp
    CompressedScript, ///< .scz
    Xml,
    ParameterFile, ///< .inf
    Other
};

eFileKind GetFileKind(const CString& path);

/// What precedes the file's name, with its closing separator and in its own case. Empty for a bare name.
CString GetDirectoryOf(const CString& path);
