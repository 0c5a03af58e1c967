#include "COMMON/Reflection/Attribute.h"

#include <algorithm>

int cAttribute::DecRef()
{
    const int remaining = GetRefCount() - 1;
    Release();
    return std::max(remaining, 0);
}
