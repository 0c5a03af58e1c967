#pragma once

#include "game/Effects/Kinds/AlphaPreMul.h"
#include "game/Effects/Kinds/ColorVibration.h"
#include "game/Effects/Kinds/EffectSkin.h"
#include "game/Effects/SubEffect.h"

#include <array>

class cBaseShockWaveSubEffect final : public cBaseSubEffect
{
public:
    /// A circle around the axis.
    struct cRing
    {
        float m_Radius = 0;
        float m_Depth = 0; ///< Along the axis.
        frgba m_Color;
    };

    struct cValues
    {
        std::array<cRing, 3> m_Edges; ///< The inner edge, the middle of the band and the outer edge.
        float m_Texture = 0;
        float m_Roll = 0; ///< Radians.
        tVec3<float> m_RelPos;
        frgba m_Vibration;
    };

    /// Also puts each least and greatest count in order.
    void LoadResources() override;
    cValues SampleTracks(float t) const;

    Effect::cVarBool& m_EnableParamRefresh = m_params.AddBool("EnableParamRefresh", true);
    cAlphaPreMul m_AlphaPreMul{m_params};
    Effect::cVarBool& m_EnableTextureSeq = m_params.AddBool("EnableTextureSeq");
    Effect::cVarFloat& m_UVWindow = m_params.AddFloat("UVWindow", 1);
    Effect::cVarInt& m_MinSectionNum = m_params.AddInt("MinSectionNum", 3, {.m_Min = 3});
    Effect::cVarInt& m_MaxSectionNum = m_params.AddInt("MaxSectionNum", 16, {.m_Min = 3});
    Effect::cVarInt& m_MinRingNum = m_params.AddInt("MinRingNum", 2, {.m_Min = 2});
    Effect::cVarInt& m_MaxRingNum = m_params.AddInt("MaxRingNum", 2, {.m_Min = 2});
    cEffectSkin m_Skin{m_params};
    Effect::cVarKeyFloat& m_Texture = m_anim.AddKeyFloat("Texture", {.m_Min = 0});
    Effect::cVarKeyFloat& m_Roll = m_anim.AddKeyFloat("Roll");
    Effect::cVarKeyFloat& m_InnerRadius = m_anim.AddKeyFloat("InnerRadius");
    Effect::cVarKeyFloat& m_CenterRadius = m_anim.AddKeyFloat("CenterRadius");
    Effect::cVarKeyFloat& m_OuterRadius = m_anim.AddKeyFloat("OuterRadius");
    Effect::cVarKeyFloat& m_InnerDepth = m_anim.AddKeyFloat("InnerDepth");
    Effect::cVarKeyFloat& m_CenterDepth = m_anim.AddKeyFloat("CenterDepth");
    Effect::cVarKeyFloat& m_OuterDepth = m_anim.AddKeyFloat("OuterDepth");
    Effect::cVarKeyARGB& m_InnerColor = m_anim.AddKeyARGB("InnerColor");
    Effect::cVarKeyARGB& m_CenterColor = m_anim.AddKeyARGB("CenterColor");
    Effect::cVarKeyARGB& m_OuterColor = m_anim.AddKeyARGB("OuterColor");
    Effect::cVarKeyVec3& m_RelPos = m_anim.AddKeyVec3("RelPos");
    cColorVibration m_Vibration{m_anim};
};

/// A band around anchor 0 and across vector 0. The larger it is on the screen, the finer it is cut into sections around
/// the axis and rings from edge to edge.
class cShockWaveSubEffect final : public tSubEffect<cBaseShockWaveSubEffect>
{
public:
    using tSubEffect::tSubEffect;

    void Init() override;
    void Activate(bool start) override;
    void Render(float t) override;

private:
    using cValues = cBaseShockWaveSubEffect::cValues;

    struct cPose
    {
        tVec3<float> m_Center;
        tVec3<float> m_Axis; ///< Of unit length, or zero.
    };

    struct cGrid
    {
        bool operator==(const cGrid&) const = default;

        int VertexCount() const { return (m_Sections + 1) * m_Rings; }
        int IndexCount() const { return 6 * m_Sections * (m_Rings - 1); }

        int m_Sections = 0;
        int m_Rings = 0;
    };

    struct cPackedRing
    {
        float m_Radius;
        float m_Depth;
        float m_V;
        argb m_Color;
    };

    void CapturePose();

    /// The detail is 0 to 1. The grid never has more vertices than 16-bit indices reach.
    cGrid ChooseGrid(float detail) const;
    void SetGrid(const cGrid& grid);
    void BuildRings(const cValues& values);
    void BuildVertices(const tVec3<float>& center, float roll);

    std::optional<cMaterialPass> m_Pass;
    std::optional<cPose> m_Pose; ///< Nothing from a start until the effect has an anchor and a vector.
    cGrid m_Grid;                ///< That of m_Indices.
    std::vector<cPackedRing> m_Rings;
    std::vector<cTexturedVertex> m_Vertices;
    std::vector<uint16_t> m_Indices;
};
