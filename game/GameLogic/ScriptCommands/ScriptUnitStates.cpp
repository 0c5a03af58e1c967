#include "game/GameLogic/ScriptCommands/ScriptUnitStates.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"
#include "game/GameLogic/ScriptCommands/ScriptParameterGiven.h"
#include "game/GameLogic/World.h"

#include <vector>

namespace
{
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr auto SET_VISIBLE_OFF_UNIT = "Script\\ScriptSetVisibleOff";

/// The empires that a SETVISIBLE statement without "empireid" means: the player's, or in a network game every
/// player's, which every machine finds alike.
std::vector<const cEmpire*> PlayersEmpires()
{
    std::vector<const cEmpire*> empires;
    const cWorld* world = cWorld::GetIfExists();
    if (!world)
        return empires;
    if (cGame::IsSinglePlayer())
    {
        if (const cEmpire* own = world->GetOwnEmpire())
            empires.push_back(own);
        return empires;
    }
    for (const cEmpire* empire : world->m_Empires)
        if (empire && empire->IsHumanPlayer())
            empires.push_back(empire);
    return empires;
}

const char* VisibleLine(bool on)
{
    return on ? "Set visible on: \"%s\"" : "Set visible off: \"%s\"";
}

/// The first group of the identifier that lives; the tractor beam passes over the dying.
cShip* LeadShipOfLiveGroup(const CString& identifier)
{
    const cGroup* group = FindLiveNamed<cGroup>(identifier);
    return group ? group->GetFirstShip() : nullptr;
}
} // namespace

template <bool Passive> void tScriptMakePassive<Passive>::Run(const std::tuple<CString>& values, eScriptForm)
{
    if (cGroup* group = FindNamed<cGroup>(std::get<0>(values)))
        group->SetDisabled(Passive);
}

template <bool On> void tScriptMakeInvul<On>::Run(const std::tuple<CString>& values, eScriptForm)
{
    if (cEntity* found = FindNamedIn<cGroup, cSpaceEntity>(std::get<0>(values)))
        static_cast<cSpaceEntity*>(found)->SetInvulnerable(On);
}

template <bool On> void tScriptSetHidden<On>::Run(const std::tuple<CString>& values, eScriptForm)
{
    if (cEntity* found = FindNamedIn<cGroup, cSpaceEntity>(std::get<0>(values)))
    {
        static_cast<cSpaceEntity*>(found)->SetHidden(On);
        GameUI().UpdateEnemyMarkers();
    }
}

template <bool On> bool tScriptSetVisible<On>::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue&)
{
    if (arguments.size() < 2)
        return true;
    const CString identifier = arguments[0].GetString();
    ScriptRunLog.Write(VisibleLine(On), identifier);
    cGroup* group = FindNamed<cGroup>(identifier);
    const cEmpire* empire = group ? FindNamed<cEmpire>(arguments[1].GetString()) : nullptr;
    if (empire)
        group->SetVisibleTo(empire, On);
    return true;
}

template <bool On> void tScriptSetVisible<On>::Execute(const cScriptParameters& parameters)
{
    CString identifier;
    CString empireName;
    ReadParameters(parameters, {{"entityid", identifier}, {"empireid", empireName}});
    std::vector<const cEmpire*> empires;
    if (!IsParameterGiven(parameters, "empireid"))
        empires = PlayersEmpires();
    else if (const cEmpire* named = FindNamed<cEmpire>(empireName))
        empires.push_back(named);
    else if (!On)
        LogEntityNotFound(empireName, SET_VISIBLE_OFF_UNIT);
    ScriptRunLog.Write(VisibleLine(On), identifier);
    cGroup* group = FindNamed<cGroup>(identifier);
    if (!group)
    {
        if (!On)
            LogEntityNotFound(identifier, SET_VISIBLE_OFF_UNIT);
        return;
    }
    for (const cEmpire* empire : empires)
        group->SetVisibleTo(empire, On);
}

template <bool On> void tScriptSetEntityGuardByAI<On>::Run(const std::tuple<CString>& values, eScriptForm)
{
    const CString& identifier = std::get<0>(values);
    if (cGroup* group = FindNamed<cGroup>(identifier))
        group->m_ForceGuardByAI = On;
    else if (cPlanet* planet = FindNamed<cPlanet>(identifier))
        planet->m_ForceGuardByAI = On;
}

template class tScriptMakePassive<false>;
template class tScriptMakePassive<true>;
template class tScriptMakeInvul<true>;
template class tScriptMakeInvul<false>;
template class tScriptSetHidden<true>;
template class tScriptSetHidden<false>;
template class tScriptSetVisible<true>;
template class tScriptSetVisible<false>;
template class tScriptSetEntityGuardByAI<true>;
template class tScriptSetEntityGuardByAI<false>;

void UnitStateActions::SetEntityName(eScriptForm form, const CString& given, const CString& name)
{
    // The statement shows the identifier as it looked it up, in lower case; the lookup ignores case either way.
    const CString identifier = form == eScriptForm::Statement ? StringToLower(given.Str()) : given;
    if (cEntity* entity = FindNamedIn<cSpaceEntity, cEmpire>(identifier))
    {
        entity->m_Name = name;
        return;
    }
    GameUI().AddSystemMessage(CStringFormat("SetEntityName: Entity not found: \"%s\" - \"%s\"", identifier, name),
                              WHITE, {});
}

void UnitStateActions::SetTracktorBeamOn(eScriptForm, const CString& identifier, const CString& targetIdentifier)
{
    cShip* source = LeadShipOfLiveGroup(identifier);
    cShip* target = LeadShipOfLiveGroup(targetIdentifier);
    if (source && target)
        source->StartTractorEffect(*target, 0);
}

void UnitStateActions::SetTracktorBeamOff(eScriptForm, const CString& identifier)
{
    if (cShip* ship = LeadShipOfLiveGroup(identifier))
        ship->StopTractorEffect();
}
