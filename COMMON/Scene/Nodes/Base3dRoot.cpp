#include "COMMON/Scene/Nodes/Base3dRoot.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Scene/Nodes/3dRoot.h"
#include "COMMON/Scene/Nodes/BaseManager3dRoot.h"

std::unique_ptr<c3dRoot> cBase3dRoot::CreateInstance() const
{
    throw cException("Error bad object ID!!");
}

void cBase3dRoot::Attach(cBaseManager3dRoot* container)
{
    if (container == m_Parent)
        return;
    if (container)
        container->AddElement(*this);

    // Last, because the former container may hold the only reference.
    if (cBaseManager3dRoot* former = std::exchange(m_Parent, container))
        former->RemoveElement(*this);
}

mat4x4 cBase3dRoot::GetWorldMatrix() const
{
    return m_Parent ? Concatenate(GetLocalMatrix(), m_Parent->GetWorldMatrix()) : GetLocalMatrix();
}
