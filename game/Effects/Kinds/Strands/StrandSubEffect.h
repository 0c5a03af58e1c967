#pragma once

#include "COMMON/Math/Scalar.h"
#include "game/Effects/Drawing/EffectLineStrip.h"
#include "game/Effects/Kinds/AlphaPreMul.h"
#include "game/Effects/Kinds/EffectSkin.h"
#include "game/Effects/Kinds/Placement.h"
#include "game/Effects/SubEffect.h"

/// A quantity that runs in two straight lines from a strand's source, through its middle, to its destination.
template <class T> struct tStrandProfile
{
    T At(float share) const
    {
        return share < 0.5f ? Lerp(m_Src, m_Mid, 2 * share) : Lerp(m_Mid, m_Dst, 2 * (share - 0.5f));
    }

    T m_Src{};
    T m_Mid{};
    T m_Dst{};
};

/// The tracks of a strand kind at one time.
struct cStrandValues
{
    float m_Amplitude = 0;
    float m_SrcAmplitudeFactor = 0; ///< 1 pins the noise to nothing at that end.
    float m_DstAmplitudeFactor = 0;
    tStrandProfile<float> m_Widths;
    tStrandProfile<frgba> m_Colors;
    float m_NoiseW = 0;
};

/// What sets the plasma and the wave apart in what they read.
struct cStrandLayout
{
    const char* m_CountKey;
    bool m_HasWidths;     ///< Tracks of their own; otherwise the noise gives the widths.
    bool m_IsLinear;      ///< Tracks run straight between their keys, rather than along the smooth curve.
    bool m_OffersTexture; ///< The material may take the texture; otherwise it is loaded but never drawn.
};

/// Declares the tracks `Src`, `Mid` and `Dst` of a quantity, in this order.
template <class Track>
tStrandProfile<const Track*> DeclareStrandProfile(Effect::cVarSection& tracks, const CString& quantity)
{
    return {&tracks.Add<Track>("Src" + quantity), &tracks.Add<Track>("Mid" + quantity),
            &tracks.Add<Track>("Dst" + quantity)};
}

/// The parameters that the plasma and the wave share.
class cBaseStrandSubEffect : public cBaseSubEffect
{
public:
    /// Throws cKeyNotFoundException if the file names no kind of noise that there is.
    void LoadResources() final;

    cStrandValues SampleTracks(float t) const;

    /// The chosen kind of noise, at a point that has yet to be scaled.
    float GetNoise(const tVec4& point) const;

    const cStrandLayout m_Layout; ///< Before the parameters, which it shapes.

    cAlphaPreMul m_AlphaPreMul{m_params};
    Effect::cVarInt& m_StrandCount = m_params.AddInt(m_Layout.m_CountKey, 1, {.m_Min = 1});
    Effect::cVarInt& m_Section = m_params.AddInt("Section", 1, {.m_Min = 1});
    Effect::cVarEnum& m_NoiseType = m_params.AddEnum("NoiseType", {"Linear", "Cosine", "Cubic"});
    Effect::cVarInt& m_NoiseOctave = m_params.AddInt("NoiseOctave", 8, {.m_Min = 1});
    Effect::cVarFloat& m_NoisePersistence = m_params.AddFloat("NoisePersistence", 0.4f);
    Effect::cVarVec4& m_NoiseScale = m_params.AddVec4("NoiseScale", Vec4One * 0.001f);
    cEffectSkin m_Skin{m_params};
    Effect::cVarKeyFloat& m_Amplitude = m_anim.AddKeyFloat("Amplitude");
    Effect::cVarKeyFloat& m_SrcAmplitudeFactor = m_anim.AddKeyFloat("SrcAmplitudeFactor");
    Effect::cVarKeyFloat& m_DstAmplitudeFactor = m_anim.AddKeyFloat("DstAmplitudeFactor");
    tStrandProfile<const Effect::cVarKeyFloat*> m_WidthTracks =
        m_Layout.m_HasWidths ? DeclareStrandProfile<Effect::cVarKeyFloat>(m_anim, "Width")
                             : tStrandProfile<const Effect::cVarKeyFloat*>{};
    tStrandProfile<const Effect::cVarKeyARGB*> m_ColorTracks =
        DeclareStrandProfile<Effect::cVarKeyARGB>(m_anim, "Color");
    Effect::cVarKeyFloat& m_NoiseW = m_anim.AddKeyFloat("NoiseW");

protected:
    explicit cBaseStrandSubEffect(const cStrandLayout& layout) : m_Layout(layout) {}

private:
    int m_NoiseFunction = 0;
};

/// Ribbons from anchor 0 to anchor 1, each of which takes a path of its own through four-dimensional noise. A kind says
/// what the noise does to a point.
class cStrandSubEffect : public tSubEffect<cBaseStrandSubEffect>
{
public:
    cStrandSubEffect(const cBaseStrandSubEffect& definition, cEffect& effect);

    void Init() override { m_Strands.clear(); }

protected:
    /// What all strands of one frame share.
    struct cBeam
    {
        tVec3<float> m_Start;
        tVec3<float> m_End;
        cCrossAxes m_Axes;
        cStrandValues m_Values;
        float m_Reach = 0; ///< Half the amplitude, and at most a quarter of the length.
    };

    void RenderStrands(float t);

    /// A beam has fewer sections than its definition asks for where they would be shorter than this.
    virtual float GetShortestSection(const cBeam& beam) const = 0;

    /// Finishes a point that has its colour, its u and its place on the straight line. The reach is that at the point.
    virtual void ApplyNoise(cEffectStripPoint& point, const cBeam& beam, const tVec4& noisePoint,
                            float reach) const = 0;

private:
    cBeam SampleBeam(float t) const;
    int CountSections(const cBeam& beam) const;
    void FillStrand(std::span<cEffectStripPoint> points, const cBeam& beam, const tVec4& noiseOffset) const;

    tVec4 m_NoiseOrigin;
    tVec4 m_NoiseStride;                     ///< From one strand to the next.
    std::vector<cEffectLineStrip> m_Strands; ///< One each, because the scene draws from their memory later.
};
