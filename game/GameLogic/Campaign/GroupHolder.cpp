#include "game/GameLogic/Campaign/GroupHolder.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/EntityAssistantClasses/GroupController/FormationTable.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/Campaign/CreateFromType.h"
#include "game/GameLogic/Campaign/RecordBytes.h"
#include "game/GameLogic/World.h"

using namespace CampaignBytes;

namespace
{
constexpr const char* GROUP_TYPE = "Group";
/// The channel of the draws that give a slot's group a free identifier.
constexpr int IDENTIFIER_CHANNEL = 13;
constexpr int LARGEST_IDENTIFIER_SUFFIX = 999;

/// Whether the type definition can be had and makes ships; else the group is warned of, once and not once a ship.
bool HasShipType(const CString& typeName, const CString& groupID)
{
    CString fault;
    try
    {
        const int classID = GetBaseByName(typeName).GetClassID();
        if (cProductHolder::Get().IsWithinClass(classID, cShip::StaticClassID()))
            return true;
        fault = "the type '" + typeName + "' makes no ships";
    }
    catch (const cException& error)
    {
        fault = error.GetText();
    }
    WarningLog.Write("Warning at line: %d\nIn file: %s\n\n\n%s", __LINE__, "GameLogic\\GameDataHolder",
                     CStringFormat("The group '%s' is not rebuilt: %s", groupID, fault));
    return false;
}

int SolarSystemIDOf(const cSolarSystem* system)
{
    return system ? system->GetSolarSystemID() : -1;
}
} // namespace

cGameDataHolder::cGroupHolder::cGroupHolder(const cGroup& group)
    : m_StringID(group.GetStringID()),
      m_Name(group.m_Name),
      m_Title(group.GetClassAndName()),
      m_Position(group.GetPosition()),
      m_ShipCount(group.GetShipCount()),
      m_XP(group.m_XP),
      m_Rank(group.m_Rank),
      m_MineBase(group.m_MineBase),
      m_Deployed(group.m_Deployed)
{
    const cShip* first = group.GetFirstShip();
    if (first && first->GetBase())
        m_ShipType = first->GetBase()->GetName();
    if (const cEmpire* owner = group.GetOwner())
        m_OwnerStringID = owner->GetStringID();
    if (const cFormation* formation = group.GetController().GetFormation())
        m_Formation = formation->m_Key;
    if (m_MineBase && m_ShipCount > 0 && m_Deployed)
    {
        const cSpaceEntity* near = first->GetDeployedNear();
        if (near)
            m_MineID = near->GetStringID();
        if (const auto* asteroid = KindCast<const cMineableAsteroid>(near))
            m_MineCapacity = asteroid->m_Capacity;
    }
}

CString cGameDataHolder::cGroupHolder::GetShipTypeName() const
{
    std::string name = m_ShipType.Str();
    // Names in data may use either slash.
    while (true)
    {
        const size_t slash = name.find_first_of("/\\");
        if (slash == std::string::npos)
            break;
        name.erase(0, slash + 1);
    }
    if (const size_t dot = name.find('.'); dot != std::string::npos)
        name.erase(dot);
    return CString(name);
}

void cGameDataHolder::cGroupHolder::AddShips(cGroup& group, const tVec3<float>& around, cEmpire* owner,
                                             int solarSystemID, bool start,
                                             const std::function<CString(int)>& idOf) const
{
    const CString typeName = GetShipTypeName();
    const cFormation& formation = cFormationTable::Get().GetAt(0);
    for (int index = 0; index < m_ShipCount; ++index)
    {
        cShip* ship = CreateFromType<cShip>(typeName);
        ship->SetOwner(owner);
        ship->SetStringID(idOf(index));
        ship->m_Name = m_Name;
        ship->SetPosition(around + formation.GetShipOffset(index, *ship));
        ship->SetSolarSystem(solarSystemID);
        if (start)
        {
            ship->StartScenario();
            ship->RestoreHP();
        }
        group.AddShip(ship);
    }
}

cGroup* cGameDataHolder::cGroupHolder::CreateAtLevelStart(cSolarSystem& system, const tVec3<float>& position)
{
    if (!HasShipType(GetShipTypeName(), m_StringID))
        return nullptr;
    cGroup* group = FindProductByStringID<cGroup>(m_StringID);
    if (!group)
        group = CreateFromType<cGroup>(GROUP_TYPE);
    cEmpire* own = cWorld::Get().GetOwnEmpire();
    group->SetOwner(own);
    group->SetStringID(m_StringID);
    group->m_Name = m_Name;
    group->SetPosition(position);
    group->SetSolarSystem(system.GetSolarSystemID());
    // The rank sets the experience of its lowest step; the experience then gives the exact value.
    group->SetRank(m_Rank);
    group->SetXP(m_XP);
    group->GetController().SetFormation(m_Formation);

    const CString shipID = "s_" + m_StringID;
    AddShips(*group, position, own, system.GetSolarSystemID(), false, [&](int) { return shipID; });
    if (m_Deployed)
        group->DeployHere();
    return group;
}

cGroup* cGameDataHolder::cGroupHolder::CreateGroup(cSolarSystem* system, bool start)
{
    cEmpire* owner = ProductsNamed<cEmpire>(m_OwnerStringID).First();
    if (!owner)
        return nullptr;
    // A group in no solar system could be neither seen nor reached: the slot keeps the record for a later restore.
    if (!system)
    {
        ScriptRunLog.Write("The group %s is not built: there is no such solar system", m_StringID);
        return nullptr;
    }
    if (!HasShipType(GetShipTypeName(), m_StringID))
        return nullptr;

    CString id = m_StringID;
    while (ProductsNamed<cGroup>(id).First())
    {
        MultiLog.Write("eBrellomontScript --- cGameDataHolder::cGroupHolder::CreateGroup");
        const int suffix = Random(IDENTIFIER_CHANNEL, 0, LARGEST_IDENTIFIER_SUFFIX);
        id = CStringFormat("%s%i", m_StringID, suffix);
        ScriptRunLog.Write("Mar van %s Group! Generaltam neki masik ID-t: %s", m_StringID, id);
    }
    m_StringID = id;

    cGroup* group = CreateFromType<cGroup>(GROUP_TYPE);
    group->SetOwner(owner);
    group->SetStringID(m_StringID);
    group->m_Name = m_Name;
    group->SetPosition(m_Position);
    group->SetSolarSystem(SolarSystemIDOf(system));
    group->SetRank(m_Rank);
    group->SetXP(m_XP);
    group->GetController().SetFormation(m_Formation);
    ScriptRunLog.Write("Loaded group : %s %s", m_StringID, m_Name);

    AddShips(*group, m_Position, owner, SolarSystemIDOf(system), start,
             [&](int index) { return CStringFormat("s%i_%s", index, m_StringID); });
    if (start)
    {
        group->StartScenario();
        group->RestoreHP();
    }
    if (m_MineBase)
        DeployMineBase(*group);
    else if (m_Deployed)
        group->DeployHere();
    return group;
}

void cGameDataHolder::cGroupHolder::DeployMineBase(cGroup& group) const
{
    cMineableAsteroid* asteroid = ProductsNamed<cMineableAsteroid>(m_MineID).First();
    if (!asteroid)
    {
        ScriptRunLog.Write("Nincs Banyaszhato asteroida!! %s", m_MineID);
        return;
    }
    asteroid->m_Capacity = m_MineCapacity;
    group.GetController().ExecuteEntityCommand(cGroupController::MINING_STATION_DEPLOY, asteroid);
}

void cGameDataHolder::cGroupHolder::Save(cByteWriter& writer) const
{
    WriteFlag(writer, m_Selected);
    writer.WriteZString(m_StringID);
    writer.WriteZString(m_Name);
    writer.WriteZString(m_Title);
    writer.WriteZString(m_ShipType);
    writer.WriteZString(m_OwnerStringID);
    writer.Write(m_Position);
    writer.WriteZString(m_Formation);
    writer.Write<int32_t>(m_ShipCount);
    writer.Write(m_XP);
    writer.Write<int32_t>(m_Rank);
    WriteFlag(writer, m_MineBase);
    writer.WriteZString(m_MineID);
    writer.Write(m_MineCapacity);
    // The title stands twice: older programs read only one of the two places.
    writer.WriteZString(m_Title);
    WriteFlag(writer, m_Deployed);
}

void cGameDataHolder::cGroupHolder::Load(cByteReader& reader, int version)
{
    constexpr int EARLY_TITLE_VERSION = 26;
    constexpr int LATE_TITLE_VERSION = 12;
    constexpr int DEPLOYED_VERSION = 13;

    m_Selected = ReadFlag(reader);
    m_StringID = reader.ReadZString();
    m_Name = reader.ReadZString();
    if (version >= EARLY_TITLE_VERSION)
        m_Title = reader.ReadZString();
    m_ShipType = reader.ReadZString();
    m_OwnerStringID = reader.ReadZString();
    m_Position = reader.Read<tVec3<float>>();
    m_Formation = reader.ReadZString();
    m_ShipCount = reader.Read<int32_t>();
    m_XP = reader.Read<float>();
    m_Rank = reader.Read<int32_t>();
    m_MineBase = ReadFlag(reader);
    m_MineID = reader.ReadZString();
    m_MineCapacity = reader.Read<float>();
    m_Title = version >= LATE_TITLE_VERSION ? reader.ReadZString() : CString();
    m_Deployed = version >= DEPLOYED_VERSION ? ReadFlag(reader) : true;
    // A group holds at most a handful of ships; a count beyond any group's would build thousands of them.
    if (m_ShipCount < 0 || m_ShipCount > cGroup::ASSERT_SHIPS)
        reader.Fail(CStringFormat("The carried group '%s' holds %d ships", m_StringID, m_ShipCount));
}
