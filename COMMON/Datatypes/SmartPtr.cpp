#include "COMMON/Datatypes/SmartPtr.h"

SharedCountRegistry& SharedCountRegistry::GetInstance()
{
    static auto* const registry = new SharedCountRegistry;
    return *registry;
}

void SharedCountRegistry::Forget(const void* address)
{
    if (address)
        m_Counters.erase(address);
}
