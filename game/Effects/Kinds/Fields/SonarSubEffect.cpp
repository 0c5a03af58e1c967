#include "game/Effects/Kinds/Fields/SonarSubEffect.h"

#include "COMMON/Math/Scalar.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Effects/Kinds/Placement.h"

namespace
{
using cValues = cBaseSonarSubEffect::cValues;

constexpr std::array SQUARE{0, 1, 3, 1, 2, 3};

/// From the source to the first plane, which is less than a gap.
float GetLead(const cValues& values)
{
    const float remainder = std::fmod(values.m_Offset, values.m_Gap);
    return remainder < 0 ? remainder + values.m_Gap : remainder;
}

/// Of the plane at a distance into the pattern and a share of the row.
float GetHalfDiagonal(const cValues& values, float distance, float share)
{
    const float swell = 0.5f + 0.5f * Sin(TwoPi * values.m_Frequency * distance);
    return Lerp(values.m_MinAmplitude, values.m_MaxAmplitude, swell) *
           Lerp(values.m_SrcSizeFactor, values.m_DstSizeFactor, share);
}
} // namespace

cValues cBaseSonarSubEffect::SampleTracks(float t) const
{
    const auto size = [t](const Effect::cVarKeyFloat& track) { return std::max(0.0f, track.Sample(t)); };
    const auto [least, most] = std::minmax({size(m_MinAmplitude), size(m_MaxAmplitude)});
    return {.m_SrcSizeFactor = size(m_SrcSizeFactor),
            .m_DstSizeFactor = size(m_DstSizeFactor),
            .m_MinAmplitude = least,
            .m_MaxAmplitude = most,
            .m_Frequency = size(m_Frequency),
            .m_Gap = std::max(1.0f, m_Gap.Sample(t)),
            .m_Roll = m_Roll.Sample(t),
            .m_Offset = m_Offset.Sample(t),
            .m_SrcColor = m_SrcColor.Sample(t),
            .m_DstColor = m_DstColor.Sample(t)};
}

void cSonarSubEffect::Init()
{
    CreateMesh({"SonarSubEffect", "Sonar", 4, SQUARE}, m_def.m_MaxPlaneNum.Get(), m_def.m_Skin.GetMaterial());
}

void cSonarSubEffect::Render(float t)
{
    PROFILE_SCOPE("Effect", "SonarSubEffect");
    if (!BeginModelFrame(t) || m_effect.GetPositionCount() < 2)
        return;

    const tVec3<float> source = GetPosition(0);
    const tVec3<float> line = GetPosition(1) - source;
    ShowPieces(WritePlanes(m_def.SampleTracks(t), line), source, line.Length());
}

int cSonarSubEffect::WritePlanes(const cValues& values, const tVec3<float>& line)
{
    const float length = line.Length();
    const float lead = GetLead(values);
    const int count = std::clamp(FloatToInt((length - lead) / values.m_Gap), 0, GetPieceCapacity());
    const tVec3<float> direction = line.Normalized();
    const cCrossAxes axes = cCrossAxes::Around(line);

    auto next = LockPieces(count).begin();
    for (int plane = 0; plane < count; ++plane)
    {
        const float share = static_cast<float>(plane) / static_cast<float>(count);
        const float intoPattern = values.m_Offset + length * share;
        const float halfDiagonal = GetHalfDiagonal(values, intoPattern, share);
        const float cosine = Cos(values.m_Roll * intoPattern) * halfDiagonal;
        const float sine = Sin(values.m_Roll * intoPattern) * halfDiagonal;

        const tVec3<float> center = direction * (lead + length * share);
        const tVec3<float> first = axes.m_Down * cosine + axes.m_Side * sine;
        const tVec3<float> second = axes.m_Down * sine - axes.m_Side * cosine;
        const argb color = m_def.m_AlphaPreMul.Pack(Lerp(values.m_SrcColor, values.m_DstColor, share));
        *next++ = {center + first, color, 0, 0};
        *next++ = {center + second, color, 1, 0};
        *next++ = {center - first, color, 1, 1};
        *next++ = {center - second, color, 0, 1};
    }
    return count;
}
