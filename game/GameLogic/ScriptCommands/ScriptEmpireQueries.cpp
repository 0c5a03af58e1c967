#include "game/GameLogic/ScriptCommands/ScriptEmpireQueries.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"
#include "game/GameLogic/World.h"

#include <array>

namespace
{
constexpr float PER_CENT = 0.01F;
constexpr std::array<const char*, 3> RELATION_TEXTS = {"WAR", "NEUTRAL", "ALLIANCE"};

cEmpire* FindEmpire(const CString& name)
{
    return FindNamed<cEmpire>(name);
}

/// The empire of that name, or null after the log line.
cEmpire* FindEmpireOrLog(const CString& name, const char* source)
{
    cEmpire* empire = FindEmpire(name);
    if (!empire)
        LogEntityNotFound(name, source);
    return empire;
}

float GroupUpkeep(const cGroup& group)
{
    const float factor = 1 + PER_CENT * group.GetModifier(MODIFIER_UPKEEP);
    float upkeep = 0;
    const std::vector<cShip*>& ships = group.GetMembers();
    for (auto ship = ships.rbegin(); ship != ships.rend(); ++ship)
        if (const cInvention* invention = (*ship)->m_Invention)
            upkeep += factor * invention->m_UpkeepCost;
    return upkeep;
}
} // namespace

bool cScriptGetContinousIncome::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const cEmpire* empire = FindEmpire(arguments[0].GetString());
    result = empire ? empire->m_ContinousIncome : 0.0F;
    return true;
}

bool cScriptGetEmpireRace::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const cEmpire* empire = FindEmpire(arguments[0].GetString());
    const cRace* race = empire ? empire->GetRace() : nullptr;
    result = race ? race->GetStringID() : CString();
    return true;
}

void cScriptGetEmpireRace::Execute(const cScriptParameters& parameters)
{
    CString empire;
    ReadParameters(parameters, {{"empireid", empire}});
}

bool cScriptGetEmpireRelation::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    result = CString();
    const cEmpire* target = FindEmpire(arguments[1].GetString());
    const cEmpire* empire = target ? FindEmpire(arguments[0].GetString()) : nullptr;
    if (!empire || empire == target)
        return true;
    const int relation = empire->GetRelation(*target);
    if (relation >= 0 && static_cast<size_t>(relation) < RELATION_TEXTS.size())
        result = RELATION_TEXTS[static_cast<size_t>(relation)];
    return true;
}

void cScriptGetEmpireRelation::Execute(const cScriptParameters& parameters)
{
    CString empire;
    CString target;
    ReadParameters(parameters, {{"empireid", empire}, {"targetempireid", target}});
}

bool cScriptGetMoney::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const cEmpire* empire = FindEmpire(arguments[0].GetString());
    result = empire ? empire->m_Money : 0.0F;
    return true;
}

bool cScriptGetMultiPlayerResearchLimit::smtEvalFunc(std::span<const cScriptValue>, cScriptValue& result)
{
    result = static_cast<float>(cGameDataHolder::Get().m_ResearchLimit);
    return true;
}

bool cScriptGetPlayerEmpireID::smtEvalFunc(std::span<const cScriptValue>, cScriptValue& result)
{
    const cWorld* world = cWorld::GetIfExists();
    const cEmpire* own = world ? world->GetOwnEmpire() : nullptr;
    result = own ? own->GetStringID() : CString();
    return true;
}

bool cScriptGetResearchPoints::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const cEmpire* empire = FindEmpireOrLog(arguments[0].GetString(), "Script/ScriptGetResearchPoints");
    result = empire ? empire->m_ResearchPoints : 0.0F;
    return true;
}

bool cScriptGetSpentResearchPoints::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    float spent = 0;
    if (const cEmpire* empire = FindEmpireOrLog(arguments[0].GetString(), "Script/ScriptGetSpentResearchPoints"))
        for (const cInvention& invention : AllProducts<cInvention>())
            if (invention.GetOwner() == empire && invention.IsAlive() && invention.m_State == INVENTION_RESEARCHED)
                spent += invention.m_FullResearchCapacity;
    result = spent;
    return true;
}

bool cScriptGetStolenTechnologiesNumber::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const cEmpire* empire = FindEmpireOrLog(arguments[0].GetString(), "Script/ScriptGetStolenTechnologiesNumber");
    result = empire ? static_cast<float>(empire->m_StolenTechnologiesNumber) : 0.0F;
    return true;
}

bool cScriptGetTechLevel::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const cEmpire* empire = FindEmpireOrLog(arguments[0].GetString(), "Script/ScriptGetTechLevel");
    result = empire ? empire->GetTechLevel() : 0.0F;
    return true;
}

bool cScriptGetUpkeep::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const CString& name = arguments[0].GetString();
    float upkeep = 0;
    if (const cHero* hero = FindNamed<cHero>(name))
        upkeep = hero->GetUpkeep();
    else if (const cGroup* group = FindNamed<cGroup>(name))
        upkeep = GroupUpkeep(*group);
    else if (const cPlanet* planet = FindNamed<cPlanet>(name))
        upkeep = planet->m_UpkeepCost;
    else
        LogEntityNotFound(name, "Script/ScriptGetUpkeep");
    result = upkeep;
    return true;
}
