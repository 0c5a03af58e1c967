#include "game/GameLogic/ScriptCommands/ScriptEmpires.h"

#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/EntityAssistantClasses/SpyMissionServer.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"
#include "game/GameLogic/ScriptCommands/ScriptUnitOrders.h"

#include <algorithm>

namespace
{
constexpr int HIGHEST_STATE = INVENTION_RESEARCHED;
constexpr float DONE = 100;

/// The empire's own copy of the invention; the others' copies carry the same identifier.
cInvention* InventionOf(const cEmpire& empire, const CString& identifier)
{
    for (cInvention& invention : ProductsNamed<cInvention>(identifier))
        if (invention.GetOwner() == &empire)
            return &invention;
    return nullptr;
}

void StartNextInvention(const cEmpire& empire)
{
    if (cResearch* research = empire.GetResearch())
        research->StartNextInvention();
}
} // namespace

template <int Relation>
void tScriptSetEmpireRelation<Relation>::Run(const std::tuple<CString, CString>& values, eScriptForm)
{
    const auto& [empireName, targetName] = values;
    cEmpire* target = FindNamed<cEmpire>(targetName);
    cEmpire* empire = target ? FindNamed<cEmpire>(empireName) : nullptr;
    if (!empire || empire == target)
        return;
    empire->SetRelation(*target, Relation, false);
    empire->SetWantedRelation(*target, Relation, false);
    target->SetWantedRelation(*empire, Relation, false);
}

template class tScriptSetEmpireRelation<0>;
template class tScriptSetEmpireRelation<1>;
template class tScriptSetEmpireRelation<2>;

float& cMoneyRow::Of(cEmpire& empire)
{
    return empire.m_Money;
}

float& cContinousIncomeRow::Of(cEmpire& empire)
{
    return empire.m_ContinousIncome;
}

float& cResearchPointsRow::Of(cEmpire& empire)
{
    return empire.m_ResearchPoints;
}

float& cTradersIncomeRow::Of(cEmpire& empire)
{
    return empire.m_TradersIncome;
}

template <class Row> void tScriptSetEmpireFigure<Row>::Run(const std::tuple<CString, float>& values, eScriptForm)
{
    if (cEmpire* empire = FindNamed<cEmpire>(std::get<0>(values)))
        Row::Of(*empire) = std::get<1>(values);
}

template class tScriptSetEmpireFigure<cMoneyRow>;
template class tScriptSetEmpireFigure<cContinousIncomeRow>;
template class tScriptSetEmpireFigure<cResearchPointsRow>;
template class tScriptSetEmpireFigure<cTradersIncomeRow>;

void EmpireActions::SetInventionStatus(eScriptForm form, const CString& empireName, const CString& identifier,
                                       int given)
{
    int status = given;
    if (status < 0 || status > HIGHEST_STATE)
    {
        if (form == eScriptForm::Statement)
            return;
        status = 0;
    }
    const cEmpire* empire = FindNamed<cEmpire>(empireName);
    if (cInvention* invention = empire ? InventionOf(*empire, identifier) : nullptr)
        invention->SetState(status, true, false);
}

void EmpireActions::SetInventionPercentage(eScriptForm, const CString& empireName, const CString& identifier,
                                           float value)
{
    const cEmpire* empire = FindNamed<cEmpire>(empireName);
    cInvention* invention = empire ? InventionOf(*empire, identifier) : nullptr;
    if (!invention || invention->m_State != INVENTION_UNDER_RESEARCH)
        return;
    // Only a share above 0 counts, so that one which is no number starts the research over.
    const float done = value > 0 ? std::min(value, DONE) : 0;
    if (done == 0)
    {
        const float full = invention->m_FullResearchCapacity;
        invention->MakeResearchable();
        StartNextInvention(*empire);
        invention->m_RemainingResearchCapacity = full;
    }
    else if (done == DONE)
    {
        invention->MakeResearchable();
        invention->SetState(INVENTION_RESEARCHED, true, false);
        StartNextInvention(*empire);
        invention->m_RemainingResearchCapacity = 0;
    }
    else
        invention->m_RemainingResearchCapacity =
            invention->m_FullResearchCapacity - invention->m_FullResearchCapacity / DONE * done;
}

void EmpireActions::MoveHeroPool(eScriptForm, const CString& identifier)
{
    if (cHero* hero = FindNamed<cHero>(identifier))
    {
        hero->ClearTimers();
        hero->Unassign(true);
    }
}

bool cScriptStartSpying::Run(const cValues& values, eScriptForm)
{
    const auto& [identifier, targetIdentifier, action] = values;
    const cSpyMission* mission = cSpyMissionServer::Get().FindMission(action);
    if (!mission)
    {
        ScriptLog.Write("StartSpying: there is no spy mission \"%s\"", action);
        // A box from a script's data would stop every machine of a network game until its player closed it.
        if (cGame::IsSinglePlayer())
            GameUI().ShowMessageBox("Hibas SPY Akcio!", {"Ok"}, nullptr);
        return false;
    }
    cSpaceEntity* target = FindNamed<cSpaceEntity>(targetIdentifier);
    cGroup* group = target ? FindNamed<cGroup>(identifier) : nullptr;
    if (!group)
        return true;
    TakeFromComputer(*group);
    group->m_New4AI = false;
    group->GetController().OrderSpyCommand(cGroupController::SPYING, target, mission);
    return true;
}

void cScriptReconSystem::Run(const cValues& values, eScriptForm)
{
    const auto& [empireName, systemIdentifier, seconds] = values;
    const cEmpire* empire = FindNamed<cEmpire>(empireName);
    cSolarSystem* system = empire ? FindNamed<cSolarSystem>(systemIdentifier) : nullptr;
    if (system)
        system->ReconBy(*empire, seconds);
}
