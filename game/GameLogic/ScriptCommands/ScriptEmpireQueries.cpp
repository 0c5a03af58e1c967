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

float EmpireAnswers::ContinousIncome(const CString& name)
{
    const cEmpire* empire = FindEmpire(name);
    return empire ? empire->m_ContinousIncome : 0.0F;
}

CString EmpireAnswers::Race(const CString& name)
{
    const cEmpire* empire = FindEmpire(name);
    const cRace* race = empire ? empire->GetRace() : nullptr;
    return race ? race->GetStringID() : CString();
}

void cScriptGetEmpireRace::Execute(const cScriptParameters& parameters)
{
    CString empire;
    ReadParameters(parameters, {{"empireid", empire}});
}

CString EmpireAnswers::Relation(const CString& empireName, const CString& targetName)
{
    const cEmpire* target = FindEmpire(targetName);
    const cEmpire* empire = target ? FindEmpire(empireName) : nullptr;
    if (!empire || empire == target)
        return {};
    const int relation = empire->GetRelation(*target);
    if (relation < 0 || static_cast<size_t>(relation) >= RELATION_TEXTS.size())
        return {};
    return RELATION_TEXTS[static_cast<size_t>(relation)];
}

void cScriptGetEmpireRelation::Execute(const cScriptParameters& parameters)
{
    CString empire;
    CString target;
    ReadParameters(parameters, {{"empireid", empire}, {"targetempireid", target}});
}

float EmpireAnswers::Money(const CString& name)
{
    const cEmpire* empire = FindEmpire(name);
    return empire ? empire->m_Money : 0.0F;
}

float EmpireAnswers::ResearchLimit()
{
    return static_cast<float>(cGameDataHolder::Get().m_ResearchLimit);
}

CString EmpireAnswers::PlayerEmpireID()
{
    const cWorld* world = cWorld::GetIfExists();
    const cEmpire* own = world ? world->GetOwnEmpire() : nullptr;
    return own ? own->GetStringID() : CString();
}

float EmpireAnswers::ResearchPoints(const CString& name)
{
    const cEmpire* empire = FindEmpireOrLog(name, "Script/ScriptGetResearchPoints");
    return empire ? empire->m_ResearchPoints : 0.0F;
}

float EmpireAnswers::SpentResearchPoints(const CString& name)
{
    float spent = 0;
    if (const cEmpire* empire = FindEmpireOrLog(name, "Script/ScriptGetSpentResearchPoints"))
        for (const cInvention& invention : AllProducts<cInvention>())
            if (invention.GetOwner() == empire && invention.IsAlive() && invention.m_State == INVENTION_RESEARCHED)
                spent += invention.m_FullResearchCapacity;
    return spent;
}

float EmpireAnswers::StolenTechnologies(const CString& name)
{
    const cEmpire* empire = FindEmpireOrLog(name, "Script/ScriptGetStolenTechnologiesNumber");
    return empire ? static_cast<float>(empire->m_StolenTechnologiesNumber) : 0.0F;
}

float EmpireAnswers::TechLevel(const CString& name)
{
    const cEmpire* empire = FindEmpireOrLog(name, "Script/ScriptGetTechLevel");
    return empire ? empire->GetTechLevel() : 0.0F;
}

float EmpireAnswers::Upkeep(const CString& name)
{
    if (const cHero* hero = FindNamed<cHero>(name))
        return hero->GetUpkeep();
    if (const cGroup* group = FindNamed<cGroup>(name))
        return GroupUpkeep(*group);
    if (const cPlanet* planet = FindNamed<cPlanet>(name))
        return planet->m_UpkeepCost;
    LogEntityNotFound(name, "Script/ScriptGetUpkeep");
    return 0;
}
