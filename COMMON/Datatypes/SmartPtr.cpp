#include "COMMON/Datatypes/SmartPtr.h"

void SharedCountRegistry::Forget(const void* address)
{
    if (address)
        m_Counters.erase(address);
}
