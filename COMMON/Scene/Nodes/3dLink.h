#pragma once

#include "COMMON/Scene/Nodes/3dRoot.h"

#include <memory>

/// A borrowed pointer to an object in space, for code that is not told when the object goes: it then becomes null.
template <class T = c3dRoot> class t3dLink
{
public:
    t3dLink() = default;
    t3dLink(T* object) : m_Object(object)
    {
        if (object)
            m_Lifetime = object->GetLifetime();
    }

    T* Get() const { return m_Lifetime.expired() ? nullptr : m_Object; }

private:
    T* m_Object = nullptr;
    std::weak_ptr<const void> m_Lifetime;
};
