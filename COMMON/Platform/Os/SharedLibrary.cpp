#include "COMMON/Platform/Os/SharedLibrary.h"

#include <dlfcn.h>
#include <system_error>

namespace Os
{
namespace
{
void* Check(void* result)
{
    if (result)
        return result;
    const char* reason = dlerror();
    throw std::system_error(ELIBACC, std::generic_category(), reason ? reason : "");
}
} // namespace

cSharedLibrary::cSharedLibrary(const std::string& path) : m_Handle(Check(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)))
{
}

cSharedLibrary::~cSharedLibrary()
{
    dlclose(m_Handle);
}

void* cSharedLibrary::FindSymbol(const char* name) const
{
    return Check(dlsym(m_Handle, name));
}
} // namespace Os
