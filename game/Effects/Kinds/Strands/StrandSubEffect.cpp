#include "game/Effects/Kinds/Strands/StrandSubEffect.h"

#include "COMMON/Math/Noise.h"
#include "game/Effects/EffectSystem.h"

namespace
{
/// In the order of the names of `NoiseType`.
constexpr std::array NOISE_FUNCTIONS{&cNoise::Linear4, &cNoise::Cosine4, &cNoise::Cubic4};

/// Every octave doubles the coordinates, so that many more would overflow them.
constexpr int MAX_OCTAVES = 64;

/// Of all strands together. The two counts that a file may give would multiply to more than any memory holds.
constexpr int MAX_POINTS = MAX_EFFECT_VERTICES / 2;

tVec4 RandomNoisePoint()
{
    constexpr float RANGE = 16384;

    tVec4 point;
    for (const int axis : {3, 2, 1, 0})
        point[axis] = ScatterFraction() * RANGE;
    return point;
}

/// 1 halfway along, and less towards each end by its amplitude factor.
float Envelope(const cStrandValues& values, float share)
{
    const float pinning = Lerp(std::clamp(values.m_SrcAmplitudeFactor, 0.0f, 1.0f),
                               std::clamp(values.m_DstAmplitudeFactor, 0.0f, 1.0f), share);
    return 1 - (1 - Sin(Pi * share)) * pinning;
}
} // namespace

void cBaseStrandSubEffect::LoadResources()
{
    m_NoiseFunction = m_NoiseType.GetValues().GetAtIndex(m_NoiseType.m_Index);
    m_Skin.Load(false, m_Layout.m_OffersTexture);
}

cStrandValues cBaseStrandSubEffect::SampleTracks(float t) const
{
    const auto sample = [this, t](const auto& track) {
        return m_Layout.m_IsLinear ? track.SampleLinear(t) : track.Sample(t);
    };
    const auto width = [&](const Effect::cVarKeyFloat* track) { return track ? std::max(0.0f, sample(*track)) : 0.0f; };
    return {.m_Amplitude = sample(m_Amplitude),
            .m_SrcAmplitudeFactor = sample(m_SrcAmplitudeFactor),
            .m_DstAmplitudeFactor = sample(m_DstAmplitudeFactor),
            .m_Widths = {width(m_WidthTracks.m_Src), width(m_WidthTracks.m_Mid), width(m_WidthTracks.m_Dst)},
            .m_Colors = {sample(*m_ColorTracks.m_Src), sample(*m_ColorTracks.m_Mid), sample(*m_ColorTracks.m_Dst)},
            .m_NoiseW = sample(m_NoiseW)};
}

float cBaseStrandSubEffect::GetNoise(const tVec4& point) const
{
    const cNoise noise{std::min(m_NoiseOctave.Get(), MAX_OCTAVES), m_NoisePersistence.Get()};
    return (noise.*NOISE_FUNCTIONS[m_NoiseFunction])(point * m_NoiseScale.Get());
}

cStrandSubEffect::cStrandSubEffect(const cBaseStrandSubEffect& definition, cEffect& effect)
    : tSubEffect(definition, effect), m_NoiseOrigin(RandomNoisePoint()), m_NoiseStride(RandomNoisePoint())
{
}

void cStrandSubEffect::RenderStrands(float t)
{
    const auto view = GetView();
    if (!view || !BeginFrame(t) || m_effect.GetPositionCount() < 2)
        return;

    const cBeam beam = SampleBeam(t);
    const int pointCount = CountSections(beam) + 1;
    const int strandCount = std::min(m_def.m_StrandCount.Get(), MAX_POINTS / pointCount);

    // All before the first is queued: growing moves them.
    while (std::ssize(m_Strands) < strandCount)
        m_Strands.emplace_back().SetMaterial(m_def.m_Skin.GetMaterial());

    for (int number = 1; number <= strandCount; ++number)
    {
        cEffectLineStrip& strand = m_Strands[number - 1];
        strand.m_points.SetSize(pointCount);
        FillStrand(strand.m_points, beam, m_NoiseOrigin + m_NoiseStride * static_cast<float>(number));
        strand.Render(*view);
    }
}

cStrandSubEffect::cBeam cStrandSubEffect::SampleBeam(float t) const
{
    const tVec3<float> start = GetPosition(0);
    const tVec3<float> end = GetPosition(1);
    const cStrandValues values = m_def.SampleTracks(t);
    const float reach = std::min(std::max(0.0f, values.m_Amplitude) / 2, Distance(start, end) / 4);
    return {start, end, cCrossAxes::Around(end - start), values, reach};
}

int cStrandSubEffect::CountSections(const cBeam& beam) const
{
    const float length = Distance(beam.m_Start, beam.m_End);
    const float shortest = GetShortestSection(beam);
    const int wanted = m_def.m_Section.Get();
    return std::clamp(length / wanted < shortest ? FloatToInt(length / shortest) : wanted, 1, MAX_POINTS - 1);
}

void cStrandSubEffect::FillStrand(std::span<cEffectStripPoint> points, const cBeam& beam,
                                  const tVec4& noiseOffset) const
{
    const cStrandValues& values = beam.m_Values;
    for (size_t index = 0; index < points.size(); ++index)
    {
        const float share = static_cast<float>(index) / static_cast<float>(points.size() - 1);
        cEffectStripPoint& point = points[index];
        point.color = m_def.m_AlphaPreMul.Pack(values.m_Colors.At(share));
        point.pos = Lerp(beam.m_Start, beam.m_End, share);
        point.u = share;
        ApplyNoise(point, beam, tVec4(point.pos, values.m_NoiseW) + noiseOffset,
                   beam.m_Reach * Envelope(values, share));
    }
}
