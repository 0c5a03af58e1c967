#include "COMMON/System/Version.h"

CString cVersion::GetFileVersion()
{
    return BRELLOMONT_VERSION;
}
