#include "game/Entities/Ships/Ship.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Scene/Nodes/3dNode.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/Logs.h"
#include "game/AI/AIGroup.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/GroupWorld.h"
#include "game/Entities/Ships/ShipNames.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/DroneController.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/ViewModes.h"
#include "game/Pods/Pod.h"
#include "game/Pods/SurfacePod.h"

#include <array>
#include <cmath>

namespace
{
/// From this version on the record tail holds the fifth word of the attack passes.
constexpr int VERSION_PASS_TICKS = 26;

constexpr const char* SHIP_PREFIX = "s_";
} // namespace

cShip::cShip() = default;

cShip::~cShip()
{
    SetAutoAttackTarget(nullptr, nullptr);
    m_LastRepairedGroup.Clear();
    // A ship whose type could not be taken (its model would not read) has no type, and was deployed nowhere.
    if (GetBase())
        SetDeployedNear(nullptr);
    if (!m_LossWaived && !IsUnfinished())
        CountInStatistics(false, 1);
}

void cShip::RegisterMembers(cMemberTable& members) const
{
    cMobileEntity::RegisterMembers(members);
    members.AddMember("DeployedTo", &cShip::m_DeployedTo);
    members.AddMember("Group", &cShip::m_Group);
    members.AddMember("Deployed", &cShip::m_Deployed);
    members.AddMember("CanMakeWreck", &cShip::m_CanMakeWreck);
    members.AddMember<cShip>("DeployedNear", [](cShip& ship) -> auto& { return ship.m_DeployedNear.Raw(); });
    members.AddMember("ActiveResCollectTarget", &cShip::m_ActiveResCollectTarget);
    members.AddMember("ActiveRepairTarget", &cShip::m_ActiveRepairTarget);
    members.AddMember("UnderRecycling", &cShip::m_UnderRecycling);
    members.AddMember("NewIncome", &cShip::m_NewIncome);
    members.AddMember("Income", &cShip::m_Income);
    members.AddMember<cShip>("AutoAttackTarget", [](cShip& ship) -> auto& { return ship.m_AutoAttackTarget.Raw(); });
    members.AddMember("AutoAttackTargetPod", &cShip::m_AutoAttackTargetPod);
    members.AddMember("AutoAttackTargetBlocked", &cShip::m_AutoAttackTargetBlocked);
    members.AddMember("JumpNodeCountDown", &cShip::m_JumpNodeCountDown);
    members.AddMember("FormationIndex", &cShip::m_FormationIndex);
    members.AddMember<cShip>("LastRepairedGroup", [](cShip& ship) -> auto& { return ship.m_LastRepairedGroup.Raw(); });
    members.AddMember("OriginalGroupStringID", &cShip::m_OriginalGroupStringID);
    members.AddMember("TractorEffectEntityID", &cShip::m_TractorEffectEntityID);
    members.AddMember("TractorEffectTime", &cShip::m_TractorEffectTime);
    members.AddCallback<&cShip::OnAutoAttackTargetDeath>("OnAutoAttackTargetDeath");
    members.AddCallback<&cShip::OnLastRepairedGroupDeath>("OnLastRepairedGroupDeath");
    members.AddCallback<&cShip::OnDeathEvent>("Death");
    members.AddCallback<&cShip::DeployedNearDeath>("DeployedNearDeath");
}

void cShip::Save(cByteWriter& writer) const
{
    cMobileEntity::Save(writer);
    writer.Write(m_PassPoint.x);
    writer.Write(m_PassPoint.y);
    writer.Write(m_PassPoint.z);
    writer.Write<int32_t>(m_PassPhase);
    writer.Write(m_PassTicks);
    writer.Write(m_MaxWeaponRange);
    writer.Write(m_MaxWeaponReachSq);
}

void cShip::Load(cByteReader& reader)
{
    cMobileEntity::Load(reader);
    m_PassPoint.x = reader.Read<float>();
    m_PassPoint.y = reader.Read<float>();
    m_PassPoint.z = reader.Read<float>();
    m_PassPhase = reader.Read<int32_t>();
    if (cSaveGame::Get().GetLoadedVersion() >= VERSION_PASS_TICKS)
        m_PassTicks = reader.Read<float>();
    m_MaxWeaponRange = reader.Read<float>();
    m_MaxWeaponReachSq = reader.Read<float>();
    m_LossWaived = m_SelfDestroyAndLanding;
}

CString cShip::GetStateText() const
{
    return CStringFormat("Pass %g %g %g %d %g Reach %g %g", m_PassPoint.x, m_PassPoint.y, m_PassPoint.z, m_PassPhase,
                         m_PassTicks, m_MaxWeaponRange, m_MaxWeaponReachSq);
}

void cShip::ReadInstanceParameters(const cIASection& section)
{
    cMobileEntity::ReadInstanceParameters(section);
    m_MaxSpeed = Type().m_Speed;
    if (const cIAItem* deployed = section.GetItem("Deployed"))
        m_Deployed = deployed->GetBool();
    if (const cIAItem* deployedTo = section.GetItem("DeployedTo"); deployedTo && !deployedTo->IsNumber())
        m_DeployedTo = deployedTo->GetString();

    cGroup* group = ProductsNamed<cGroup>(m_StringID).First();
    const bool editor = ViewModes().m_EditorShown;
    if (!editor)
    {
        if (!group || group->GetScenarioSection() != &section)
        {
            tProductPtr<> product = cFactory::Get().CreateProduct("group");
            group = KindCast<cGroup>(product.get());
            if (group)
            {
                group->FinishCreation();
                group->ReadInstanceParameters(section);
                group->SetScenarioSection(&section);
                product.release();
            }
        }
        SetStringID(SHIP_PREFIX + m_StringID);
    }
    if (group)
    {
        group->AddShip(this);
        if (group->m_Name.IsEmpty())
            group->m_Name = GenerateShipName({}, *group, *this);
    }
    if (!editor && (!m_Owner || !m_Owner->IsRealEmpireOrIndependent()))
        LogWarning(CStringFormat("Nincs beallitva az OWNER a '%s' entitasban", m_StringID), section);
}

void cShip::ResolveReferences()
{
    cMobileEntity::ResolveReferences();
    // A damaged save can name a group that does not hold the ship, which would go without telling it.
    if (m_Group && !m_Group->ContainsShip(this))
        m_Group = nullptr;
}

bool cShip::KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const
{
    return SavedLinks()
        .Keeps(source, event, handler)
        .value_or(cMobileEntity::KeepsLoadedSubscription(source, event, handler));
}

cSavedLinks cShip::SavedLinks() const
{
    cSavedLinks links(*this);
    m_AutoAttackTarget.Follow(links);
    // A planet lets go of what aims at it when one of its buildings goes, too.
    links.Follow<&cShip::OnAutoAttackTargetDeath>(ENTITY_EVENT_BUILDINGS_CHANGED,
                                                  {KindCast<cPlanet>(m_AutoAttackTarget.Get())});
    m_DeployedNear.Follow(links);
    m_LastRepairedGroup.Follow(links);
    return links;
}

void cShip::Startup()
{
    // The pods start with the ship, one after another, and each asks for the weapon reach while the weapons after it
    // have no numbers yet. The saved reach is the one that the saved game went on with.
    const float range = m_MaxWeaponRange;
    const float reachSq = m_MaxWeaponReachSq;
    cMobileEntity::Startup();
    m_MaxWeaponRange = range;
    m_MaxWeaponReachSq = reachSq;
    SavedLinks().Renew();
    // The carrier's record held the drone controller's; it resolves and starts it.
    if (cDroneController* drones = GetDroneController())
    {
        drones->ResolvePointerMembers();
        drones->Startup();
    }
    if (IsMineBase())
        if (cSpaceEntity* near = m_DeployedNear.Get())
            StartMiningEffect(*near);
    if (m_TractorEffectEntityID != 0)
        if (auto* target = FindProductByID<cSpaceEntity>(m_TractorEffectEntityID))
            StartTractorEffect(*target, m_TractorEffectTime);
}

void cShip::LeaveGroup()
{
    cGroup* group = m_Group;
    if (!group)
        return;
    group->SetDeployedNear(nullptr);
    group->RemoveShip(this);
    m_Group = nullptr;
    if (group->GetShipCount() == 0)
        group->DeleteSelf();
}

void cShip::DeleteSelf()
{
    LeaveGroup();
    cMobileEntity::DeleteSelf();
}

void cShip::OnPlacementChanged()
{
    if (m_Group)
        cSolarSystemGroups::IncludeShip(*m_Group, *this);
}

void cShip::SetSolarSystem(int solarSystemID)
{
    cMobileEntity::SetSolarSystem(solarSystemID);
    if (!m_Group)
        return;
    m_Group->GetController().m_RefreshFormationNeeded = true;
    // The level reader places a ship after it made the ship's group, which then stands in no solar system yet.
    if (m_Group->GetSolarSystemID() == -1 && solarSystemID != -1)
        m_Group->SetSolarSystem(solarSystemID);
}

void cShip::StopPods()
{
    cMobileEntity::StopPods();
    SetAutoAttackTarget(nullptr, nullptr);
}

cSpaceEntity* cShip::GetControlUnit()
{
    return m_Group ? static_cast<cSpaceEntity*>(m_Group) : this;
}

CString cShip::GetDisplayName() const
{
    if (m_Name.IsEmpty() && m_Invention)
        return m_Invention->m_Name;
    return m_Name;
}

float cShip::GetMaxSpeed() const
{
    return m_NoAccelerationMode ? m_MaxSpeed : m_MaxSpeed * m_SpeedMultiplier;
}

void cShip::OnEnemyKilled(cSpaceEntity* victim)
{
    if (m_Group)
        m_Group->OnEnemyKilled(victim);
}

void cShip::SetOwner(cEmpire* owner)
{
    const bool changed = owner != m_Owner;
    cMobileEntity::SetOwner(owner);
    if (changed)
        CountInStatistics(true, 1);
}

void cShip::SetLastAttacker(cSpaceEntity* attacker)
{
    cMobileEntity::SetLastAttacker(attacker);
    if (m_Group)
    {
        const auto* owned = KindCast<cOwnedEntity>(attacker);
        m_Group->SetLastAttackingEmpire(owned ? owned->GetOwner() : nullptr);
    }
}

void cShip::StartScenario()
{
    m_ScenarioStarted = true;
    cMobileEntity::StartScenario();
    ResetForceVisible();
    UpdateModel();
    StartScenarioLinks();
}

void cShip::SetAutoAttackTarget(cSpaceEntity* target, cPod* pod)
{
    if (target != m_AutoAttackTarget.Get())
    {
        if (auto* planet = KindCast<cPlanet>(m_AutoAttackTarget.Get()))
            planet->GetEvents().Remove<&cShip::OnAutoAttackTargetDeath>(ENTITY_EVENT_BUILDINGS_CHANGED, this);
        m_AutoAttackTarget.Set(target);
        if (auto* planet = KindCast<cPlanet>(target))
            planet->GetEvents().Add(
                cEvent::Make<&cShip::OnAutoAttackTargetDeath>(ENTITY_EVENT_BUILDINGS_CHANGED, this));
    }
    m_AutoAttackTargetPod = pod;
}

void cShip::OnAutoAttackTargetDeath()
{
    // Called by the target itself, which drops its own subscriptions as it fires.
    if (auto* planet = KindCast<cPlanet>(m_AutoAttackTarget.Get()))
        planet->GetEvents().Remove<&cShip::OnAutoAttackTargetDeath>(ENTITY_EVENT_BUILDINGS_CHANGED, this);
    m_AutoAttackTarget.Clear();
    m_AutoAttackTargetPod = nullptr;
}

void cShip::SetLastRepairedGroup(cGroup* group)
{
    m_LastRepairedGroup.Set(group);
}

void cShip::OnLastRepairedGroupDeath()
{
    m_LastRepairedGroup.Clear();
}

void cShip::SetDeployed(bool deployed)
{
    m_Deployed = deployed;
    if (!deployed || !m_Group || !m_Group->GetAI() || !(IsMineBase() || IsMilitaryBase()))
        return;
    m_Group->GetAI()->m_GuardedDistance = std::sqrt(m_MaxWeaponReachSq);
}

int cShip::GetStatisticsKind() const
{
    constexpr int NOT_COUNTED = -1;
    switch (GetFastSelectionGroup())
    {
    case 1:
        return GetClassSize() >= 1 && GetClassSize() <= 4 ? GetClassSize() - 1 : NOT_COUNTED;
    case 2:
        return 5;
    case 3:
        return 4;
    case 4:
        return 6;
    default:
        return NOT_COUNTED;
    }
}

void cShip::CountInStatistics(bool produced, int n)
{
    const int kind = m_Base ? GetStatisticsKind() : -1;
    if (kind < 0 || !m_Owner || IsWorldEnding())
        return;
    if (produced)
        m_Owner->GetStatistics().AddShipsGained(kind, n);
    else
        m_Owner->GetStatistics().AddShipsLost(kind, n);
}

cMovementInputs cShip::GetMovementInputs() const
{
    cMovementInputs inputs;
    inputs.m_IsShip = true;
    inputs.m_InTransit = m_JumpNodeCountDown > 0;
    inputs.m_SpecialMove = HasSpecialMove();
    if (!m_Group)
        return inputs;
    inputs.m_InGroup = true;
    inputs.m_SpeedBoostMultiplier = m_Group->m_SpeedBoostMultiplier;
    // Read from the table itself: every ship asks for these at every step, and they are all valid types.
    const std::array<float, MODIFIER_TYPE_COUNT>& modifiers = m_Group->GetModifiers();
    inputs.m_ShipSpeed = modifiers[MODIFIER_SHIP_SPEED];
    inputs.m_ShipSpeed2 = modifiers[MODIFIER_SHIP_SPEED_2];
    inputs.m_ShipSpeedAbsolute = modifiers[MODIFIER_SHIP_SPEED_ABSOLUTE];
    inputs.m_ShipTurn = modifiers[MODIFIER_SHIP_TURN];
    inputs.m_DrivePercent = m_Group->GetDrivePercent();
    if (cSpaceEntity* target = m_AutoAttackTarget.Get())
    {
        inputs.m_HasAutoAttackTarget = true;
        // Only a ship under way matches its target's speed: an idle one stays idle for the rest of the step.
        if (m_MoveMode == MOVE_MODE_MOVING)
        {
            const auto* targetShip = KindCast<cShip>(target);
            inputs.m_TargetSpeed = targetShip ? targetShip->m_WantedTargetSpeed : target->GetSpeed();
            // The controller's attack state word must be 0 for a ship to match its target's speed. The movement reads
            // the flag only for a target that moves, so the reach test, which walks every weapon, is left out
            // otherwise.
            inputs.m_Engaged = inputs.m_TargetSpeed > 0 && m_Group->m_AttackManoeuvre == 0 &&
                               m_Group->GetController().IsTargetInWeaponRange(*this, *target);
        }
        const auto* pod = KindCast<cSurfacePod>(m_AutoAttackTargetPod);
        const c3dNode* node = pod ? pod->GetBoundNode() : nullptr;
        inputs.m_AutoAttackPoint = node ? node->GetWorldPosition() : target->GetPosition();
    }
    return inputs;
}
