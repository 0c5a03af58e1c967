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

CString HeroAnswers::AssignedTo(const CString& name)
{
    if (const cHero* hero = FindHero(name))
    {
        if (hero->m_AssignMode == HERO_PLANET || hero->m_AssignMode == HERO_GROUP)
            return StringIDOf(hero->GetAssignSpaceEntity());
        return {};
    }
    if (const cGroup* group = FindNamed<cGroup>(name))
        return StringIDOf(group->m_Hero);
    if (const cPlanet* planet = FindNamed<cPlanet>(name))
        return StringIDOf(planet->GetHero());
    ScriptLog.Write("Entity not found: \"%s\" in Command %s", name, "Script/ScriptGetHeroAssignedTo");
    return {};
}

float HeroAnswers::AssignedToType(const CString& name)
{
    const cHero* hero = FindHero(name);
    return hero ? AssignmentCode(hero->m_AssignMode) : -1.0F;
}

bool HeroAnswers::MayTakeHero(const CString& name)
{
    const cEmpire* empire = FindNamed<cEmpire>(name);
    if (!empire)
    {
        LogEntityNotFound(name, "Script/ScriptGetHeroLimit");
        return false;
    }
    // A technical level past the list takes its last entry.
    const int level = FloatToInt(empire->GetTechLevel() - 1);
    return static_cast<float>(CountHeroes(*empire)) < cGameParameters::Get().HeroLimits[level];
}

CString HeroAnswers::Skills(const CString& name)
{
    const cHero* hero = FindHero(name);
    if (!hero)
        LogEntityNotFound(name, "Script/ScriptGetHeroSkill");
    return hero ? hero->GetSkillsText() : CString();
}

float HeroAnswers::Type(const CString& name)
{
    const cHero* hero = FindHero(name);
    if (!hero)
        LogEntityNotFound(name, "Script/ScriptGetHeroType");
    return hero ? static_cast<float>(hero->m_Type) : 0.0F;
}

float HeroAnswers::MainHeroRank()
{
    const cWorld* world = cWorld::GetIfExists();
    const float rank = world ? world->m_MainHeroRank : 0.0F;
    return rank >= MAIN_HERO_RANK_LIMIT ? MAIN_HERO_RANK_LIMIT : rank;
}

bool HeroAnswers::RandomHeroes()
{
    return cGameDataHolder::Get().m_RandomHeroes;
}
