#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Random.h"
#include "game/AI/AIGroup.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/GroupWorld.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/EMPProbe.h"
#include "game/Entities/Special/SpecialActs.h"
#include "game/EntityAssistantClasses/DroneController.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/GameUI.h"
#include "game/Settings/GameParameters.h"

namespace
{
constexpr const char* TRACE_FILE = "GroupCommands.cpp";

/// The random channel of the signaller jump's damage.
constexpr int SIGNALLER_CHANNEL = 15;

/// The share of its hit points that an EMP probe loses when it is undeployed.
constexpr float EMP_UNDEPLOY_DAMAGE = 0.25f;

} // namespace

void cGroup::DeployHere()
{
    m_Controller->ExecuteCommand(cGroupController::STOP);
    bool empProbeDeployed = false;
    for (cShip* ship : m_Members)
    {
        if (!ship->m_Deployed && KindCast<cEMPProbe>(ship))
            empProbeDeployed = true;
        ship->SetDeployed(true);
    }
    if (m_MilitaryBase && m_AI)
    {
        m_AI->m_InStoryAIMode = false;
        m_AI->m_InMoveToGuardPos = false;
    }
    UpdateCapabilities();
    if (m_JumpNodeSignaller)
        cSpecialActs::Count(cSpecialActs::SIGNALLER_DEPLOYED);
    if (empProbeDeployed && m_Owner != OwnEmpire())
        if (const cSolarSystem* system = GetSolarSystem())
            GameUI().ShowPrefixedMessage("disintegrator_message", {system->m_Name});
}

void cGroup::Undeploy()
{
    m_Controller->ExecuteCommand(cGroupController::STOP);
    for (cShip* ship : std::vector<cShip*>(m_Members))
    {
        ship->SetDeployed(false);
        ship->SetDeployedNear(nullptr);
        if (KindCast<cEMPProbe>(ship))
        {
            ship->DamageHP1(std::min(ship->GetHP() - 1, ship->GetMaxHP() * EMP_UNDEPLOY_DAMAGE), nullptr);
            MultiLog.Write("DHP: %s %d", TRACE_FILE, __LINE__);
        }
    }
    if (m_MilitaryBase && m_AI)
    {
        m_AI->m_InStoryAIMode = false;
        m_AI->m_InMoveToGuardPos = false;
    }
    UpdateCapabilities();
}

void cGroup::SetDeployedNear(cSpaceEntity* entity)
{
    for (cShip* ship : std::vector<cShip*>(m_Members))
        ship->SetDeployedNear(entity);
    if (entity)
        UpdateCapabilities();
}

void cGroup::StopJumpNodeInhibitation()
{
    if (!m_Members.empty())
    {
        SetDeployedNear(nullptr);
        m_Deployed = false;
    }
    UpdateCapabilities();
}

void cGroup::SetFormation(const cFormation* formation)
{
    m_Controller->SetFormation(formation);
}

void cGroup::SetAttackTargetType(int type)
{
    m_AttackTargetType = type;
    for (cShip* ship : m_Members)
        ship->StopAttack();
}

void cGroup::StartDeployMines()
{
    m_DeployMinesMode = true;
    m_DeployMinesTime = 0;
    for (cShip* ship : m_Members)
        if (cDroneController* drones = ship->GetDroneController())
            drones->m_TargetJumpNode = nullptr;
}

void cGroup::DestroyMines()
{
    m_DeployMinesMode = false;
    m_DeployMinesTime = 0;
    for (cShip* ship : m_Members)
        if (cDroneController* drones = ship->GetDroneController())
        {
            drones->m_TargetJumpNode = nullptr;
            drones->DestroyAll();
        }
}

void cGroup::JumpToSignaller()
{
    cGroup* signaller = nullptr;
    for (cGroup& group : AllProducts<cGroup>())
        if (group.m_Owner == m_Owner && group.IsAlive() && group.m_JumpNodeSignaller && group.m_Deployed)
        {
            signaller = &group;
            break;
        }
    if (!signaller)
        return;
    const int system = signaller->GetSolarSystemID();
    for (cShip* ship : m_Members)
        ship->SetSolarSystem(system);
    cAIManager::Get().RemoveGroup(*this);
    SetSolarSystem(system);
    cAIManager::Get().AddGroup(*this);
    if (const cSolarSystem* solarSystem = signaller->GetSolarSystem())
        PlaceAt(solarSystem->SearchFreeSpace(signaller->GetPosition(), GetRadius(), this));

    const cGameParameters& parameters = cGameParameters::Get();
    const int roll = Random(SIGNALLER_CHANNEL, FloatToInt(parameters.JumpSignallerDamageHullMin),
                            FloatToInt(parameters.JumpSignallerDamageHullMax));
    const float maxHP = GetMaxHP();
    // The damage may destroy the whole group: the script is told by the name kept here.
    const CString stringID = m_StringID;
    ScriptDamageHP(static_cast<float>(FloatToInt(maxHP / 100 * static_cast<float>(roll))),
                   maxHP / 100 * parameters.JumpSignallerDamagePodMin,
                   maxHP / 100 * parameters.JumpSignallerDamagePodMax, true, nullptr);
    MultiLog.Write("SDHP: %s %d", TRACE_FILE, __LINE__);
    NotifyScriptOfSignallerJump(stringID);
}

void cGroup::OrderStop()
{
    m_Controller->SendCommand(cGroupController::STOP);
}

void cGroup::OrderGuardsCommand14()
{
    m_Controller->SendCommand(cGroupController::SIGNALLER_JUMP);
    const std::vector<cEmpire*>& empires = WorldEmpires();
    for (auto empire = empires.rbegin(); empire != empires.rend(); ++empire)
    {
        if (!m_Owner || (*empire)->GetRelation(*m_Owner) != RELATION_ALLIANCE)
            continue;
        const std::vector<cGroup*> groups = cAIManager::Get().GetGroupsOfEmpire(**empire);
        for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        {
            cGroup* guard = *it;
            const cAIGroup* ai = guard->GetAI();
            if (guard == this || guard->m_Hidden || !ai || !guard->m_MoveCapable || ai->m_Fleet ||
                ai->m_Mode != AI_MODE_GUARD_ENTITY || ai->GetGuardedEntity() != this)
                continue;
            guard->GetController().SendCommand(cGroupController::SIGNALLER_JUMP);
        }
    }
}
