#include "game/GameLogic/ScriptCommands/ScriptUnitOrders.h"

#include "COMMON/System/Logs.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIGroup.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"
#include "game/GameLogic/ScriptCommands/ScriptParameterGiven.h"

#include <optional>

namespace
{
constexpr float RESTORE_SPEED = -1;
constexpr float FUNCTION_FORM_SPEED = 100;

void SetGroupSpeed(cGroup& group, float speed)
{
    // Exactly -1, as the scripts write it, gives the ships their own speed back.
    if (speed == RESTORE_SPEED)
        group.RestoreMaxSpeed();
    else
        group.SetMaxSpeedNoAcceleration(speed);
}

/// The record guards the position in mode 1.
void GuardPosition(cGroup& group, const tVec3<float>& position)
{
    if (cAIGroup* ai = group.GetAI())
    {
        ai->m_GuardedPos = position;
        ai->SetMode(1);
    }
}

/// The group is sent to the position; the speed, if any, is given after the order.
void MoveGroup(cGroup& group, const tVec3<float>& position, std::optional<float> speed, eScriptForm form,
               const CString& identifier)
{
    TakeFromComputer(group);
    group.GetController().OrderPosCommand(cGroupController::MOVE, position);
    if (form == eScriptForm::Function)
        group.SetMaxSpeedNoAcceleration(FUNCTION_FORM_SPEED);
    else if (speed)
    {
        ScriptRunLog.Write("Move %s Speed: %f", identifier, *speed);
        SetGroupSpeed(group, *speed);
    }
    else
        ScriptRunLog.Write("Move %s DefaultSpeed", identifier);
    group.m_New4AI = false;
    GuardPosition(group, position);
    if (form == eScriptForm::Statement)
        if (cAIGroup* ai = group.GetAI())
            ai->m_InStoryAIMode = true;
}

void MoveEntity(const CString& identifier, const tVec3<float>& position, std::optional<float> speed, eScriptForm form)
{
    if (cGroup* group = FindNamed<cGroup>(identifier))
        MoveGroup(*group, position, speed, form, identifier);
    else if (cSpaceEntity* entity = FindNamed<cSpaceEntity>(identifier))
    {
        entity->MoveTo(position);
        if (form == eScriptForm::Statement && speed)
            entity->SetMoveSpeed(*speed);
    }
}
} // namespace

void LeaveComputerFleet(cAIGroup& ai)
{
    if (auto* fleet = KindCast<cAIFleet>(ai.m_Fleet))
        fleet->RemoveGroup(&ai);
    ai.m_Fleet = nullptr;
}

void TakeFromComputer(cGroup& group)
{
    cAIGroup* ai = group.GetAI();
    if (!ai)
        return;
    LeaveComputerFleet(*ai);
    ai->SetMode(0);
    ai->SetOrigMode(0);
}

cScriptMoveEntity::cScriptMoveEntity(CScriptFunctions& registry)
    : cScriptCommand(registry, NAME, {None, String, Vector})
{
}

bool cScriptMoveEntity::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue&)
{
    if (arguments.size() >= 2)
        MoveEntity(arguments[0].GetString(), CommandVector(arguments[1].GetVector()), std::nullopt,
                   eScriptForm::Function);
    return true;
}

void cScriptMoveEntity::Execute(const cScriptParameters& parameters)
{
    CString identifier;
    tVec3<float> position{0, 0, 0};
    float speed = 0;
    ReadParameters(parameters, {{"entityid", identifier}, {"position", position}, {"speed", speed}});
    const bool speedGiven = IsParameterGiven(parameters, "speed");
    MoveEntity(identifier, position, speedGiven ? std::optional(speed) : std::nullopt, eScriptForm::Statement);
}

void cScriptMoveEntityInstant::Execute(const cScriptParameters& parameters)
{
    CString identifier;
    CString unused;
    tVec3<float> position{0, 0, 0};
    ReadParameters(parameters, {{"entityid", identifier}, {"targetentityid", unused}, {"position", position}});
    Run({identifier, position}, eScriptForm::Statement);
}

void cScriptMoveEntityInstant::Run(const cValues& values, eScriptForm)
{
    const auto& [identifier, position] = values;
    if (cGroup* group = FindNamed<cGroup>(identifier))
    {
        group->PlaceAt(position);
        group->m_New4AI = false;
        TakeFromComputer(*group);
        GuardPosition(*group, position);
    }
    else if (cSpaceEntity* entity = FindNamed<cSpaceEntity>(identifier))
        entity->SetPosition(position);
}

void UnitOrderActions::MoveEntityRelative(eScriptForm, const CString& identifier, const CString& targetIdentifier,
                                          const tVec3<float>& offset)
{
    const cSpaceEntity* target = FindNamed<cSpaceEntity>(targetIdentifier);
    if (!target)
        return;
    const tVec3<float> destination = target->GetPosition() + offset;
    cGroup* group = FindNamed<cGroup>(identifier);
    if (!group)
        return;
    TakeFromComputer(*group);
    group->GetController().OrderPosCommand(cGroupController::MOVE, destination);
    group->RestoreMaxSpeed();
    group->m_New4AI = false;
    GuardPosition(*group, destination);
}

void UnitOrderActions::StopEntity(eScriptForm, const CString& identifier)
{
    cGroup* group = FindNamed<cGroup>(identifier);
    if (!group)
        return;
    TakeFromComputer(*group);
    group->GetController().OrderCommand(cGroupController::STOP);
    group->RestoreMaxSpeed();
    group->m_New4AI = false;
}

void cScriptSetEntityMaxSpeed::Run(const cValues& values, eScriptForm)
{
    const auto& [identifier, speed] = values;
    if (cGroup* group = FindNamed<cGroup>(identifier))
        SetGroupSpeed(*group, speed);
    else if (cSpaceEntity* entity = FindNamed<cSpaceEntity>(identifier))
        entity->SetMoveSpeed(speed);
}

template <bool On> void tScriptSetPathfinding<On>::Run(const std::tuple<CString>& values, eScriptForm)
{
    if (cGroup* group = FindNamed<cGroup>(std::get<0>(values)))
        group->m_PathFinding = On;
}

template <bool On> void tScriptStrandedEntity<On>::Run(const std::tuple<CString>& values, eScriptForm)
{
    if (cGroup* group = FindNamed<cGroup>(std::get<0>(values)))
        group->SetStranded(On);
}

template class tScriptSetPathfinding<true>;
template class tScriptSetPathfinding<false>;
template class tScriptStrandedEntity<true>;
template class tScriptStrandedEntity<false>;

void UnitOrderActions::SetLanding(eScriptForm, const CString& identifier, const CString& planetIdentifier)
{
    cPlanet* planet = FindNamed<cPlanet>(planetIdentifier);
    cGroup* group = planet ? FindNamed<cGroup>(identifier) : nullptr;
    cShip* ship = group ? group->GetFirstShip() : nullptr;
    if (!ship)
        return;
    ship->m_ForceSelfDestroyAndLanding = false;
    ship->LandOnPlanet(*planet);
}

void UnitOrderActions::PopTransport(eScriptForm, const CString& identifier, const CString& planetIdentifier)
{
    cPlanet* planet = FindNamed<cPlanet>(planetIdentifier);
    cGroup* group = planet ? FindNamed<cGroup>(identifier) : nullptr;
    if (!group)
        return;
    TakeFromComputer(*group);
    group->GetController().OrderEntityCommand(cGroupController::POPULATION_TRANSPORT, planet);
    group->RestoreMaxSpeed();
}

void UnitOrderActions::MineAsteroid(eScriptForm, const CString& identifier, const CString& asteroidIdentifier)
{
    cGroup* group = FindNamed<cGroup>(identifier);
    cMineableAsteroid* asteroid = FindNamed<cMineableAsteroid>(asteroidIdentifier);
    if (!group || !asteroid)
        return;
    TakeFromComputer(*group);
    group->GetController().OrderEntityCommand(cGroupController::MINING_STATION_DEPLOY, asteroid);
    group->RestoreMaxSpeed();
}
