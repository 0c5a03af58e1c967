#include "game/GUI/StarMap/EntityInfoText.h"

#include "COMMON/Graphics/Api/DebugDrawing.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/Velloc/ScreenDrawing.h"
#include "game/AI/AIEmpire.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIGroup.h"
#include "game/AI/AIManager.h"
#include "game/AI/AIPlanet.h"
#include "game/Entities/Core/BaseSpaceEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireContext.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Fields/StrategicEntity.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SatelliteEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/Diplomat.h"
#include "game/Entities/Special/Spy.h"
#include "game/Entities/Special/Trader.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/SpyMission.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "game/Pods/BasePod.h"
#include "game/Pods/BodyPod.h"
#include "game/Pods/DrivePod.h"
#include "game/Pods/ECMPod.h"
#include "game/Pods/Pod.h"
#include "game/Pods/SatelliteControllerPod.h"
#include "game/Pods/ShieldPod.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "game/Settings/DebugSwitches.h"
#include "game/Settings/GameParameters.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace
{
constexpr int RELATION_WAR = 0;
constexpr int RELATION_NEUTRAL = 1;
constexpr int RELATION_ALLIANCE = 2;

void AppendPosition(std::string& text, const tVec3<float>& position)
{
    text += fmt::sprintf("#b#Pos: (%5.0f", position.x);
    text += fmt::sprintf(",%5.0f", position.y);
    text += fmt::sprintf(",%5.0f)", position.z);
}

void AppendOwner(std::string& text, const cEmpire* owner)
{
    if (!owner)
        return;
    text += "#b#Owner: ";
    text += owner->GetStringID().Str();
    const cEmpire* local = EmpireContext::LocalEmpire();
    if (!local)
        return;
    switch (owner->GetRelation(*local))
    {
    case RELATION_ALLIANCE:
        text += "#b#Relation: ALLIANCE";
        break;
    case RELATION_NEUTRAL:
        text += "#b#Relation: NEUTRAL";
        break;
    case RELATION_WAR:
        text += "#b#Relation: WAR";
        break;
    default:
        break;
    }
}

/// `kind` names the weapon kind of the list: "Cannon", "Turret" or "Blaster". A group's distances leave out the
/// target's radius; a planet passes its own radius as `radius`.
template <class Targets>
void AppendTargets(std::string& text, const char* kind, const Targets& targets, const tVec3<float>& from,
                   const float* radius = nullptr)
{
    for (const cSpaceEntity* target : targets)
        if (target)
            text += fmt::sprintf("#b#%s: Distance to %s (%.0f)", kind, target->GetStringID().Str(),
                                 (target->GetPosition() - from).Length() - (radius ? *radius : target->GetRadius()));
}

/// Whether the computer player's record of the planet's solar system lists it as armed.
bool IsListedAsArmed(const cPlanet& planet)
{
    const cAIManager* manager = cAIManager::GetIfExists();
    const cAIPlanetHolder* planets = manager ? manager->GetSystemPlanets(planet.GetSolarSystemID()) : nullptr;
    const int position = planets ? planets->Find(planet) : -1;
    return position >= 0 && planets->GetRecord(position).m_Weapons.m_IsArmed;
}

void AppendPlanetLines(std::string& text, const cPlanet& planet)
{
    AppendPosition(text, planet.GetPosition());
    text += fmt::sprintf("#b#Diameter: (%.0f)", planet.m_Diameter);
    text += fmt::sprintf("#b#AI Attach range: (%.0f)", planet.m_FireRange);
    if (!IsListedAsArmed(planet))
        text += "#b#No Weapon!";
    const cAIPlanet* ai = planet.GetAIPlanet();
    if (!ai)
        return;
    const float radius = planet.GetRadius();
    const struct
    {
        bool m_Shown;
        const char* m_Count;
        const char* m_Kind;
        const std::vector<cSpaceEntity*>& m_Targets;
    } lists[] = {
        {DebugShowCannonTargets, "#b#AI Cannon TargetNr: (%.0f)", "Cannon", ai->m_TargetEntityCannonArray},
        {DebugShowTurretTargets, "#b#AI Turret TargetNr: (%.0f)", "Turret", ai->m_TargetEntityTurretArray},
        {DebugShowBlasterTargets, "#b#AI Blaster TargetNr: (%.0f)", "Blaster", ai->m_TargetEntityBlasterArray},
    };
    for (const auto& list : lists)
    {
        if (!list.m_Shown)
            continue;
        text += fmt::sprintf(list.m_Count, static_cast<double>(list.m_Targets.size()));
        AppendTargets(text, list.m_Kind, list.m_Targets, planet.GetPosition(), &radius);
    }
}

void AppendFlags(std::string& text, const cGroup& group)
{
    const std::pair<bool, const char*> flags[] = {
        {group.m_Stranded, "#b#Stranded"},
        {group.m_Hidden, "#b#Hidden"},
        {group.m_Disabled, "#b#Disabled"},
        {group.IsStrandedInAnimMode(), "#b#Freezed"},
        {group.m_Invulnerable, "#b#Invulnerable"},
        {group.m_PathFinding, "#b#PathFinding"},
        {group.m_ProductionTarget, "#b#ProductionTarget"},
        {group.m_Sneak, "#b#Sneak"},
        {group.FindJumpNodeFor(), "#b#Travelling"},
        {group.GetAI() && group.GetAI()->m_Mode == GroupModeRefill, "#b#UnderRefill"},
        {group.m_Discoverable, "#b#Discoverable"},
        {group.IsEscaping(), "#b#Escaping"},
        {std::ranges::any_of(
             group.GetMembers(),
             [](const cShip* ship) { return ship && ship->IsForcedVisibleTo(EmpireContext::LocalEmpire()); }),
         "#b#ForceVisible"},
        {group.m_MapModeOnly, "#b#HiddenModel"},
    };
    for (const auto& [on, word] : flags)
        if (on)
            text += word;
}

void AppendKindLines(std::string& text, const cShip& ship)
{
    constexpr int INJURED = 2;
    if (const auto* trader = KindCast<cTrader>(&ship))
        text += fmt::sprintf("#b#Trader DistanceMultiplier: %5.4f", trader->m_DistanceMultiplier);
    if (ship.Type().m_MineBase && ship.m_Deployed && ship.GetDeployedNear())
        text += fmt::sprintf("#b#Deployed to: %s", ship.GetDeployedNear()->GetStringID().Str());
    if (const auto* spy = KindCast<cSpy>(&ship))
    {
        text += spy->m_MissionStatus == INJURED ? "#b#Spy - Injured" : "#b#Spy - Not Injured";
        text += spy->IsForceVisible() ? "#b#Spy - Visible By Enemy" : "#b#Spy - Not Visible By Enemy";
    }
}

const char* SpyMissionWord(const cShip& ship)
{
    const auto* spy = KindCast<cSpy>(&ship);
    const int kind = spy && spy->m_CurrentMission ? spy->m_CurrentMission->m_TableIndex : -1;
    switch (kind)
    {
    case 0:
        return " Mission:TRAINING";
    case 1:
        return " Mission:COUNTER_INTELLIGENCE";
    case 2:
        return " Mission:ACQUIRE_EMPIRE_INFORMATION";
    case 3:
        return " Mission:ACQUIRE_SYSTEM_MILITARY_INFORMATION";
    case 4:
        return " Mission:STEAL_MONEY";
    case 5:
        return " Mission:STEAL_INVENTION";
    case 7:
        return " Mission:SABOTAGE_DEFENSES";
    case 8:
        return " Mission:SABOTAGE_SHIP";
    case 9:
        return " Mission:HUNT_ENEMY_SPY";
    case 10:
        return " Mission:ASSASSINATE_LEADER";
    case 12:
        return " Mission:PROPAGANDA";
    default:
        return " Mission:UNKNOWN";
    }
}

void AppendCommand(std::string& text, const cGroup& group, const cShip& ship)
{
    const cGroupController& controller = group.GetController();
    text += "#b#Command: ";
    switch (controller.m_CommandMode)
    {
    case cGroupController::STOP:
        text += "STOP";
        break;
    case cGroupController::MOVE:
    {
        const tVec3<float> target = controller.GetMoveTargetPos();
        text += "MOVE";
        text += fmt::sprintf(" (%5.0f", target.x);
        text += fmt::sprintf(",%5.0f", target.y);
        text += fmt::sprintf(",%5.0f)", target.z);
        text += fmt::sprintf("#b#Distance: %5.0f )", (target - group.GetPosition()).Length());
        break;
    }
    case cGroupController::GUARD:
        text += "GUARD";
        break;
    case cGroupController::ATTACK:
    {
        constexpr const char* PARTS[] = {"HULL ", "WEAPONS ", "ENGINES "};
        text += "ATTACK_";
        text += group.m_AttackTargetType >= 0 && group.m_AttackTargetType < 3 ? PARTS[group.m_AttackTargetType]
                                                                              : "UNKNOWN ";
        break;
    }
    case cGroupController::REPAIR_RELOAD:
        text += "REPAIR_RELOAD";
        break;
    case cGroupController::JUMP:
        text += "JUMP";
        break;
    case cGroupController::COLONISATION:
        text += "COLONISATION";
        break;
    case cGroupController::POPULATION_TRANSPORT:
        text += "POPULATION_TRANSPORT";
        break;
    case cGroupController::MILITARY_BASE_DEPLOY:
        text += "MILITARY_BASE_DEPLOY";
        break;
    case cGroupController::MINING_STATION_DEPLOY:
        text += "MINING_STATION_DEPLOY";
        break;
    case cGroupController::INHIBITE_JUMP_NODE:
        text += "INHIBITE_JUMP_NODE";
        break;
    case cGroupController::MINE_DEPLOY:
        text += "MINE_DEPLOY";
        break;
    case cGroupController::MINE_DEPLOY_POS:
        text += "MINE_DEPLOY_POS";
        break;
    case cGroupController::SPYING:
        text += "SPYING";
        text += SpyMissionWord(ship);
        break;
    case cGroupController::DIPLOMATIC_MISSION:
        text += "DIPLOMATIC_MISSION#b#";
        if (const auto* diplomat = KindCast<cDiplomat>(&ship))
            text += diplomat->GetCurrentMissionDescription().Str();
        break;
    default:
        text += "UNKNOWN";
        break;
    }
}

void AppendAttackState(std::string& text, const cShip& ship, const cGroup& group)
{
    const cSpaceEntity* target = ship.GetAutoAttackTarget();
    text += "#b#AutoAttackTarget: ";
    text += target && target->GetBase() ? target->GetBase()->GetTypeName().Str() : "NULL";
    text += "#b#AutoAttackTargetPod: ";
    const cPod* targetPod = ship.GetAutoAttackTargetPod();
    const CString* podType = targetPod ? targetPod->GetPodTypeName() : nullptr;
    text += podType ? podType->Str() : "NULL";
    text += "#b#AutoAttackTargetBlocked: ";
    text += ship.m_AutoAttackTargetBlocked ? "TRUE" : "FALSE";
    const cGroupController& controller = group.GetController();
    AppendTargets(text, "Cannon", controller.m_TargetEntityCannonArray, group.GetPosition());
    AppendTargets(text, "Turret", controller.m_TargetEntityTurretArray, group.GetPosition());
    AppendTargets(text, "Blaster", controller.m_TargetEntityBlasterArray, group.GetPosition());
}

void AppendFleet(std::string& text, const cAIFleet* fleet)
{
    if (!fleet)
    {
        text += "#b#Not in AIFleet";
        return;
    }
    text += "#b#";
    text += fleet->m_Name.Str();
    text += fmt::sprintf("#b#Groups nr in this Fleet: %i", static_cast<int>(fleet->m_AIGroupsArray.size()));
    for (const cAIGroup* member : fleet->m_AIGroupsArray)
        if (member && member->GetGroup())
            text += fmt::sprintf("#b#Groups in this Fleet: %s", member->GetGroup()->GetStringID().Str());
    if (fleet->m_InMoveToGuardPos)
        text += "#b#AIFleet In MoveToGuardPos";
    if (fleet->m_PlanetAttacker)
        text += "#b#AIFleet PlanetAttacker";
    if (fleet->m_AIWaitTimeBeforeFirstAttack != 0)
        text += fmt::sprintf("#b#AIWaitTimeBeforeFirstAttack: %i", fleet->m_AIWaitTimeBeforeFirstAttack);
    if (!fleet->m_FormationComplet)
        text += "#b#Waiting for Formation completion";
    switch (fleet->m_AttackMode)
    {
    case 0:
        text += "#b#AIFleet AttackMode: KAMIKAZE ";
        break;
    case 1:
        text += fleet->m_TargetPlanet ? fmt::sprintf("#b#AIFleet AttackMode: Attack Planet : %s",
                                                     fleet->m_TargetPlanet->GetStringID().Str())
                                      : std::string("#b#AIFleet AttackMode: Attack Planet");
        break;
    case 2:
        text += "#b#AIFleet AttackMode: Attack in 2 Step ";
        break;
    case 3:
        text += "#b#AIFleet AttackMode: DIVERZANS ";
        break;
    default:
        break;
    }
    constexpr const char* MODES[] = {"#b#AIFleet Mode: NONE",         "#b#AIFleet Mode: GUARD POS( ",
                                     "#b#AIFleet Mode: GUARD ENTITY", "#b#AIFleet Mode: PATROL",
                                     "#b#AIFleet Mode: ATTACK",       "#b#AIFleet Mode: SPY"};
    if (fleet->m_Mode >= 0 && fleet->m_Mode <= 5)
        text += MODES[fleet->m_Mode];
    else if (fleet->m_Mode == cAIFleet::MODE_JUMP)
        text += fleet->m_TargetJumpNode
                    ? fmt::sprintf("#b#AIFleet Mode: JUMP to %s", fleet->m_TargetJumpNode->GetStringID().Str())
                    : std::string("#b#AIFleet Mode: JUMP to the Blue Sky....");
    else if (fleet->m_Mode == cAIFleet::MODE_SCOUT)
        text += "#b#AIFleet Mode: SCOUT";
    else if (fleet->m_Mode == cAIFleet::MODE_MINES)
        text += "#b#AIFleet Mode: DEPLOY MINE";
    else
        text += "#b#AIFleet Mode: UNKNOWN";
    text += fleet->m_GuardedEntity ? fmt::sprintf("#b#Guarded Entity: %s", fleet->m_GuardedEntity->GetStringID().Str())
                                   : std::string("#b#Guarded Entity: NONE");
    text += fmt::sprintf("#b#Fleet Guarded Distance: %f", fleet->m_GuardedDistance);
}

void AppendAIGroup(std::string& text, const cGroup& group)
{
    const cAIGroup* ai = group.GetAI();
    if (!ai)
    {
        text += "#b#AIMode: Not Created!!!";
        return;
    }
    if (ai->m_EscapeTimer > 0)
        text += fmt::sprintf("#b#ESCAPING: %i", ai->m_EscapeTimer);
    if (ai->m_InStoryAIMode)
        text += "#b#AI In Storymode";
    if (ai->m_InMoveToGuardPos)
        text += "#b#AI In MoveToGuardPos";
    if (group.m_DisableAIControl)
        text += "#b#AI Control: Disabled";
    switch (ai->m_AttackMode)
    {
    case AttackModeWatchful:
        text += "#b#AIAttackMode: WATCHFUL ";
        break;
    case AttackModeNormal:
        text += "#b#AIAttackMode: NORMAL ";
        break;
    case AttackModeAggressive:
        text += "#b#AIAttackMode: KAMIKAZE ";
        break;
    default:
        break;
    }
    const std::string guarded =
        ai->m_GuardedEntity ? fmt::sprintf("#b#Guarded Entity: %s", ai->m_GuardedEntity->GetStringID().Str()) : "";
    switch (ai->m_Mode)
    {
    case GroupModeIdle:
        text += "#b#AIMode: NONE";
        break;
    case GroupModeGuardPos:
        text += "#b#AIMode: GUARD POS( ";
        text += fmt::sprintf("%5.0f", ai->m_GuardedPos.x);
        text += fmt::sprintf(",%5.0f", ai->m_GuardedPos.y);
        text += fmt::sprintf(",%5.0f", ai->m_GuardedPos.z);
        text += " )";
        break;
    case GroupModeGuardEntity:
        text += "#b#AIMode: GUARD ENTITY";
        text += guarded.empty() ? std::string("#b#Guarded Entity: NONE") : guarded;
        break;
    case GroupModePatrol:
        text += "#b#AIMode: PATROL";
        for (size_t i = 0; i < ai->m_PatrolPositions.size(); ++i)
        {
            const tVec3<float>& point = ai->m_PatrolPositions[i].m_Position;
            text +=
                fmt::sprintf("#b#PatrolPos %i: (%5.0f.%5.0f.%5.0f)", static_cast<int>(i), point.x, point.y, point.z);
        }
        break;
    case GroupModeAttack:
        text += "#b#AIMode: ATTACK";
        break;
    case GroupModeRefill:
        text += "#b#AIMode: REFILL" + guarded;
        break;
    case GroupModeMineAsteroids:
        text += "#b#AIMode: MINING" + guarded;
        break;
    case GroupModeProbe:
        text += "#b#AIMode: PROBE" + guarded;
        break;
    case GroupModeCollectWreckage:
        text += "#b#AIMode: WRECHRECYCLYNG" + guarded;
        break;
    default:
        text += "#b#AIMode: UNKNOWN";
        break;
    }
    text += fmt::sprintf("#b#Guarded Distance: %f", ai->m_GuardedDistance);
    AppendFleet(text, KindCast<cAIFleet>(ai->m_Fleet));
}

void AppendEmpireMode(std::string& text, const cAIEmpire& ai)
{
    switch (ai.m_Mode)
    {
    case cAIEmpire::MODE_NONE:
        text += "#b#Empire Mode None";
        break;
    case cAIEmpire::MODE_GUARD:
        text += ai.m_GuardSystem ? fmt::sprintf("#b#Empire Guard System: %s ", ai.m_GuardSystem->GetStringID().Str())
                                 : std::string("#b#Empire Guard System: NONE");
        break;
    case 2:
        text += "#b#Empire Mode GUARD_ENTITY";
        break;
    case cAIEmpire::MODE_OCCUPY:
        text += ai.m_OccupancySystem
                    ? fmt::sprintf("#b#Empire Attack Target System: %s ", ai.m_OccupancySystem->GetStringID().Str())
                    : std::string("#b#Empire Attack Target System: NONE ");
        break;
    case cAIEmpire::MODE_OCCUPANCY:
        text += "#b#Empire Occupancy";
        break;
    case cAIEmpire::MODE_ATTACK:
        text += ai.m_KillEmpire
                    ? fmt::sprintf("#b#Empire Attack Target Empire: %s ", ai.m_KillEmpire->GetStringID().Str())
                    : std::string("#b#Empire Attack Target Empire: NONE");
        break;
    case cAIEmpire::MODE_NO_GUARD_SYSTEM:
        text += "#b#Empire Attack All";
        break;
    case 7:
        text += "#b#Empire Mode GUARD_SYSTEMS";
        break;
    default:
        text += "#b#Empire Mode Unknown";
        break;
    }
}

void AppendEmpire(std::string& text, const cEmpire& empire)
{
    if (!empire.IsRealEmpire())
        return;
    text += "#b# Empire Real Empire";
    if (empire.IsHumanPlayer())
    {
        text += "#b# Empire Player Controlled";
        return;
    }
    text += "#b# Empire AI Controlled";
    text += empire.m_AIControlOn ? "#b# Empire AIControll ON" : "#b# Empire AIControll OFF";
    const cGameDataHolder* holder = cGameDataHolder::GetIfExists();
    text +=
        holder && holder->m_AIControllOff ? "#b# GameDataHolder AIControll OFF" : "#b# GameDataHolder AIControll ON";
    if (const cAIEmpire* ai = empire.GetAIEmpire())
        AppendEmpireMode(text, *ai);
}

void AppendHead(std::string& text, const cSpaceEntity& entity, const cSpaceEntity& named)
{
    text += fmt::sprintf("Entity ID: %s#b#EntityHP: %.1f #b#EntityMaxHP: %.1f", named.GetStringID().Str(), entity.m_HP,
                         entity.GetMaxHP());
    AppendOwner(text, entity.GetOwner());
}

constexpr int FIRST_POD_LEVEL = 3;
constexpr int DRIVE_LEVEL = 3;
constexpr int SHIELD_LEVEL = 4;
constexpr int ECM_LEVEL = 5;
constexpr int BODY_LEVEL = 6;
constexpr int WEAPON_LEVEL = 7;
constexpr int WIRE_LEVEL = 8;

/// The entity's pods by kind, each list in pod order.
struct cPodLists
{
    std::vector<const cDrivePod*> m_Drives;
    std::vector<const cShieldPod*> m_Shields;
    std::vector<const cECMPod*> m_ECMs;
    std::vector<const cBodyPod*> m_Bodies;
    std::vector<const cWeaponPod*> m_Weapons;
    std::vector<const cWeaponPod*> m_SatelliteWeapons; ///< Those of a planet's satellites.

    /// A planet adds its buildings: its shields, and the pods of the satellites that its controllers keep.
    explicit cPodLists(const cSpaceEntity& entity)
    {
        Sort(entity, m_Weapons);
        const auto* planet = KindCast<cPlanet>(&entity);
        if (!planet)
            return;
        for (const tProductPtr<cPod>& pod : planet->GetBuildings())
        {
            if (const auto* shield = KindCast<cShieldPod>(pod.get()))
                m_Shields.push_back(shield);
            else if (const auto* controller = KindCast<cSatelliteControllerPod>(pod.get()))
                if (const cSatelliteEntity* satellite = controller->GetSatellite())
                    Sort(*satellite, m_SatelliteWeapons);
        }
    }

private:
    void Sort(const cSpaceEntity& entity, std::vector<const cWeaponPod*>& weapons)
    {
        for (const tProductPtr<cPod>& pod : entity.GetPods())
        {
            if (const auto* drive = KindCast<cDrivePod>(pod.get()))
                m_Drives.push_back(drive);
            else if (const auto* shield = KindCast<cShieldPod>(pod.get()))
                m_Shields.push_back(shield);
            else if (const auto* ecm = KindCast<cECMPod>(pod.get()))
                m_ECMs.push_back(ecm);
            else if (const auto* body = KindCast<cBodyPod>(pod.get()))
                m_Bodies.push_back(body);
            else if (const auto* weapon = KindCast<cWeaponPod>(pod.get()))
                weapons.push_back(weapon);
        }
    }
};

/// The pod that the entity's pod index picks, the index read as an unsigned 32-bit number; null for an empty list.
template <class Pod> const Pod* ChosenPod(const std::vector<const Pod*>& pods, int podIndex)
{
    if (pods.empty())
        return nullptr;
    return pods[static_cast<uint32_t>(podIndex) % static_cast<uint32_t>(pods.size())];
}

CString PodTypeName(const cPod& pod)
{
    const CString* name = pod.GetPodTypeName();
    return name ? *name : CString();
}

float AbsorbPercent(float factor)
{
    return (1 - factor) * 100;
}

void DrawWireEllipsoid(const cCameraView& camera, const cHitEllipsoid::cVolume& ellipsoid, argb colour)
{
    constexpr int SEGMENTS = 24;
    for (int axis = 0; axis < 3; ++axis)
    {
        tVec3<float> previous;
        for (int i = 0; i <= SEGMENTS; ++i)
        {
            const float angle = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / SEGMENTS;
            const float a = std::cos(angle) * ellipsoid.m_Radius;
            const float b = std::sin(angle) * ellipsoid.m_Radius;
            const tVec3<float> local = axis == 0   ? tVec3<float>{0, a, b}
                                       : axis == 1 ? tVec3<float>{a, 0, b}
                                                   : tVec3<float>{a, b, 0};
            const tVec3<float> point = ellipsoid.m_ToWorld.TransformPoint(local);
            if (i > 0)
                cGfxApi::DrawLine3d(camera, previous, point, colour);
            previous = point;
        }
    }
}

void DrawWireSphere(const cCameraView& camera, const tVec3<float>& centre, float radius, argb colour)
{
    cHitEllipsoid::cVolume sphere;
    sphere.m_Radius = radius;
    sphere.m_ToWorld = mat4x4::FromAxes(Vec3UnitX, Vec3UnitY, Vec3UnitZ);
    sphere.m_ToWorld.SetTranslation(centre);
    DrawWireEllipsoid(camera, sphere, colour);
}

constexpr argb DRIVE_ACTIVE = 0xFFFFFF00;
constexpr argb DRIVE_INACTIVE = 0xFF808000;
constexpr argb SHIELD_ACTIVE = 0xFF00FFFF;
constexpr argb SHIELD_INACTIVE = 0xFF008080;
constexpr argb ECM_MIN_RADIUS = 0xFF00FF00;
constexpr argb ECM_MAX_RADIUS = 0xFF00FFFF;
constexpr argb BODY_ACTIVE = 0xFFFFFFFF;
constexpr argb BODY_INACTIVE = 0xFF808080;
constexpr argb WEAPON_ACTIVE = 0xFFFF00FF;
constexpr argb WEAPON_INACTIVE = 0xFF800080;

void DrawDrive(const cCameraView& camera, const cDrivePod& drive)
{
    DrawWireEllipsoid(camera, drive.m_Ellipsoid.GetVolume(), drive.IsWorking() ? DRIVE_ACTIVE : DRIVE_INACTIVE);
}

void DrawShield(const cCameraView& camera, const cShieldPod& shield)
{
    DrawWireEllipsoid(camera, shield.m_Ellipsoid.GetVolume(), shield.IsWorking() ? SHIELD_ACTIVE : SHIELD_INACTIVE);
}

float ECMMaxRadius(const cECMPod& ecm)
{
    const cBaseECMPod* description = ecm.GetECMDescription();
    return description ? description->m_MaxRadius * ecm.m_RadiusFactor : 0;
}

void DrawECM(const cCameraView& camera, const cECMPod& ecm)
{
    const c3dNode* node = ecm.m_SubObjectNode.Get();
    const cBaseECMPod* description = ecm.GetECMDescription();
    if (!node || !description)
        return;
    DrawWireSphere(camera, node->GetWorldPosition(), description->m_MinRadius, ECM_MIN_RADIUS);
    DrawWireSphere(camera, node->GetWorldPosition(), ECMMaxRadius(ecm), ECM_MAX_RADIUS);
}

void DrawBody(const cCameraView& camera, const cBodyPod& body)
{
    if (body.m_LowPolyName.IsEmpty())
        DrawWireEllipsoid(camera, body.m_Ellipsoid.GetVolume(), body.IsWorking() ? BODY_ACTIVE : BODY_INACTIVE);
}

void DrawWeapon(const cCameraView& camera, const cWeaponPod& weapon, bool unitAxes = false)
{
    cHitEllipsoid::cVolume volume = weapon.m_Ellipsoid.GetVolume();
    if (unitAxes)
        for (int axis = 0; axis < 3; ++axis)
            if (const tVec3<float> row = volume.m_ToWorld.Row(axis); row.Length() > 0)
                volume.m_ToWorld.SetRow(axis, row / row.Length());
    DrawWireEllipsoid(camera, volume, weapon.IsWorking() ? WEAPON_ACTIVE : WEAPON_INACTIVE);
}

CString QuotedWhenEmpty(const CString& name)
{
    return name.IsEmpty() ? CString("\"\"") : name;
}
/// The developers' view of a strategic field: each sphere of its type as two wire spheres, inner white and outer
/// grey, placed and scaled by the model, with its numbers printed at its centre.
void DrawFieldSpheres(const cStrategicEntity& field)
{
    constexpr argb INNER_SPHERE = ArgbWhite;
    constexpr argb OUTER_SPHERE = 0xFF808080;
    constexpr float TEXT_BOX_WIDTH = 10000;
    const cModel* model = field.GetModel();
    const cScene* scene = model ? model->GetScene() : nullptr;
    const cCamera* camera = scene ? scene->GetCamera() : nullptr;
    const cBaseStrategicEntity* type = field.GetBase();
    if (!camera || !type)
        return;
    cText& printer = cText::Get();
    printer.SelectFont("sima");
    printer.m_Alignment = ALIGN_NONE;
    printer.m_Color = ArgbWhite;
    printer.m_BoxWidth = TEXT_BOX_WIDTH;
    const mat4x4& world = model->GetWorldMatrix();
    for (const cFieldSphere& sphere : type->m_Spheres)
    {
        const tVec3<float> centre = world.TransformPoint(sphere.m_RelPos);
        cHitEllipsoid::cVolume ellipsoid;
        ellipsoid.m_ToWorld = world;
        ellipsoid.m_ToWorld.SetTranslation(centre);
        ellipsoid.m_Radius = sphere.m_InnerRadius;
        DrawWireEllipsoid(camera->GetView(), ellipsoid, INNER_SPHERE);
        ellipsoid.m_Radius = sphere.m_OuterRadius;
        DrawWireEllipsoid(camera->GetView(), ellipsoid, OUTER_SPHERE);
        tVec2<float> screen;
        if (ProjectPointToScreen(screen, *camera, centre, true))
            printer.Print(fmt::sprintf("RelPos: %.2f, %.2f, %.2f#b#InnerRadius: %.4f#b#OuterRadius: %.4f#b#Value: %.4f",
                                       sphere.m_RelPos.x, sphere.m_RelPos.y, sphere.m_RelPos.z, sphere.m_InnerRadius,
                                       sphere.m_OuterRadius, sphere.m_Value),
                          screen.x, screen.y);
    }
}
} // namespace

CString cEntityInfoText::Build(const cSpaceEntity& entity)
{
    std::string text;
    const auto* ship = KindCast<cShip>(&entity);
    const cGroup* group = ship ? ship->GetGroup() : nullptr;
    if (!group)
    {
        AppendHead(text, entity, entity);
        if (const auto* planet = KindCast<cPlanet>(&entity))
            AppendPlanetLines(text, *planet);
    }
    else
    {
        AppendHead(text, entity, *group);
        text += "#b#XP: " + std::to_string(static_cast<int>(group->m_XP));
        AppendPosition(text, group->GetPosition());
        text += fmt::sprintf("#b#Speed: %f", group->GetSpeed());
        text += fmt::sprintf("#b#MaxSpeed: %f", group->GetMaxSpeed());
        text += fmt::sprintf("#b#DefMaxSpeed: %f", group->GetFirstShipBaseSpeed());
        AppendFlags(text, *group);
        AppendKindLines(text, *ship);
        AppendCommand(text, *group, *ship);
        AppendAttackState(text, *ship, *group);
        if (group->m_ForceGuardByAI)
            text += "#b#Guarded by AI";
        text += group->m_New4AI ? "#b#New 4 AI" : "#b#Old 4 AI";
        AppendAIGroup(text, *group);
    }
    if (const cEmpire* owner = entity.GetOwner())
        AppendEmpire(text, *owner);
    return CString(text.c_str());
}

void cEntityInfoText::DrawLabelAtModel(const c3dNode& model, const CString& text)
{
    constexpr float HALF_WIDTH = 400.0f;
    constexpr float HALF_HEIGHT = 300.0f;
    const cScene* scene = model.GetScene();
    const cCamera* camera = scene ? scene->GetCamera() : nullptr;
    if (!camera)
        return;
    const tVec3<float> position = model.GetWorldPosition();
    const tVec4 projected = camera->GetViewProjection().Transform({position.x, position.y, position.z, 1});
    if (projected.z <= 0)
        return;
    cText::Get().Print(text.Str(), (projected.x / projected.w + 1) * HALF_WIDTH,
                       (1 - projected.y / projected.w) * HALF_HEIGHT);
}

void cEntityInfoText::Draw(const cSpaceEntity& entity, int debugLevel)
{
    constexpr int TEXT_LEVEL = 2;
    constexpr argb ARROW_COLOUR = 0x80FFFFFF;
    // A group is shown by its ships, a strategic field by its spheres.
    if (KindCast<cGroup>(&entity))
        return;
    if (const auto* field = KindCast<cStrategicEntity>(&entity))
        return DrawFieldSpheres(*field);
    const cModel* model = entity.GetModel();
    const cScene* scene = model ? model->GetScene() : nullptr;
    const cCamera* camera = scene ? scene->GetCamera() : nullptr;
    if (!camera)
        return;
    const tVec3<float> position = model->GetWorldPosition();
    tVec2<float> from;
    tVec2<float> to;
    if (ProjectPointToScreen(from, *camera, position, true) &&
        ProjectPointToScreen(to, *camera, position + entity.GetVelocity(), true))
        DrawScreenArrow(10, 20, 2.5f, from.x, from.y, to.x, to.y, ARROW_COLOUR);
    cText& printer = cText::Get();
    printer.SelectFont("sima");
    printer.m_Color = ArgbWhite;
    printer.m_Alignment = ALIGN_NONE;
    printer.m_BoxWidth = TEXT_UNLIMITED;
    if (debugLevel == TEXT_LEVEL)
        DrawLabelAtModel(*model, Build(entity));
    // A ship marks where it is heading.
    if (const auto* ship = KindCast<cShip>(&entity); ship && ship->m_TargetPos.x != cMobileEntity::NO_TARGET)
    {
        constexpr argb TARGET_MARK = 0xFFFF0000;
        constexpr float MARK_SIZE = 3;
        tVec2<float> mark;
        if (ProjectPointToScreen(mark, *camera, ship->m_TargetPos, true))
            DrawScreenRect({mark.x - MARK_SIZE / 2, mark.y - MARK_SIZE / 2}, {MARK_SIZE, MARK_SIZE}, TARGET_MARK);
    }
    if (debugLevel >= FIRST_POD_LEVEL && debugLevel <= WIRE_LEVEL)
        DrawPods(entity, debugLevel);
}

CString cEntityInfoText::BuildPodText(const cSpaceEntity& entity, int debugLevel)
{
    const cPodLists pods(entity);
    const int index = entity.m_DebugPodIndex;
    switch (debugLevel)
    {
    case DRIVE_LEVEL:
        if (const cDrivePod* drive = ChosenPod(pods.m_Drives, index))
        {
            std::string text = fmt::sprintf("DriveHP: %.1f/%.1f#b#PodType: %s#b#SubObject: %s#b#Absorb: %.1f%%",
                                            drive->m_HP, drive->GetMaxHP(), PodTypeName(*drive).Str(),
                                            drive->m_SubObjectName.Str(), AbsorbPercent(drive->m_DamageFactor));
            if (!drive->IsWorking())
                text += "#b#Drive Not Active";
            return CString(text.c_str());
        }
        break;
    case SHIELD_LEVEL:
        if (const cShieldPod* shield = ChosenPod(pods.m_Shields, index))
            return CString(
                fmt::sprintf("PodType: %s#b#SubObject: %s#b#Absorb: %.1f%%#b#LaserAbsorb: %.1f%%#b#IonAbsorb: "
                             "%.1f%%#b#ProtonAbsorb: %.1f%%#b#QuantumAbsorb: %.1f%%#b#MissileAbsorb: "
                             "%.1f%%#b#RocketAbsorb: %.1f%%#b#TorpedoAbsorb: %.1f%%#b#GoesDown: %.1f%%",
                             PodTypeName(*shield).Str(), shield->m_SubObjectName.Str(), AbsorbPercent(shield->m_Absorb),
                             AbsorbPercent(shield->m_LaserAbsorb), AbsorbPercent(shield->m_IonAbsorb),
                             AbsorbPercent(shield->m_ProtonAbsorb), AbsorbPercent(shield->m_QuantumAbsorb),
                             AbsorbPercent(shield->m_MissileAbsorb), AbsorbPercent(shield->m_RocketAbsorb),
                             AbsorbPercent(shield->m_TorpedoAbsorb), shield->m_GoesUp * 100)
                    .c_str());
        break;
    case ECM_LEVEL:
        if (const cECMPod* ecm = ChosenPod(pods.m_ECMs, index))
        {
            const cBaseECMPod* description = ecm->GetECMDescription();
            return CString(fmt::sprintf("PodType: %s#b#SubObject: %s#b#Delay: %.1fs#b#Chance: %.1f%%#b#MinRadius: "
                                        "%.1f#b#MaxRadius: %.1f",
                                        PodTypeName(*ecm).Str(), ecm->m_SubObjectName.Str(), ecm->m_DelayTime,
                                        ecm->m_Chance * 100, description ? description->m_MinRadius : 0.0f,
                                        ECMMaxRadius(*ecm))
                               .c_str());
        }
        break;
    case BODY_LEVEL:
        if (const cBodyPod* body = ChosenPod(pods.m_Bodies, index))
        {
            std::string text = fmt::sprintf("BodyHP: %.1f/%.1f#b#PodType: %s#b#SubObject: %s#b#LowPolyObject: %s",
                                            body->m_HP, body->GetMaxHP(), PodTypeName(*body).Str(),
                                            body->m_SubObjectName.Str(), body->m_LowPolyName.Str());
            if (const cBaseBodyPod* description = body->GetBodyDescription())
                for (const auto& pair : description->m_DeathAndWreckageAnims)
                    text += fmt::sprintf("#b#DeathAndWreckAnim: %s, %s", QuotedWhenEmpty(pair.m_DeathAnim).Str(),
                                         QuotedWhenEmpty(pair.m_WreckageAnim).Str());
            text += fmt::sprintf("#b#Absorb: %.1f%%", AbsorbPercent(body->m_DamageFactor));
            return CString(text.c_str());
        }
        break;
    default:
        break;
    }
    return {};
}

void cEntityInfoText::DrawPods(const cSpaceEntity& entity, int debugLevel)
{
    cWorld* world = cWorld::GetIfExists();
    const cCamera* viewer = world ? world->ActiveCamera() : nullptr;
    if (!viewer)
        return;
    const cCameraView camera = viewer->GetView();
    const cPodLists pods(entity);
    const int index = entity.m_DebugPodIndex;
    const CString text = BuildPodText(entity, debugLevel);
    const auto label = [&text](const c3dNode* node) {
        if (node && !text.IsEmpty())
            DrawLabelAtModel(*node, text);
    };
    switch (debugLevel)
    {
    case DRIVE_LEVEL:
        if (const cDrivePod* drive = ChosenPod(pods.m_Drives, index))
        {
            DrawDrive(camera, *drive);
            label(drive->GetBoundNode());
        }
        break;
    case SHIELD_LEVEL:
        if (const cShieldPod* shield = ChosenPod(pods.m_Shields, index))
        {
            DrawShield(camera, *shield);
            label(shield->GetBoundNode());
        }
        break;
    case ECM_LEVEL:
        if (const cECMPod* ecm = ChosenPod(pods.m_ECMs, index))
        {
            DrawECM(camera, *ecm);
            label(ecm->m_SubObjectNode.Get());
        }
        break;
    case BODY_LEVEL:
        if (const cBodyPod* body = ChosenPod(pods.m_Bodies, index))
        {
            DrawBody(camera, *body);
            label(body->GetBoundNode());
        }
        break;
    case WEAPON_LEVEL:
        for (const auto* list : {&pods.m_Weapons, &pods.m_SatelliteWeapons})
            if (const cWeaponPod* weapon = ChosenPod(*list, index))
            {
                const c3dNode* node = weapon->GetBoundNode();
                const cSurfacePod* target = weapon->GetTargetPod();
                const c3dNode* targetNode = target ? target->GetBoundNode() : nullptr;
                constexpr argb AIM_LINE = 0xFFFFFFFF;
                if (node && targetNode)
                    cGfxApi::DrawLine3d(camera, node->GetWorldPosition(), targetNode->GetWorldPosition(), AIM_LINE);
                DrawWeaponPodInfo(entity, *weapon);
            }
        break;
    case WIRE_LEVEL:
    {
        const cGameParameters* parameters = cGameParameters::GetIfExists();
        if (!parameters)
            break;
        if (parameters->VisibleDriveSize)
            for (const cDrivePod* drive : pods.m_Drives)
                DrawDrive(camera, *drive);
        if (parameters->VisibleShieldSize)
            for (const cShieldPod* shield : pods.m_Shields)
                DrawShield(camera, *shield);
        if (parameters->VisibleECMSize)
            for (const cECMPod* ecm : pods.m_ECMs)
                DrawECM(camera, *ecm);
        if (parameters->VisibleBodySize)
            for (const cBodyPod* body : pods.m_Bodies)
                DrawBody(camera, *body);
        for (const auto* list : {&pods.m_Weapons, &pods.m_SatelliteWeapons})
        {
            if (parameters->VisibleWeaponSize)
                for (const cWeaponPod* weapon : *list)
                    DrawWeapon(camera, *weapon);
            if (parameters->VisibleWeaponRange)
                for (const cWeaponPod* weapon : *list)
                    weapon->GetDebugInfo();
        }
        break;
    }
    default:
        break;
    }
}

CString cEntityInfoText::BuildWeaponText(const cSpaceEntity& entity, const cWeaponPod& weapon)
{
    constexpr double DEGREES = 180 / std::numbers::pi;
    constexpr float FIFTIETHS = 50;
    constexpr float PER_HUNDRED = 100;
    const CString noName;
    std::string text = fmt::sprintf(
        "WeaponHP: %.1f/%.1f#b#PodType: %s#b#Turret: %s#b#Barell: %s#b#Muzzle: %s#b#DelayForFire %f", weapon.m_HP,
        weapon.GetMaxHP(), PodTypeName(weapon).Str(), weapon.m_TurretName.Str(), weapon.m_BarellName.Str(),
        weapon.m_Muzzles.empty() ? noName.Str() : weapon.m_Muzzles.front().m_Name.Str(),
        weapon.m_DelayForFire / FIFTIETHS);
    if (const auto* ship = KindCast<cShip>(&entity))
        if (const cSpaceEntity* target = ship->GetAutoAttackTarget())
            text += "#b#AutoAttackTarget ID: " + std::to_string(target->GetID());
    const cShotParameters& shot = weapon.GetShotParameters();
    if (!shot.m_Unset)
    {
        const auto* type = static_cast<const cBaseSpaceEntity*>(entity.GetBase());
        const float killFactor = type ? type->m_HitFactorForKill : 1;
        const float hitFactor = type ? type->m_HitFactor : 1;
        text += fmt::sprintf(
            "#b#BulletName: %s#b#ArmorAbsorb: %.1f%%#b#Kill: %.1f#b#Damage: %.1f#b#AreaEffect: %.1f#b#StunChance: "
            "%.1f#b#ECMResistance: %.1f#b#Accuracy: %.1f#b#RateOfFire: %.1f#b#StartSpeed: %.1f#b#MaxSpeed: "
            "%.1f#b#Acceleration: %.1f#b#MaxAngular: %.1f#b#Range: %.1f#b#BarellSpeed: %.1f#b#TurretSpeed: "
            "%.1f#b#ShootAngle: %.1f",
            shot.m_BulletName.Str(), AbsorbPercent(shot.m_PodDamageFactor), shot.m_Kill * killFactor,
            shot.m_Damage * hitFactor, shot.m_AreaEffect, shot.m_StunChance * PER_HUNDRED,
            AbsorbPercent(shot.m_ECMResistance), shot.m_MissChance * PER_HUNDRED, shot.m_ReloadTime, shot.m_StartSpeed,
            shot.m_MaxSpeed, shot.m_Acceleration, shot.m_MaxAngular * DEGREES, shot.m_Range,
            shot.m_BarellSpeed * PER_HUNDRED * DEGREES, shot.m_TurretSpeed * PER_HUNDRED * DEGREES,
            2 * shot.m_ShootAngle * DEGREES);
    }
    if (!weapon.IsWorking())
        text += "#b#Weapon Not Active";
    return CString(text.c_str());
}

void cEntityInfoText::DrawWeaponPodInfo(const cSpaceEntity& entity, const cWeaponPod& weapon)
{
    cWorld* world = cWorld::GetIfExists();
    const cCamera* viewer = world ? world->ActiveCamera() : nullptr;
    if (!viewer)
        return;
    // A planet's weapon sits in the planet's model, which its diameter scales: its ellipsoid is drawn unscaled.
    const cBasePod* description = weapon.GetDescription();
    DrawWeapon(viewer->GetView(), weapon, description && description->m_PlanetWeapon);
    weapon.GetDebugInfo();
    if (const c3dNode* node = weapon.GetBoundNode())
        DrawLabelAtModel(*node, BuildWeaponText(entity, weapon));
}
