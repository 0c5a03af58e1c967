#pragma once

#include "COMMON/Nomfc/CString.h"

/// The program's version, as logs, error boxes and network peers see it. It is fixed by the build.
class cVersion
{
public:
    static CString GetFileVersion();
};
