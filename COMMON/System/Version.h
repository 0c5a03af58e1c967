#pragma once

#include "COMMON/Nomfc/CString.h"

/// The program's version, as logs, error boxes and network peers see it. It is fixed by the build.
class cVersion
{
public:
    static CString GetFileVersion();

    /// The version of the saved formats, written into saved games and campaign files. Readers compare it with the
    /// version at which a field came, to know whether a file holds it. It is apart from the version shown, and
    /// rises only when a saved format changes.
    static constexpr int SAVE_VERSION = 52;
};
