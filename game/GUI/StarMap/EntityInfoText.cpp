#include "game/GUI/StarMap/EntityInfoText.h"

#include "COMMON/Overlay/Text.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/Velloc/ScreenDrawing.h"
#include "game/AI/AIEmpire.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIGroup.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireContext.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/Pods/Pod.h"

#include <fmt/printf.h>

#include <string>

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

void AppendTargets(std::string& text, const char* kind, const tArray<cSpaceEntity*>& targets, const tVec3<float>& from)
{
    for (const cSpaceEntity* target : targets)
        if (target)
            text += fmt::sprintf("#b#%s: Distance to %s (%.0f)", kind, target->GetStringID().Str(),
                                 (target->GetPosition() - from).Length() - target->GetRadius());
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
        {group.m_Discoverable, "#b#Discoverable"},
        {group.IsEscaping(), "#b#Escaping"},
        {group.m_MapModeOnly, "#b#HiddenModel"},
    };
    for (const auto& [on, word] : flags)
        if (on)
            text += word;
}

void AppendCommand(std::string& text, const cGroup& group)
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
        break;
    case cGroupController::DIPLOMATIC_MISSION:
        text += "DIPLOMATIC_MISSION#b#";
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
        {
            AppendPosition(text, planet->GetPosition());
            text += fmt::sprintf("#b#Diameter: (%.0f)", planet->m_Diameter);
            text += fmt::sprintf("#b#AI Attach range: (%.0f)", planet->m_FireRange);
        }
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
        AppendCommand(text, *group);
        AppendAttackState(text, *ship, *group);
        if (group->m_ForceGuardByAI)
            text += "#b#Guarded by AI";
        AppendAIGroup(text, *group);
    }
    if (const cEmpire* owner = entity.GetOwner())
        AppendEmpire(text, *owner);
    return CString(text.c_str());
}

void cEntityInfoText::DrawLabelAtModel(const cModel& model, const CString& text)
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
}
