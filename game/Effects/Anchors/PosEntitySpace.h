#pragma once

#include "game/Effects/Anchors/Pos.h"
#include "game/Effects/Anchors/TargetLink.h"

namespace Effect
{
/// A point in the space of whichever model an entity has. Until it has had one, that space is the world's.
class cPosEntitySpace final : public cPos
{
public:
    cPosEntitySpace(cEffectTarget& entity, const tVec3<float>& offset);

    tVec3<float> GetPosition() override;

private:
    cTargetLink m_Entity;
    tVec3<float> m_Offset;
    tVec3<float> m_LastPosition;
};
} // namespace Effect
