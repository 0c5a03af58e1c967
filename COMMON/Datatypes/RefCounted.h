#pragma once

#include "COMMON/Datatypes/Ref.h"

#include <atomic>

/// The number of references to an object, which any thread may change. A copy of an object starts with none.
class cRefCount
{
public:
    cRefCount() = default;
    cRefCount(const cRefCount&) {}
    cRefCount& operator=(const cRefCount&) { return *this; }

    void Increment() { m_Count.fetch_add(1, std::memory_order_relaxed); }

    /// True if no reference is left.
    bool Decrement() { return m_Count.fetch_sub(1, std::memory_order_acq_rel) <= 1; }

    int Get() const { return m_Count.load(); }

private:
    std::atomic<int> m_Count = 0;
};

/// The base of objects that live as long as a tRef holds them. Make them with MakeRef. For a cRoot, see cCountedRoot.
class cRefCounted
{
public:
    virtual ~cRefCounted() = default;

    void AddRef() const { m_References.Increment(); }
    void Release() const;
    int GetRefCount() const { return m_References.Get(); }

private:
    mutable cRefCount m_References;
};
