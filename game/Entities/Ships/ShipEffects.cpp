#include "COMMON/Scene/Models/Model.h"
#include "game/Effects/Anchors/PosEntitySpace.h"
#include "game/Effects/Anchors/PosModelSpace.h"
#include "game/Effects/Anchors/PosRay.h"
#include "game/Effects/Effect.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Pods/BodyPod.h"

namespace
{
constexpr const char* ROTOR_NODE = "rotor";

/// The direction that the beam-like effects of a ship take.
constexpr tVec3<float> BEAM_DIRECTION{0, 0.0001f, 1};

} // namespace

void cShip::StartEffect(int slot, cSpaceEntity* target, bool fromRotor, float headStart)
{
    cEffectServer* effects = GetEffects();
    cEffect* effect = effects && slot >= 0 ? effects->Play(slot) : nullptr;
    if (!effect || effect->IsPlaying())
        return;
    const bool beam =
        slot == Type().m_MiningEffect || slot == Type().m_TractorEffect || slot == Type().m_ProductionBeginEffect;
    if (beam)
    {
        effect->ClearVectors();
        effect->AddVector(BEAM_DIRECTION);
    }
    effect->ClearPositions();
    const c3dRoot* node = m_Model.get();
    if (fromRotor)
        node = m_Model ? m_Model->FindNode(ROTOR_NODE) : nullptr;
    effect->AddPosition<Effect::cPosModelSpace>(node, tVec3<float>{0, 0, 0});
    if (target && fromRotor)
        effect->AddPosition<Effect::cPosRay>(*target, node);
    else if (target)
        effect->AddPosition<Effect::cPosEntitySpace>(*target, tVec3<float>{0, 0, 0});
    effect->Start(true);
    if (headStart != 0)
        effect->AddHeadStart(headStart);
}

void cShip::StopEffect(int slot)
{
    if (cEffectServer* effects = GetEffects(); effects && slot >= 0)
        effects->StopEffect(slot, true);
}

void cShip::StartMiningEffect(cSpaceEntity& target)
{
    StartEffect(Type().m_MiningEffect, &target, true, 0);
}

void cShip::StopMiningEffect()
{
    StopEffect(Type().m_MiningEffect);
}

void cShip::StartTractorEffect(cSpaceEntity& target, float time)
{
    m_TractorEffectEntityID = target.GetID();
    m_TractorEffectTime = time;
    StartEffect(Type().m_TractorEffect, &target, false, time);
}

void cShip::StopTractorEffect()
{
    StopEffect(Type().m_TractorEffect);
    m_TractorEffectEntityID = 0;
}

void cShip::PlayProductionBeginEffect(float time)
{
    StartEffect(Type().m_ProductionBeginEffect, nullptr, false, time);
    for (const tProductPtr<cPod>& pod : m_Pods)
        if (auto* body = KindCast<cBodyPod>(pod.get()))
            body->PlayProductionBeginEffect(time);
}

void cShip::PlayProductionEndEffect()
{
    StopEffect(Type().m_ProductionBeginEffect);
    StartEffect(Type().m_ProductionEndEffect, nullptr, false, 0);
    for (const tProductPtr<cPod>& pod : m_Pods)
        if (auto* body = KindCast<cBodyPod>(pod.get()))
            body->PlayProductionEndEffect();
}

void cShip::PlayTeleportInEffect()
{
    StartEffect(Type().m_TeleportInEffect, nullptr, false, 0);
}

void cShip::StopTeleportInEffect()
{
    StopEffect(Type().m_TeleportInEffect);
}

void cShip::PlayTeleportOutEffect()
{
    StartEffect(Type().m_TeleportOutEffect, nullptr, false, 0);
}

void cShip::StopTeleportOutEffect()
{
    StopEffect(Type().m_TeleportOutEffect);
}
