#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "game/Effects/Anchors/PosModelSpace.h"
#include "game/Effects/Anchors/PosWorldSpace.h"
#include "game/Effects/BaseEffect.h"
#include "game/Effects/BaseSubEffect.h"
#include "tests/content/Support/ContentCopy.h"
#include "tests/game/Effects/Support/EffectStage.h"

#include <gtest/gtest.h>

using Testing::cEffectStage;

namespace
{
using cVector = tVec3<float>;

struct cEffectShot
{
    const char* m_Name;
    float m_CameraDistance;
    std::array<float, 3> m_Moments;
    std::vector<cVector> m_Anchors; ///< Without any, it follows an owner that flies a curve.
    std::vector<cVector> m_Vectors = {};
};

const cVector OUTWARDS = cVector(-0.6f, -0.7f, 0.4f).Normalized();
const cVector SHIELD_RADII{90, 45, 35};

const cEffectShot SHOTS[] = {
    {"engine_trail", 160, {0.3f, 1, 2}, {}},
    {"engine_flame", 90, {0.1f, 0.5f, 0.9f}, {{45, 0, 0}, {-45, 0, 0}}},
    {"plasma_bolt", 160, {0.3f, 1, 2}, {}},
    {"missile_trail", 160, {0.3f, 1, 2}, {}},
    {"laser", 220, {0.1f, 0.5f, 0.85f}, {{-120, 0, -40}, {120, 0, 40}}},
    {"shield_hit",
     160,
     {0.1f, 0.3f, 0.7f},
     {OUTWARDS * SHIELD_RADII, Vec3Zero},
     {(OUTWARDS * SHIELD_RADII).Normalized(), Vec3UnitX, Vec3UnitY, Vec3UnitZ, SHIELD_RADII}},
    {"explosion_small", 140, {0.08f, 0.28f, 0.6f}, {Vec3Zero}},
    {"explosion_large", 500, {0.08f, 0.28f, 0.6f}, {Vec3Zero}, {{0.1f, -0.3f, 0.95f}}},
    {"jump_flash", 300, {0.3f, 0.5f, 0.7f}, {Vec3Zero}, {{0.8f, -0.6f, 0}}},
};

class StarterEffect : public testing::TestWithParam<cEffectShot>
{
protected:
    StarterEffect()
    {
        Testing::CopyContent();
        const CString file = CStringFormat("effects/%s.inf", GetParam().m_Name);
        m_Effect = m_Stage.m_Owner.m_Effects.Play(m_Stage.m_Owner.m_Slots.AddEffectSlot(file, file, false));
        for (const cVector& anchor : GetParam().m_Anchors)
            m_Effect->AddPosition<Effect::cPosWorldSpace>(anchor);
        if (GetParam().m_Anchors.empty())
            m_Effect->AddPosition<Effect::cPosModelSpace>(m_Stage.m_Owner.Model(), Vec3Zero);
        for (const cVector& vector : GetParam().m_Vectors)
            m_Effect->AddVector(vector);
        m_Stage.LookAt({0, -GetParam().m_CameraDistance, 0}, Vec3Zero);
    }

    void MoveOwner(float t) { m_Stage.m_Owner.Model()->SetPosition({100 * (t - 1), 0, 40 * Sin(2.5f * t)}); }

    /// Plays it from the start, and tells whether any frame shows anything.
    bool EverShows()
    {
        m_Effect->Start(true);
        for (float t = 0.05f; t < 1; t += 0.05f)
        {
            m_Stage.AdvanceTo(*m_Effect, t);
            MoveOwner(t);
            m_Stage.DrawFrame();
            if (const cPicture frame = m_Stage.TakePicture(); frame.Count(ArgbBlack) < frame.m_Pixels.size())
                return true;
        }
        return false;
    }

    cEffectStage m_Stage{cEffectStage::eDevice::Real};
    cEffect* m_Effect;
};

TEST_P(StarterEffect, EveryPartShows)
{
    m_Effect->Start(true);
    m_Stage.MakeSheet(std::string("content-") + GetParam().m_Name, *m_Effect, GetParam().m_Moments,
                      [&](float t) { MoveOwner(t); });

    // A part whose size or time has no keys loads without complaint, and draws nothing.
    const auto& parts = m_Effect->GetDefinition().m_subEffectDefs;
    const cInfAnalyzer file(m_Effect->GetDefinition().m_fileName);
    for (int shown = 0; shown < parts.GetCount(); ++shown)
    {
        for (int part = 0; part < parts.GetCount(); ++part)
            parts[part]->m_visible.m_Value = part == shown;
        const cIASection& section = file.GetRootSection().GetSectionAt(shown);
        EXPECT_EQ(EverShows(), section.HasItem("Material")) << section.GetName();
    }
}

INSTANTIATE_TEST_SUITE_P(, StarterEffect, testing::ValuesIn(SHOTS), [](const auto& shot) { return shot.param.m_Name; });
} // namespace
