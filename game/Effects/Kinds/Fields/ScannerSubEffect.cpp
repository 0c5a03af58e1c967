#include "game/Effects/Kinds/Fields/ScannerSubEffect.h"

#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/System/ProfileScope.h"

namespace
{
constexpr float FULL_TURN_DEGREES = 360;
constexpr std::array TRIANGLE{0, 1, 2};

tVec3<float> Turned(const tVec3<float>& vector, const tVec3<float>& axis, float degrees)
{
    return Mat4x4FromQuat(QuatFromAxAng(axis, DegToRad(degrees))).TransformDirection(vector);
}
} // namespace

void cScannerSubEffect::Init()
{
    CreateMesh({"ScannerSubEffect", "Scanner", 3, TRIANGLE}, m_def.m_MaxSection.Get(), m_def.m_Skin.GetMaterial());
}

void cScannerSubEffect::Render(float t)
{
    PROFILE_SCOPE("Effect", "ScannerSubEffect");
    if (!BeginModelFrame(t) || m_effect.GetPositionCount() < 2 || m_effect.GetVectors().IsEmpty())
        return;

    const tVec3<float> apex = GetPosition(0);
    const tVec3<float> line = GetPosition(1) - apex;
    ShowPieces(WriteFan(t, line), apex, line.Length() / 2);
    SetModelTexture(m_def.m_Skin.GetFrame(m_def.m_Texture.SampleLinear(t)));
}

int cScannerSubEffect::WriteFan(float t, const tVec3<float>& line)
{
    const tVec3<float> nodAxis = GetVector(0).Normalized();
    const tVec3<float> fanAxis = Cross(line, nodAxis).Normalized();
    const tVec3<float> middle = Turned(line, nodAxis, m_def.m_Nod.SampleLinear(t));
    const argb apexColor = m_def.m_AlphaPreMul.Pack(m_def.m_SrcColor.Sample(t));
    const argb rimColor = m_def.m_AlphaPreMul.Pack(m_def.m_DstColor.Sample(t));

    const float slice = std::min(FULL_TURN_DEGREES, std::max(0.0f, m_def.m_SliceSize.SampleLinear(t)));
    const float steps = slice * static_cast<float>(GetPieceCapacity()) / FULL_TURN_DEGREES;
    const int count = std::min(FloatToInt(steps) + 1, GetPieceCapacity());
    const auto rimAt = [&](float share) {
        return cTexturedVertex{Turned(middle, fanAxis, slice * (share - 0.5f)), rimColor, share, 1 - share};
    };

    // The last triangle takes whatever the whole steps leave of the slice.
    auto next = LockPieces(count).begin();
    cTexturedVertex rim = rimAt(0);
    for (int triangle = 1; triangle <= count; ++triangle)
    {
        *next++ = {Vec3Zero, apexColor, 0, 0};
        *next++ = rim;
        rim = rimAt(triangle == count ? 1 : static_cast<float>(triangle) / steps);
        *next++ = rim;
    }
    return count;
}
