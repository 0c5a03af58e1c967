#pragma once

#include "COMMON/Scene/Nodes/3dRoot.h"

/// The part of a t3dLink that the object it points at keeps in a list, so that the object can clear every link to
/// itself as it goes. Reading a link then touches nothing but the link.
class c3dLinkEntry
{
protected:
    c3dLinkEntry() = default;
    explicit c3dLinkEntry(const c3dRoot* object) { Attach(object); }
    c3dLinkEntry(const c3dLinkEntry& other) { Attach(other.m_Object); }
    c3dLinkEntry& operator=(const c3dLinkEntry& other);
    ~c3dLinkEntry() { Detach(); }

    bool IsAlive() const { return m_Object != nullptr; }

private:
    friend class c3dRoot;

    void Attach(const c3dRoot* object);
    void Detach();

    c3dRoot* m_Object = nullptr;
    c3dLinkEntry* m_Previous = nullptr;
    c3dLinkEntry* m_Next = nullptr;
};

/// A borrowed pointer to an object in space, for code that is not told when the object goes: it then becomes null.
template <class T = c3dRoot> class t3dLink : private c3dLinkEntry
{
public:
    t3dLink() = default;
    t3dLink(T* object) : c3dLinkEntry(object), m_Typed(object) {}

    T* Get() const { return IsAlive() ? m_Typed : nullptr; }

private:
    T* m_Typed = nullptr; ///< The object, kept in the link's own type, which need not be complete where it is read.
};
