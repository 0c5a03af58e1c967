#include "COMMON/System/Collections/Require.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/Logs.h"

void Require(bool holds, const char* condition, std::source_location where)
{
    if (holds)
        return;
    LogFailedCheck(condition, where);
    throw cException(CStringFormat("Assertion failed: %s", condition));
}
