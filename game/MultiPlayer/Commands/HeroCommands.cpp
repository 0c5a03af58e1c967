#include "game/MultiPlayer/Commands/HeroCommands.h"

#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Space/Planet.h"
#include "game/MultiPlayer/Commands/CommandLookup.h"

namespace
{
constexpr int GROUP_CLASS = 40;
constexpr int DIPLOMAT_CLASS = 54;

/// What a hero is sent to, by the class that its command needs; null for any other.
cSpaceEntity* FindHeroTarget(int32_t command, int32_t id)
{
    if (command == cHeroCommandMessage::ASSIGN_TO_PLANET)
        return FindCommanded<cPlanet>(id);
    cSpaceEntity* target = command == cHeroCommandMessage::ASSIGN_TO_GROUP ? FindCommanded<cSpaceEntity>(id) : nullptr;
    return target && cProductHolder::Get().IsWithinClass(target->GetClassID(), GROUP_CLASS) ? target : nullptr;
}

cOwnedEntity* FindOrderedDiplomat(int32_t id, Network::cClientNumber sender, const char* command)
{
    cOwnedEntity* diplomat = FindCommanded<cOwnedEntity>(id);
    if (!diplomat || !cProductHolder::Get().IsWithinClass(diplomat->GetClassID(), DIPLOMAT_CLASS))
        return nullptr;
    const cCommandSender from(sender);
    return from.Allows(from.MayOrder(diplomat), command) ? diplomat : nullptr;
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
    if ((m_Command == ASSIGN_TO_PLANET || m_Command == ASSIGN_TO_GROUP) && !target)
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
    MultiLog.Write("cDiplomacyMessage::Use");
    empire->SetWantedRelation(*other, m_Relation, true);
}

void cDiplomatEnableJump::Use(Network::cClientNumber sender)
{
    FindOrderedDiplomat(m_Diplomat, sender, "cDiplomatEnableJump");
}

void cDiplomatSetMission::Use(Network::cClientNumber sender)
{
    FindOrderedDiplomat(m_Diplomat, sender, "cDiplomatSetMission");
}

void cDiplomatMissionInvention::Use(Network::cClientNumber sender)
{
    const cCommandSender from(sender);
    cEmpire* empire = FindCommanded<cEmpire>(m_Empire);
    if (empire && from.Allows(from.Leads(empire), "cDiplomatMissionInvention"))
        empire->m_DiplomatInvention = FindEmpireInventionByName(m_Invention, *empire);
}
