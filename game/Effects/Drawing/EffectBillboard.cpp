#include "game/Effects/Drawing/EffectBillboard.h"

#include "COMMON/Math/Scalar.h"

bool cEffectBillboard::Contains(const tVec2<float>& point) const
{
    const tVec2<float> topLeft = m_pos - m_size / 2;
    const tVec2<float> bottomRight = m_pos + m_size / 2;
    return point.x >= topLeft.x && point.x < bottomRight.x && point.y >= topLeft.y && point.y < bottomRight.y;
}

void cEffectBillboard::Render() const
{
    const tVec2<float> center = m_pos * GetScreenScale();
    const tVec2<float> size = m_size * GetScreenScale();
    const tVec2<float> right = tVec2<float>(Cos(m_angle), Sin(m_angle)) * size.x;
    const tVec2<float> down = tVec2<float>(-Sin(m_angle), Cos(m_angle)) * size.y;

    const auto corner = [&](float u, float v) {
        return cCorner{center + right * (u - 0.5f) + down * (v - 0.5f), {u, v}};
    };
    DrawFan({corner(0, 1), corner(1, 1), corner(1, 0), corner(0, 0)});
}
