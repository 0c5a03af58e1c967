#include "COMMON/Scene/Nodes/3dLink.h"

c3dLinkEntry& c3dLinkEntry::operator=(const c3dLinkEntry& other)
{
    if (other.m_Object != m_Object)
    {
        Detach();
        Attach(other.m_Object);
    }
    return *this;
}

void c3dLinkEntry::Attach(const c3dRoot* object)
{
    if (!object)
        return;
    // The object is only watched, never changed, through a link to a const object.
    m_Object = const_cast<c3dRoot*>(object);
    m_Next = std::exchange(object->m_FirstLink, this);
    if (m_Next)
        m_Next->m_Previous = this;
}

void c3dLinkEntry::Detach()
{
    if (!m_Object)
        return;
    (m_Previous ? m_Previous->m_Next : m_Object->m_FirstLink) = m_Next;
    if (m_Next)
        m_Next->m_Previous = m_Previous;
    m_Object = nullptr;
    m_Previous = nullptr;
    m_Next = nullptr;
}
