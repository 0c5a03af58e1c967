#pragma once

#include "COMMON/Scene/Nodes/3dLink.h"
#include "game/Effects/Anchors/Pos.h"
#include "game/Effects/Anchors/TargetLink.h"

namespace Effect
{
/// Where the x axis of a node meets an entity. If it misses, or the entity has gone, that is the node's own place.
class cPosRay final : public cPos
{
public:
    cPosRay(cEffectTarget& target, const c3dRoot* node);

    tVec3<float> GetPosition() override;

private:
    cTargetLink m_Target;
    t3dLink<const c3dRoot> m_Node;
    tVec3<float> m_LastPosition;
};
} // namespace Effect
