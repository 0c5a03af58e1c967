#pragma once

#include "game/Effects/BaseSubEffectCreator.h"
#include "game/Effects/EffectSystem.h"
#include "game/Effects/Kinds/EffectSkin.h"

namespace Testing
{
/// A kind for tests of the frame around the kinds.
class cBaseProbe final : public cBaseSubEffect
{
public:
    void LoadResources() override { m_Skin.Load(m_EnableTextureSeq.Get()); }

    Effect::cVarBool& m_EnableTextureSeq = m_params.AddBool("EnableTextureSeq");
    cEffectSkin m_Skin{m_params};
    Effect::cVarKeyFloat& m_Outer = m_anim.AddKeyFloat("Outer");
    Effect::cVarKeyFloat& m_Inner = m_anim.AddSection("Group").AddKeyFloat("Inner");
};

/// Notes what it is told, and lets a test use the services of its base.
class cProbe final : public tSubEffect<cBaseProbe>
{
public:
    using cSubEffect::GetColor;
    using cSubEffect::GetPosition;
    using cSubEffect::GetRandomSurfacePoint;
    using cSubEffect::GetString;
    using cSubEffect::GetValue;
    using cSubEffect::GetVector;
    using tSubEffect::tSubEffect;

    /// As "probe".
    static void Register() { RegisterSubEffectCreator("probe", CreatorOf<cProbe>); }
    static cProbe& Of(const cEffect& effect) { return dynamic_cast<cProbe&>(*effect.GetSubEffects().at(0)); }

    void Init() override { m_Calls += "init "; }
    void Activate(bool start) override { m_Calls += start ? "start " : "stop "; }
    void OnOwnerMoved() override { m_Calls += "moved "; }
    void Refresh(float t) override { m_Time = t; }

    std::string m_Calls;
    float m_Time = 0; ///< Of the last refresh.
};
} // namespace Testing
