#include "game/AI/AIEmpire.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/Overlay/Translator.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "COMMON/System/RndSelect.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIGroup.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/SMC.h"
#include "game/Entities/Special/Spy.h"
#include "game/Entities/Special/Trader.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/World.h"

namespace
{
constexpr int RANDOM_CHANNEL_EMPIRE = 20;

// Draws of Random(channel, 0, 100) below these succeed.
constexpr int KILL_EMPIRE_SWITCH_BELOW = 56;
constexpr int PLANET_ATTACKER_BELOW = 80;
constexpr int OCCUPANCY_SWITCH_BELOW = 60;
constexpr int KILL_EMPIRE_WEIGHT = 50;

constexpr int FLEET_ATTACK_RAID = 3;
constexpr int FLEET_MODE_SPY = 5;
constexpr int FLEET_MODE_SCOUT = 7;
constexpr int FLEET_MODE_MINES = 8;

const char* const SPY_FLEET_NAME = "#iC_AI_01#: %i";
const char* const RAID_FLEET_NAME = "#iC_AI_02#: %i";
const char* const SCOUT_FLEET_NAME = "#iC_AI_03#: %i";
const char* const GENERAL_FLEET_NAME = "#iC_AI_04#: %i";
const char* const MINE_FLEET_NAME = "MineDeployer Fleet Nr: %i";

int Difficulty()
{
    return cGameDataHolder::Get().m_Difficulty;
}

/// The groups of the empire, last to first, as the computer player walks them.
std::vector<cGroup*> GroupsOfEmpire(const cEmpire& empire)
{
    std::vector<cGroup*> groups = cAIManager::Get().GetGroupsOfEmpire(empire);
    std::reverse(groups.begin(), groups.end());
    return groups;
}

bool HasGroups(const cEmpire& empire)
{
    return !cAIManager::Get().GetGroupsOfEmpire(empire).empty();
}

bool OwnsPlanet(const cEmpire& empire)
{
    for (const cPlanet& planet : AllProducts<cPlanet>())
        if (planet.GetOwner() == &empire)
            return true;
    return false;
}

bool GroupCanKill(const cGroup& group)
{
    return cAIFleet::SummaryOf(group).m_CanKill;
}
} // namespace

void cAIEmpire::SetMode(int mode)
{
    m_Mode = mode;
    if (mode == MODE_GUARD)
    {
        m_KillEmpire = nullptr;
        return;
    }
    const cWorld* world = cWorld::GetIfExists();
    if (!world || !m_OwnerEmpire)
        return;
    for (auto empire = world->m_Empires.rbegin(); empire != world->m_Empires.rend(); ++empire)
    {
        cEmpire* other = *empire;
        if (!other || !other->IsRealEmpire() || m_OwnerEmpire->GetRelation(*other) != RELATION_WAR)
            continue;
        if (!m_KillEmpire)
            m_KillEmpire = other;
        else if (Random(RANDOM_CHANNEL_EMPIRE, 0, 100) < KILL_EMPIRE_SWITCH_BELOW)
            m_KillEmpire = other;
    }
}

void cAIEmpire::SetAttackMode(int attackMode)
{
    m_AttackMode = attackMode;
    if (attackMode >= 0 && attackMode <= 2)
        m_FighterFleetSize = 2;
}

void cAIEmpire::SetGuardedEntity(cSpaceEntity* entity)
{
    if (m_GuardedEntity)
    {
        m_GuardedEntity->GetEvents().Remove<&cAIEmpire::OnGuardedEntityDeath>(ENTITY_EVENT_DESTROYED, this);
        m_GuardedEntity = nullptr;
    }
    m_GuardedEntity = entity;
    if (entity)
    {
        entity->GetEvents().Add(cEvent::Make<&cAIEmpire::OnGuardedEntityDeath>(ENTITY_EVENT_DESTROYED, this));
        entity->GetEvents().Purge();
    }
}

cAIFleet& cAIEmpire::NewFleet(const char* nameFormat)
{
    tProductPtr<cAIFleet> fleet(new cAIFleet(this));
    ++m_FleetCounter;
    fleet->Start();
    cAIFleet& made = *fleet;
    m_Fleets.push_back(std::move(fleet));
    made.m_Name = Translate(CStringFormat(nameFormat, m_FleetCounter).View());
    return made;
}

void cAIEmpire::SetFleetWait(cAIFleet& fleet) const
{
    const int difficulty = Difficulty();
    fleet.m_PatrolNr = difficulty;
    if (m_AttackMode == 0)
        fleet.m_AIWaitTimeBeforeFirstAttack =
            difficulty > 0 ? m_AIWaitTimeBeforeFirstAttackNormal : m_AIWaitTimeBeforeFirstAttackWatchful;
    else if (m_AttackMode == 1 || m_AttackMode == 2)
        fleet.m_AIWaitTimeBeforeFirstAttack =
            difficulty == 2 ? m_AIWaitTimeBeforeFirstAttackKamikaze : m_AIWaitTimeBeforeFirstAttackNormal;
}

bool cAIEmpire::GiveSpecialMode(cGroup& group)
{
    cAIGroup& ai = *group.GetAI();
    const std::pair<bool, int> rules[] = {
        {group.m_MineBase, GroupModeMineAsteroids},
        {group.m_MilitaryBase, AI_MODE_MILITARY_BASE},
        {group.m_Probe, GroupModeProbe},
        {group.m_JumpNodeInhibitor, GroupModeInhibitJumpNode},
        {group.m_JumpNodeSignaller, GroupModeSignalJumpNode},
        {group.m_WreckageBase, AI_MODE_COLLECT_WRECKAGE},
    };
    for (const auto& [applies, mode] : rules)
    {
        if (!applies)
            continue;
        ai.SetMode(mode);
        if (mode == AI_MODE_MILITARY_BASE)
            ai.SetAttackMode(AttackModeAggressive);
        return true;
    }
    return false;
}

cAIFleet* cAIEmpire::FindFleetFor(cGroup& group)
{
    cAIFleet* chosen = nullptr;
    for (auto entry = m_Fleets.rbegin(); entry != m_Fleets.rend(); ++entry)
    {
        cAIFleet& fleet = **entry;
        if (fleet.m_AttackMode == FLEET_ATTACK_RAID || fleet.m_Spy || fleet.m_MineDeployer ||
            fleet.m_Mode == FLEET_MODE_SCOUT)
            continue;
        const size_t members = fleet.m_AIGroupsArray.size();
        if (members == 0)
        {
            if (!chosen)
                chosen = &fleet;
            continue;
        }
        const cGroup* lead = fleet.m_AIGroupsArray.front()->GetGroup();
        if (members > 4 || !lead || lead->GetSolarSystemID() != group.GetSolarSystemID())
            continue;
        if (GroupCanKill(group))
        {
            if (fleet.m_PlanetAttacker && Random(RANDOM_CHANNEL_EMPIRE, 0, 100) < PLANET_ATTACKER_BELOW)
                chosen = &fleet;
        }
        else if (!fleet.m_PlanetAttacker && !lead->m_MilitaryBase)
            chosen = &fleet;
    }
    return chosen;
}

void cAIEmpire::PlaceFightingGroup(cGroup& group, cAIFleet*& generalFleet, bool& planetAttackerExists)
{
    cAIGroup& ai = *group.GetAI();
    ai.SetAttackMode(AttackModeAggressive);
    cAIFleet* chosen = nullptr;
    if ((m_ScoutFleet && m_FighterFleet) || (!m_FighterFleet && group.m_ClassSize != m_FighterFleetSize))
        chosen = FindFleetFor(group);
    if (!chosen)
    {
        if (group.m_ClassSize == m_FighterFleetSize && !m_FighterFleet && ai.m_Scout)
        {
            chosen = &NewFleet(RAID_FLEET_NAME);
            chosen->SetAttackMode(FLEET_ATTACK_RAID);
            chosen->m_Diverzans = true;
            m_FighterFleet = true;
            m_ProduceFighterFleet = false;
            ai.SetAttackMode(AttackModeAggressive);
        }
        else if (!m_ScoutFleet && ai.m_Scout && m_Mode != MODE_ATTACK)
        {
            chosen = &NewFleet(SCOUT_FLEET_NAME);
            m_ScoutFleet = true;
            chosen->SetMode(FLEET_MODE_SCOUT);
            chosen->SetGuardedEntity(nullptr);
            chosen->m_Scout = true;
        }
        else
        {
            if (!generalFleet)
            {
                generalFleet = &NewFleet(GENERAL_FLEET_NAME);
                if (!planetAttackerExists && GroupCanKill(group) &&
                    Random(RANDOM_CHANNEL_EMPIRE, 0, 100) < PLANET_ATTACKER_BELOW)
                {
                    generalFleet->m_PlanetAttacker = true;
                    planetAttackerExists = true;
                }
            }
            chosen = generalFleet;
            chosen->m_GuardedPos = group.GetPosition();
        }
    }
    SetFleetWait(*chosen);
    ai.SetMode(AI_MODE_NONE);
    chosen->AddGroup(&ai);
    group.m_New4AI = false;
}

void cAIEmpire::ScrapGroup(cGroup& group, const char* bookingLine)
{
    if (group.m_Hero)
        group.m_Hero->Unassign(false);
    MultiLog.Write("%s", bookingLine);
    if (cEmpire* owner = group.GetOwner())
        owner->AddMoney(group.GetValue(), MONEY_OTHER, false);
    // A death may end the group, and with it more of its ships, so it is looked up again before each.
    const int groupID = group.GetID();
    for (int ships = group.GetShipCount(); ships > 0; --ships)
    {
        cGroup* scrapped = FindProductByID<cGroup>(groupID);
        cShip* ship = scrapped ? scrapped->GetFirstShip() : nullptr;
        if (!ship)
            return;
        if (auto* spy = KindCast<cSpy>(ship))
            spy->m_NoDeathMessage = true;
        ship->Death();
    }
}

void cAIEmpire::CreateFleets()
{
    bool planetAttackerExists = false;
    for (const tProductPtr<cAIFleet>& fleet : m_Fleets)
        if (fleet->m_AttackMode != FLEET_ATTACK_RAID && !fleet->m_Spy && !fleet->m_MineDeployer &&
            fleet->m_Mode != FLEET_MODE_SCOUT && fleet->m_PlanetAttacker && fleet->m_AIGroupsArray.size() > 1)
            planetAttackerExists = true;

    cAIFleet* generalFleet = nullptr;
    // A group may die while it is placed or scrapped, so each is looked up again by its identifier.
    std::vector<int> ids;
    for (const cGroup* group : GroupsOfEmpire(*m_OwnerEmpire))
        ids.push_back(group->GetID());
    for (const int id : ids)
    {
        cGroup* group = FindProductByID<cGroup>(id);
        cAIGroup* ai = group ? group->GetAI() : nullptr;
        if (!group || !ai)
            continue;
        const bool skipped = group->m_DisableAIControl || (!group->m_New4AI && ai->m_Fleet) || group->m_Hidden ||
                             group->m_ProductionTarget;
        if (!skipped)
        {
            group->m_New4AI = true;
            const cShip* first = group->GetFirstShip();
            if (group->m_Colonization)
                group->m_New4AI = false;
            else if (first && first->IsKindOf<cSMC>())
            {
                ai->SetMode(AI_MODE_ATTACK);
                group->m_New4AI = false;
            }
            else if (first && first->IsKindOf<cSpy>())
            {
                cAIFleet& fleet = NewFleet(SPY_FLEET_NAME);
                fleet.SetAttackMode(0);
                ai->SetAttackMode(AttackModeAggressive);
                fleet.SetMode(FLEET_MODE_SPY);
                fleet.m_AIWaitTimeBeforeFirstAttack = 0;
                fleet.AddGroup(ai);
                group->m_New4AI = false;
            }
            else if (GiveSpecialMode(*group))
                group->m_New4AI = false;
            else if (group->m_AttackCapable && !group->m_MineDeployer && !ai->m_Fleet && !ai->m_InStoryAIMode &&
                     !group->m_MilitaryBase)
                PlaceFightingGroup(*group, generalFleet, planetAttackerExists);
            else if (group->m_MineDeployer)
            {
                cAIFleet& fleet = NewFleet(MINE_FLEET_NAME);
                fleet.SetMode(FLEET_MODE_MINES);
                fleet.m_AIWaitTimeBeforeFirstAttack = 0;
                fleet.AddGroup(ai);
                group->m_New4AI = false;
            }
        }
        if (ai->m_ThisGroupMustDie)
        {
            group->m_New4AI = false;
            ScrapGroup(*group, "AddMoney --- cAIEmpire::CreateFleets");
        }
    }
}

void cAIEmpire::DisbandEmptyFleets()
{
    for (size_t i = m_Fleets.size(); i-- > 0;)
    {
        if (!m_Fleets[i]->m_AIGroupsArray.empty())
            continue;
        // The raid fleet is known by its attack mode (its fleet mode is the general one); once it is gone, the next
        // pair of fighters may found another.
        if (m_Fleets[i]->m_AttackMode == FLEET_ATTACK_RAID)
            m_FighterFleet = false;
        m_Fleets[i] = std::move(m_Fleets.back());
        m_Fleets.pop_back();
        i = m_Fleets.size();
    }
}

void cAIEmpire::FleetSettings()
{
    PROFILE_SCOPE("AI", "Empire_FleetSettings");
    DisbandEmptyFleets();
    for (const tProductPtr<cAIFleet>& fleet : m_Fleets)
    {
        const std::vector<cAIGroup*> members = fleet->m_AIGroupsArray;
        for (auto member = members.rbegin(); member != members.rend(); ++member)
        {
            cAIGroup& ai = **member;
            const cGroup* group = ai.GetGroup();
            if (ai.m_Mode == AI_MODE_REFILL && group && !group->m_ProductionTarget)
                ai.SetMode(ai.m_OrigMode);
            ai.SetAttackMode(AttackModeAggressive);
        }
    }
    DropLostKillEmpire();
    ChooseKillEmpire();
    if (m_Mode == MODE_GUARD && !m_GuardSystem)
        SetMode(MODE_NO_GUARD_SYSTEM);
    ChooseOccupancySystem();
}

void cAIEmpire::DropLostKillEmpire()
{
    if (m_Mode != MODE_ATTACK || !m_KillEmpire || m_InStoryAIMode)
        return;
    if (!HasGroups(*m_KillEmpire) && !OwnsPlanet(*m_KillEmpire))
        m_KillEmpire = nullptr;
}

void cAIEmpire::ChooseKillEmpire()
{
    const cWorld* world = cWorld::GetIfExists();
    if (m_Mode != MODE_ATTACK || m_KillEmpire || !world)
        return;
    cRndSelect select(RANDOM_CHANNEL_EMPIRE);
    for (auto entry = world->m_Empires.rbegin(); entry != world->m_Empires.rend(); ++entry)
    {
        cEmpire* empire = *entry;
        if (!empire || m_OwnerEmpire->GetRelation(*empire) != RELATION_WAR || !HasGroups(*empire))
            continue;
        if (empire->IsHumanPlayer() || select.Offer(KILL_EMPIRE_WEIGHT))
            m_KillEmpire = empire;
    }
}

void cAIEmpire::ChooseOccupancySystem()
{
    const cWorld* world = cWorld::GetIfExists();
    if (m_Mode != MODE_OCCUPY || m_OccupancySystem || !world)
        return;
    for (auto system = world->m_SolarSystems.rbegin(); system != world->m_SolarSystems.rend(); ++system)
    {
        std::vector<cPlanet*> planets = cAIManager::Get().GetPlanetsOfSystem((*system)->GetSolarSystemID());
        for (auto planet = planets.rbegin(); planet != planets.rend(); ++planet)
        {
            const cEmpire* owner = (*planet)->GetOwner();
            if (!owner || !owner->IsHumanPlayer() || m_OwnerEmpire->GetRelation(*owner) != RELATION_WAR)
                continue;
            if (!m_OccupancySystem || Random(RANDOM_CHANNEL_EMPIRE, 0, 100) < OCCUPANCY_SWITCH_BELOW)
                m_OccupancySystem = *system;
        }
    }
}

cPlanet* cAIEmpire::FindPlanetForHero() const
{
    for (cPlanet& planet : AllProducts<cPlanet>())
        if (planet.IsAlive() && planet.GetOwner() == m_OwnerEmpire && !planet.GetHero())
            return &planet;
    return nullptr;
}

cGroup* cAIEmpire::FindGroupForHero(cKindToken kind) const
{
    // When no group fits, the hero gets none, rather than any group at hand.
    for (cGroup* group : GroupsOfEmpire(*m_OwnerEmpire))
    {
        const cShip* first = group->GetFirstShip();
        if (!group->m_Hero && group->m_AttackCapable && first && first->IsKindOf(kind))
            return group;
    }
    return nullptr;
}

void cAIEmpire::AssignNewHeroes()
{
    enum ePost
    {
        POST_PLANET,
        POST_POOL,
        POST_TRADER,
        POST_SPY,
        POST_GROUP
    };
    const auto postOf = [](int type) {
        constexpr int planetTypes[] = {0, 1, 3, 4, 7, 8, 9, 10, 11, 14};
        if (std::find(std::begin(planetTypes), std::end(planetTypes), type) != std::end(planetTypes))
            return POST_PLANET;
        if (type == 2)
            return POST_POOL;
        if (type == 13)
            return POST_TRADER;
        if ((type >= 31 && type <= 39) || (type >= 43 && type <= 48))
            return POST_SPY;
        return POST_GROUP;
    };
    const CString& empireName = m_OwnerEmpire->m_Name;
    for (cHero& hero : AllProducts<cHero>())
    {
        if (hero.GetOwner() != m_OwnerEmpire || !hero.IsAlive() || hero.m_AssignMode != HERO_FREE)
            continue;
        AILog.Write("%s Empire New Hero: %s %s", empireName, hero.m_Name, Translate(hero.GetSkillsText().View()));
        const std::vector<float>& modifiers = hero.m_LocalModifiers;
        for (int type = static_cast<int>(modifiers.size()) - 1; type >= 0; --type)
        {
            if (modifiers[static_cast<size_t>(type)] <= 0)
                continue;
            const ePost post = postOf(type);
            if (post == POST_PLANET)
            {
                if (cPlanet* planet = FindPlanetForHero())
                {
                    hero.AssignToPlanet(*planet, true);
                    AILog.Write("%s Empire New Hero: %s Assigned to Planet %s", empireName, hero.m_Name,
                                planet->m_Name);
                }
                continue;
            }
            if (post == POST_POOL)
            {
                hero.Unassign(true);
                AILog.Write("%s Empire New Hero: %s Assigned to Pool", empireName, hero.m_Name);
                continue;
            }
            const cKindToken kind = post == POST_TRADER ? cTrader::StaticKind()
                                    : post == POST_SPY  ? cSpy::StaticKind()
                                                        : cShip::StaticKind();
            if (cGroup* group = FindGroupForHero(kind))
            {
                hero.AssignToGroup(*group, true);
                const char* line = post == POST_TRADER ? "%s Empire New Hero: %s Assigned to Trader %s"
                                   : post == POST_SPY  ? "%s Empire New Hero: %s Assigned to Spy %s"
                                                       : "%s Empire New Hero: %s Assigned to Group %s";
                AILog.Write(line, empireName, hero.m_Name, group->m_StringID);
            }
        }
    }
}
