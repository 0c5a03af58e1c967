#include "game/MultiPlayer/Commands/HeroCommands.h"

#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Special/Diplomat.h"
#include "game/MultiPlayer/Commands/CommandLookup.h"

namespace
{

/// What a hero is sent to, by the class that its command needs; null for any other.
cSpaceEntity* FindHeroTarget(int32_t command, int32_t id)
{
    if (command == cHeroCommandMessage::ASSIGN_TO_PLANET)
        return FindCommanded<cPlanet>(id);
    return command == cHeroCommandMessage::ASSIGN_TO_GROUP ? FindCommanded<cGroup>(id) : nullptr;
}

cDiplomat* FindOrderedDiplomat(int32_t id, Network::cClientNumber sender, const char* command)
{
    return FindOrdered<cDiplomat>(id, cCommandSender(sender), command);
}

/// The first live invention of that string identifier that the empire owns.
cInvention* FindEmpireInventionByName(const CString& stringID, const cEmpire& empire)
{
    for (cInvention& invention : ProductsNamed<cInvention>(stringID))
    {
        if (invention.GetOwner() == &empire && invention.IsAlive())
            return &invention;
    }
    return nullptr;
}
} // namespace

void cHeroCommandMessage::Use(Network::cClientNumber sender)
{
    cHero* hero = FindOrdered<cHero>(m_Hero, cCommandSender(sender), "cHeroCommandMessage");
    if (!hero)
        return;
    MultiLog.Write("cHeroCommandMessage::Use");
    cSpaceEntity* target = FindHeroTarget(m_Command, m_Target);
    // A post of another empire would take that empire's own hero slot; the level and the scripts may still place a
    // hero there, a player may not.
    const cCommandSender from(sender);
    if ((m_Command == ASSIGN_TO_PLANET || m_Command == ASSIGN_TO_GROUP) &&
        (!target || !from.Allows(target->GetOwner() == hero->GetOwner(), "cHeroCommandMessage")))
        return;
    hero->ExecuteCommand(m_Command, target);
}

void cDiplomacyMessage::Use(Network::cClientNumber sender)
{
    const cCommandSender from(sender);
    cEmpire* empire = FindCommanded<cEmpire>(m_Empire);
    cEmpire* other = FindCommanded<cEmpire>(m_Other);
    if (!empire || !other || !from.Allows(from.Leads(empire), "cDiplomacyMessage"))
        return;
    // A wish outside war, neutrality and alliance, or towards itself, would become a relation that is none of them.
    if (empire == other || m_Relation < RELATION_WAR || m_Relation > RELATION_ALLIANCE)
        return;
    MultiLog.Write("cDiplomacyMessage::Use");
    empire->SetWantedRelation(*other, m_Relation, false);
}

void cDiplomatEnableJump::Use(Network::cClientNumber sender)
{
    if (cDiplomat* diplomat = FindOrderedDiplomat(m_Diplomat, sender, "cDiplomatEnableJump"))
        diplomat->SetEnableJump(m_Enable != 0);
}

void cDiplomatSetMission::Use(Network::cClientNumber sender)
{
    // A mission is a place in the diplomat type's list; one outside it would be read past its end.
    cDiplomat* diplomat = FindOrderedDiplomat(m_Diplomat, sender, "cDiplomatSetMission");
    if (diplomat && m_Mission >= 0 && m_Mission < static_cast<int>(diplomat->DiplomatType().m_Missions.size()))
        diplomat->SetMission(m_Mission);
}

void cDiplomatMissionInvention::Use(Network::cClientNumber sender)
{
    const cCommandSender from(sender);
    cEmpire* empire = FindCommanded<cEmpire>(m_Empire);
    if (empire && from.Allows(from.Leads(empire), "cDiplomatMissionInvention"))
        empire->m_DiplomatInvention = FindEmpireInventionByName(m_Invention, *empire);
}
