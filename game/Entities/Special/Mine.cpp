#include "game/Entities/Special/Mine.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Special/KindKeys.h"
#include "game/Entities/Special/SpecialActs.h"

#include <vector>

void cBaseMine::ReadParameters(const cIASection& section)
{
    cBaseDrone::ReadParameters(section);
    ReadKindKey(section, "Damage", m_Damage);
    ReadKindKey(section, "MinRadius", m_MinRadius);
    ReadKindKey(section, "MaxRadius", m_MaxRadius);
    ReadKindKey(section, "SelfDestruct", m_SelfDestruct);
}

void cMine::RegisterMembers(cMemberTable& members) const
{
    cDrone::RegisterMembers(members);
    members.AddMember("ExplodeCounter", &cMine::m_ExplodeCounter);
}

void cMine::StartScenario()
{
    cDrone::StartScenario();
    GameTimerServer().Add(MakeCallback<&cMine::MineRefresh>(this), CHANNEL_GAME_2S);
}

void cMine::Save(cByteWriter& writer) const
{
    cDrone::Save(writer);
    writer.Write<uint8_t>(
        GameTimerServer().IsRegistered(MakeCallback<&cMine::MineRefresh>(const_cast<cMine*>(this))) ? 1 : 0);
}

void cMine::Load(cByteReader& reader)
{
    cDrone::Load(reader);
    if (reader.Read<uint8_t>() != 0)
        GameTimerServer().Add(MakeCallback<&cMine::MineRefresh>(this), CHANNEL_GAME_2S);
}

uint32_t cMine::MineRefresh()
{
    if (m_ExplodeCounter >= 0 || m_State != STATE_WORKING)
        return 0;
    PROFILE_SCOPE("Entity", "Mine_MineRefresh");
    if (m_MoveMode != MOVE_MODE_IDLE || !m_Owner)
        return 0;
    const float triggerSq = MineType().m_MinRadius * MineType().m_MinRadius;
    const tVec3<float> here = GetPosition();
    const int solarSystem = GetSolarSystemID();
    // Every mine looks at every ship every two seconds: the tests that rule most ships out come first.
    for (const cShip& ship : AllProducts<cShip>())
        if (ship.GetSolarSystemID() == solarSystem && DistanceSq(ship.GetPosition(), here) < triggerSq &&
            ship.IsAlive() && ship.GetOwner() && ship.GetOwner()->GetRelation(*m_Owner) == RELATION_WAR &&
            !ship.IsMineDeployer() && !ship.IsProbe())
        {
            Death();
            break;
        }
    return 0;
}

void cMine::Death()
{
    cDrone::Death();
    Explode();
}

void cMine::Explode()
{
    cSpecialActs::Count(cSpecialActs::MINE_EXPLODED);
    const cBaseMine& type = MineType();
    const tVec3<float> here = GetPosition();
    const int solarSystem = GetSolarSystemID();
    // The ships are taken first: a ship that dies may end its group and more with it.
    std::vector<int> victims;
    for (const cShip& ship : AllProducts<cShip>())
        if (ship.IsAlive() && ship.GetSolarSystemID() == solarSystem &&
            Distance(ship.GetPosition(), here) < type.m_MaxRadius)
            victims.push_back(ship.GetID());
    for (const int id : victims)
    {
        cShip* ship = FindProductByID<cShip>(id);
        if (!ship || !ship->IsAlive() || ship->IsMineDeployer() || ship->IsProbe())
            continue;
        const float distance = Distance(ship->GetPosition(), here);
        const float factor = 1 + (ship->GetOwner() ? ship->GetOwner()->GetModifier(MODIFIER_MINE_DAMAGE) : 0) / 100;
        float damage = factor * type.m_Damage;
        if (distance > type.m_MinRadius)
            damage = factor * type.m_Damage * (type.m_MaxRadius - distance) / (type.m_MaxRadius - type.m_MinRadius);
        const int groupID = ship->GetGroup() ? ship->GetGroup()->GetID() : NO_ENTITY_ID;
        ship->DamageHP1(damage, nullptr);
        if (cGroup* group = FindProductByID<cGroup>(groupID))
        {
            group->MarkInBattle();
            group->NotifyShipAttack();
        }
    }
}
