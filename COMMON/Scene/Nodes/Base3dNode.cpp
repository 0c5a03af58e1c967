#include "COMMON/Scene/Nodes/Base3dNode.h"

#include "COMMON/Math/Rotation.h"
#include "COMMON/Scene/Sprites/BaseSpriteGroup.h"

mat4x4 cBase3dNode::GetLocalMatrix() const
{
    return QuatObjectMatrix(m_Position, m_Rotation, m_Scale);
}

bool cBase3dNode::AccumulateBounds(const mat4x4& space, box3& bounds)
{
    return !m_Hidden && AccumulateChildBounds(Concatenate(GetLocalMatrix(), space), bounds);
}

bool cBase3dNode::AccumulateChildBounds(const mat4x4& space, box3& bounds)
{
    bool added = false;
    for (const tRef<cBase3dNode>& node : GetNodes())
        added |= node->AccumulateBounds(space, bounds);
    for (const tRef<cBaseSpriteGroup>& group : GetSpriteGroups())
        added |= group->AccumulateBounds(space, bounds);
    return added;
}
