#pragma once

#include "game/Effects/Anchors/Pos.h"

namespace Effect
{
/// A fixed point.
class cPosWorldSpace final : public cPos
{
public:
    explicit cPosWorldSpace(const tVec3<float>& position) : m_Position(position) {}

    tVec3<float> GetPosition() override { return m_Position; }

    tVec3<float> m_Position;
};
} // namespace Effect
