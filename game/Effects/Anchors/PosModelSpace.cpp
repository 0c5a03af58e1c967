#include "game/Effects/Anchors/PosModelSpace.h"

#include "COMMON/Scene/Nodes/3dNode.h"

namespace Effect
{
cPosModelSpace::cPosModelSpace(const c3dRoot* node, const tVec3<float>& offset)
    : m_Offset(offset), m_LastPosition(offset)
{
    SetNode(node);
}

tVec3<float> cPosModelSpace::GetPosition()
{
    if (const c3dRoot* node = m_Node.Get())
        m_LastPosition = node->GetWorldMatrix().TransformPoint(m_Offset);
    return m_LastPosition;
}

void cPosModelSpace::SetNode(const c3dRoot* node)
{
    m_Node = node;
    cPosModelSpace::GetPosition();
}

const c3dRoot* FindAnchorNode(const c3dNode* model, std::string_view name)
{
    const c3dRoot* node = model && !name.empty() ? model->FindNode(name) : nullptr;
    return node ? node : model;
}
} // namespace Effect
