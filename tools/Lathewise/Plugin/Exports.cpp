#include "tools/Lathewise/Exporter/BmodExportClassDesc.h"
#include "tools/Lathewise/Exporter/ResourceStrings.h"

namespace
{
const cClassDescriptor& GetDescriptor()
{
    static const cBmodExportClassDesc descriptor;
    return descriptor;
}

/// Runs when the library is loaded.
[[gnu::constructor]] void DllMain()
{
    GetDescriptor();
}
} // namespace

const char* LibDescription()
{
    return GetResourceString(eResourceString::LibraryDescription);
}

int LibNumberClasses()
{
    return 1;
}

const cClassDescriptor* LibClassDesc(int index)
{
    return index == 0 ? &GetDescriptor() : nullptr;
}

uint32_t LibVersion()
{
    return HOST_API_VERSION;
}

uint32_t CanAutoDefer()
{
    return 1;
}
