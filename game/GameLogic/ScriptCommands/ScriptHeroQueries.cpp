#include "game/GameLogic/ScriptCommands/ScriptHeroQueries.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"
#include "game/GameLogic/World.h"
#include "game/Settings/GameParameters.h"

namespace
{
constexpr float MAIN_HERO_RANK_LIMIT = 9;

cHero* FindHero(const CString& name)
{
    return FindNamed<cHero>(name);
}

CString StringIDOf(const cEntity* entity)
{
    return entity ? entity->GetStringID() : CString();
}

/// The hero's codes for a planet and a group, swapped.
float AssignmentCode(int assignMode)
{
    switch (assignMode)
    {
    case HERO_POOL:
        return 0;
    case HERO_FREE:
        return 1;
    case HERO_GROUP:
        return 2;
    case HERO_PLANET:
        return 3;
    default:
        return -1;
    }
}

int CountHeroes(const cEmpire& empire)
{
    int count = 0;
    for (const cHero& hero : AllProducts<cHero>())
        if (hero.GetOwner() == &empire && hero.IsAlive() && !hero.m_MainHero)
            ++count;
    return count;
}
} // namespace

bool cScriptGetHeroAssignedTo::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const CString& name = arguments[0].GetString();
    CString answer;
    if (const cHero* hero = FindHero(name))
    {
        if (hero->m_AssignMode == HERO_PLANET || hero->m_AssignMode == HERO_GROUP)
            answer = StringIDOf(hero->GetAssignSpaceEntity());
    }
    else if (const cGroup* group = FindNamed<cGroup>(name))
        answer = StringIDOf(group->m_Hero);
    else if (const cPlanet* planet = FindNamed<cPlanet>(name))
        answer = StringIDOf(planet->GetHero());
    else
        ScriptLog.Write("Entity not found: \"%s\" in Command %s", name, "Script/ScriptGetHeroAssignedTo");
    result = answer;
    return true;
}

bool cScriptGetHeroAssignedToType::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const cHero* hero = FindHero(arguments[0].GetString());
    result = hero ? AssignmentCode(hero->m_AssignMode) : -1.0F;
    return true;
}

bool cScriptGetHeroLimit::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    result = false;
    const CString& name = arguments[0].GetString();
    const cEmpire* empire = FindNamed<cEmpire>(name);
    if (!empire)
    {
        LogEntityNotFound(name, "Script/ScriptGetHeroLimit");
        return true;
    }
    // A technical level past the list takes its last entry.
    const int level = FloatToInt(empire->GetTechLevel() - 1);
    result = static_cast<float>(CountHeroes(*empire)) < cGameParameters::Get().HeroLimits[level];
    return true;
}

bool cScriptGetHeroSkill::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const CString& name = arguments[0].GetString();
    const cHero* hero = FindHero(name);
    if (!hero)
        LogEntityNotFound(name, "Script/ScriptGetHeroSkill");
    result = hero ? hero->GetSkillsText() : CString();
    return true;
}

bool cScriptGetHeroType::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const CString& name = arguments[0].GetString();
    const cHero* hero = FindHero(name);
    if (!hero)
        LogEntityNotFound(name, "Script/ScriptGetHeroType");
    result = hero ? static_cast<float>(hero->m_Type) : 0.0F;
    return true;
}

bool cScriptGetMainHeroRank::smtEvalFunc(std::span<const cScriptValue>, cScriptValue& result)
{
    const cWorld* world = cWorld::GetIfExists();
    const float rank = world ? world->m_MainHeroRank : 0.0F;
    result = rank >= MAIN_HERO_RANK_LIMIT ? MAIN_HERO_RANK_LIMIT : rank;
    return true;
}

bool cScriptGetRandomHeroesState::smtEvalFunc(std::span<const cScriptValue>, cScriptValue& result)
{
    result = cGameDataHolder::Get().m_RandomHeroes;
    return true;
}
