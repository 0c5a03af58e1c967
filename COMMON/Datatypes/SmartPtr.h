#pragma once

#include "COMMON/Datatypes/Singleton.h"

#include <cstdint>
#include <unordered_map>

/// Reference counters for objects that have none of their own: one for each address, shared by all who hold it.
/// Holders lower the counter themselves, and the last has it forgotten. For one thread.
class SharedCountRegistry : public tSingleton<SharedCountRegistry>
{
public:
    /// Raises the counter of the address, which starts at 0. It stays where it is until Forget.
    int32_t* AddRef(const void* address) { return &++m_Counters[address]; }

    /// Does nothing for null, whose counter is permanent, or for an address without a counter.
    void Forget(const void* address);

private:
    std::unordered_map<const void*, int32_t> m_Counters; ///< Never walked.
};

/// AddRef and Forget of the program's registry.
inline int32_t* SmartPtrAddRef(const void* object)
{
    return SharedCountRegistry::Get().AddRef(object);
}

inline void SmartPtrRemoveCounter(const void* object)
{
    SharedCountRegistry::Get().Forget(object);
}
