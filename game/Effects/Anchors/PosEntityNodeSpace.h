#pragma once

#include "game/Effects/Anchors/PosModelSpace.h"
#include "game/Effects/Anchors/TargetLink.h"

namespace Effect
{
/// A point in the space of a node of an entity's model. It stops with the entity, even if the node lives on in a wreck.
class cPosEntityNodeSpace final : public cPosModelSpace
{
public:
    cPosEntityNodeSpace(cEffectTarget& entity, const c3dRoot* node, const tVec3<float>& offset)
        : cPosModelSpace(node, offset), m_Entity(entity)
    {
    }

    tVec3<float> GetPosition() override
    {
        if (!m_Entity.Get())
            SetNode(nullptr);
        return cPosModelSpace::GetPosition();
    }

private:
    cTargetLink m_Entity;
};
} // namespace Effect
