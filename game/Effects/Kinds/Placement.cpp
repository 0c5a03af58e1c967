#include "game/Effects/Kinds/Placement.h"

#include "COMMON/Math/Scalar.h"
#include "game/Effects/Effect.h"

cCrossAxes cCrossAxes::Around(const tVec3<float>& direction)
{
    const tVec3<float> unit = direction.Normalized();
    const tVec3<float> side = Cross(Vec3UnitZ, unit).Normalized();
    return {side, Cross(side, unit).Normalized()};
}

tVec3<float> cCrossAxes::At(float radians) const
{
    return m_Side * Cos(radians) + m_Down * Sin(radians);
}

mat4x4 AxesAlong(const tVec3<float>& direction)
{
    const cCrossAxes around = cCrossAxes::Around(direction);
    return mat4x4::FromAxes(around.m_Down, around.m_Side, direction.Normalized());
}

tVec3<float> TurnWithEffect(const cEffect& effect, const tVec3<float>& offset)
{
    const std::optional<mat4x4> world = effect.GetWorldMatrix();
    return world ? world->TransformDirection(offset) : Vec3Zero;
}
