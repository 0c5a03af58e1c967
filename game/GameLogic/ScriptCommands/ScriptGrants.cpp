#include "game/GameLogic/ScriptCommands/ScriptGrants.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/Logs.h"
#include "game/AI/AIEmpire.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"
#include "game/GameLogic/World.h"

#include <vector>

namespace
{
/// The category of money that scripts give, in the empire's accounts.
constexpr int SCRIPT_MONEY = 7;
constexpr int MESSAGE_ARGUMENTS = 10;

/// The statement's identifier in lower case, which is what its log line prints; the function's as it stands.
CString AsStatementPrints(const CString& identifier, eScriptForm form)
{
    return form == eScriptForm::Statement ? StringToLower(identifier) : identifier;
}

/// Tells the local player of experience for what they own: the name in the message's marker 0, the amount in 1.
void AnnounceExperience(const cEntity& receiver, const cEmpire* owner, const char* messageId, int amount)
{
    const cWorld* world = cWorld::GetIfExists();
    if (!owner || !world || owner != world->GetOwnEmpire())
        return;
    std::vector<CString> arguments(MESSAGE_ARGUMENTS);
    arguments[0] = receiver.GetName();
    arguments[1] = CStringFormat("%d", amount);
    GameUI().ShowPrefixedMessage(messageId, arguments);
}
} // namespace

void GrantActions::AddMoney(eScriptForm form, const CString& identifier, float amount)
{
    const CString empireName = AsStatementPrints(identifier, form);
    cEmpire* empire = FindLiveNamed<cEmpire>(empireName);
    if (!empire)
    {
        if (form == eScriptForm::Statement)
            LogEntityNotFound(empireName, "Script/ScriptAddMoney");
        return;
    }
    MultiLog.Write("AddMoney --- cScriptAddMoney::smtEvalFunc");
    empire->AddMoney(amount, SCRIPT_MONEY, true);
}

void GrantActions::AddResearchPoints(eScriptForm form, const CString& identifier, float points)
{
    const CString empireName = AsStatementPrints(identifier, form);
    if (cEmpire* empire = FindNamed<cEmpire>(empireName))
        empire->AddResearchPoints(points);
    else if (form == eScriptForm::Statement)
        LogEntityNotFound(empireName, "Script/ScriptAddResearchPoints");
}

void GrantActions::CheatResearchInventions(eScriptForm form, const CString& identifier, float points)
{
    cEmpire* empire = FindNamed<cEmpire>(identifier);
    if (!empire)
    {
        if (form == eScriptForm::Statement)
            LogEntityNotFound(identifier, "Script/ScriptCheatResearchInventions");
        else
            ScriptLog.Write("Empire Not Found: \"%s\" %s", identifier, "Script/ScriptCheatResearchInventions");
        return;
    }
    if (cAIEmpire* ai = empire->GetAIEmpire())
    {
        ai->m_CompletedResearchPoints = points;
        ai->ReadSuggestions();
        ai->CompleteResearch();
    }
}

void GrantActions::AddPopulation(eScriptForm form, const CString& empireIdentifier, const CString& planetIdentifier,
                                 float amount)
{
    const CString empireName = AsStatementPrints(empireIdentifier, form);
    const CString planetName = AsStatementPrints(planetIdentifier, form);
    const cEmpire* empire = FindLiveNamed<cEmpire>(empireName);
    if (!empire)
    {
        if (form == eScriptForm::Statement)
            LogEntityNotFound(empireName, "Script/ScriptAddPopulation");
        return;
    }
    cPlanet* planet = FindLiveNamed<cPlanet>(planetName);
    if (!planet || planet->GetOwner() != empire)
    {
        ScriptLog.Write("A %s Planet nem a %s Empire-e", planetName, empireName);
        return;
    }
    planet->AddPopulation(amount);
}

void GrantActions::AddHeroXp(eScriptForm form, const CString& identifier, int amount)
{
    cHero* hero = FindLiveNamed<cHero>(identifier);
    if (!hero)
    {
        if (form == eScriptForm::Statement)
            LogEntityNotFound(identifier, "Script/ScriptAddHeroXp");
        return;
    }
    hero->AddXP(amount);
    AnnounceExperience(*hero, hero->GetOwner(), "HERO_EXP", amount);
}

void GrantActions::AddXp(eScriptForm form, const CString& identifier, int amount)
{
    cGroup* group = FindNamed<cGroup>(identifier);
    if (!group)
    {
        if (form == eScriptForm::Statement)
            LogEntityNotFound(identifier, "Script/ScriptAddXp");
        return;
    }
    group->AddXP(static_cast<float>(amount));
    AnnounceExperience(*group, group->GetOwner(), "UNIT_EXP", amount);
}

void GrantActions::AssignHero(eScriptForm form, const CString& heroIdentifier, const CString& targetIdentifier)
{
    const CString target = AsStatementPrints(targetIdentifier, form);
    cHero* hero = FindNamed<cHero>(heroIdentifier);
    if (!hero)
    {
        if (form == eScriptForm::Statement)
            LogEntityNotFound(heroIdentifier, "Script/ScriptAssignHero");
        return;
    }
    if (cPlanet* planet = FindNamed<cPlanet>(target))
        hero->AssignToPlanet(*planet, true);
    else if (cGroup* group = FindNamed<cGroup>(target))
        hero->AssignToGroup(*group, true);
    else if (form == eScriptForm::Statement && target == "_new")
        hero->m_AssignMode = HERO_POOL;
    else if (form == eScriptForm::Statement)
        LogEntityNotFound(target, "Script/ScriptAssignHero");
}

void GrantActions::AddHeroSkill(eScriptForm form, const CString& identifier, float)
{
    if (!FindLiveNamed<cHero>(identifier) && form == eScriptForm::Statement)
        LogEntityNotFound(identifier, "Script/ScriptAddHeroSkill");
}
