#include "game/Entities/Ships/SolarSystemGroups.h"

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Scene/Models/Model.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
/// The lists of the running world, by solar-system index + 1.
class cGroupListTable : public tSingleton<cGroupListTable>
{
public:
    std::vector<std::unique_ptr<cSolarSystemGroups>> m_Lists;
};

size_t ListIndexOf(int solarSystemID)
{
    return static_cast<size_t>(std::max(solarSystemID, -1) + 1);
}
} // namespace

void cSolarSystemGroups::cEntry::Include(const cShip& ship)
{
    // A model without a parent has its position for the translation of its world matrix, bit for bit; read so, a move
    // does not work the matrix out before anything needs it.
    const cModel* model = ship.GetModel();
    const tVec3<float> centre = model && !model->GetParent() ? model->GetPosition() : ship.GetWorldPosition();
    const float radius = ship.GetRadius();
    Grow(centre, radius);
    for (size_t i = 0; i < m_ShipCount; ++i)
        if (m_Ships.m_Ship[i] == &ship)
        {
            m_Ships.Set(i, centre, radius);
            return;
        }
    if (m_ShipCount < SHIPS_HELD)
    {
        m_Ships.m_Ship[m_ShipCount] = &ship;
        m_Ships.Set(m_ShipCount++, centre, radius);
    }
    else
        m_AllShipsHeld = false;
}

void cSolarSystemGroups::cShipSpheres::Set(size_t slot, const tVec3<float>& centre, float radius)
{
    m_X[slot] = centre.x;
    m_Y[slot] = centre.y;
    m_Z[slot] = centre.z;
    m_Radius[slot] = radius;
}

void cSolarSystemGroups::cEntry::Grow(const tVec3<float>& centre, float radius)
{
    if (!m_HasShips)
    {
        m_Low = m_High = centre;
        m_ShipRadius = radius;
        m_HasShips = true;
        UpdateSphere();
        return;
    }
    // Written so that a centre or radius that is not a number spreads into the box, and from there into the sphere:
    // a ray then never passes the group over.
    bool grown = false;
    const auto grow = [&grown](float& low, float& high, float value) {
        if (!(value >= low))
            low = value, grown = true;
        if (!(value <= high))
            high = value, grown = true;
    };
    grow(m_Low.x, m_High.x, centre.x);
    grow(m_Low.y, m_High.y, centre.y);
    grow(m_Low.z, m_High.z, centre.z);
    if (!(radius <= m_ShipRadius))
        m_ShipRadius = radius, grown = true;
    if (grown)
        UpdateSphere();
}

void cSolarSystemGroups::cEntry::UpdateSphere()
{
    // In doubles, and rounded outwards after, so that the float sphere holds the whole box.
    const double low[3] = {m_Low.x, m_Low.y, m_Low.z};
    const double high[3] = {m_High.x, m_High.y, m_High.z};
    double centre[3];
    double spreadSq = 0;
    for (int i = 0; i < 3; ++i)
    {
        centre[i] = static_cast<float>((low[i] + high[i]) / 2);
        const double away = std::max(centre[i] - low[i], high[i] - centre[i]);
        spreadSq += away * away;
    }
    m_Centre = {static_cast<float>(centre[0]), static_cast<float>(centre[1]), static_cast<float>(centre[2])};
    const double spread = std::sqrt(spreadSq) * (1 + 1e-6);
    m_Spread = static_cast<float>(spread * (1 + 1e-6));
    m_Reach = static_cast<float>((spread + m_ShipRadius) * (1 + 1e-6));
}

void cSolarSystemGroups::cReaches::Set(size_t slot, const cEntry& entry)
{
    m_X[slot] = entry.m_Centre.x;
    m_Y[slot] = entry.m_Centre.y;
    m_Z[slot] = entry.m_Centre.z;
    m_Reach[slot] = entry.m_HasShips ? entry.m_Reach : NO_SHIPS;
}

void cSolarSystemGroups::cReaches::Add()
{
    for (std::vector<float>* column : {&m_X, &m_Y, &m_Z})
        column->push_back(0);
    m_Reach.push_back(NO_SHIPS);
}

void cSolarSystemGroups::cReaches::MoveLastTo(size_t slot)
{
    for (std::vector<float>* column : {&m_X, &m_Y, &m_Z, &m_Reach})
        (*column)[slot] = column->back();
}

void cSolarSystemGroups::cReaches::RemoveLast()
{
    for (std::vector<float>* column : {&m_X, &m_Y, &m_Z, &m_Reach})
        column->pop_back();
}

cSolarSystemGroups& cSolarSystemGroups::Of(int solarSystemID)
{
    auto& lists = cGroupListTable::Get().m_Lists;
    const size_t index = ListIndexOf(solarSystemID);
    while (lists.size() <= index)
        lists.push_back(std::make_unique<cSolarSystemGroups>());
    return *lists[index];
}

void cSolarSystemGroups::ClearAll()
{
    cGroupListTable::Destroy();
}

cSolarSystemGroups* cSolarSystemGroups::ListOf(const cGroup& group)
{
    const cPlace& place = group.m_RayListPlace;
    if (place.m_List == cPlace::NOT_FILED || !cGroupListTable::Exists())
        return nullptr;
    auto& lists = cGroupListTable::Get().m_Lists;
    if (static_cast<size_t>(place.m_List) >= lists.size())
        return nullptr;
    cSolarSystemGroups& list = *lists[static_cast<size_t>(place.m_List)];
    if (place.m_Slot >= list.m_Entries.size() || list.m_Entries[place.m_Slot].m_Group != &group)
        return nullptr;
    return &list;
}

cSolarSystemGroups::cEntry* cSolarSystemGroups::Find(const cGroup& group)
{
    cSolarSystemGroups* list = ListOf(group);
    return list ? &list->m_Entries[group.m_RayListPlace.m_Slot] : nullptr;
}

void cSolarSystemGroups::Publish(size_t slot)
{
    m_Reaches.Set(slot, m_Entries[slot]);
}

void cSolarSystemGroups::File(cGroup& group)
{
    const size_t index = ListIndexOf(group.GetSolarSystemID());
    if (Find(group) && static_cast<size_t>(group.m_RayListPlace.m_List) == index)
    {
        Measure(group);
        return;
    }
    Withdraw(group);
    cSolarSystemGroups& list = Of(group.GetSolarSystemID());
    list.m_Entries.push_back({.m_Group = &group});
    list.m_Reaches.Add();
    group.m_RayListPlace = {static_cast<int>(index), list.m_Entries.size() - 1};
    Measure(group);
}

void cSolarSystemGroups::Withdraw(cGroup& group)
{
    // The place names the list, not the index: the index has changed already when the group moves.
    cSolarSystemGroups* list = ListOf(group);
    const size_t slot = group.m_RayListPlace.m_Slot;
    group.m_RayListPlace = {};
    if (!list)
        return;
    std::vector<cEntry>& entries = list->m_Entries;
    if (slot + 1 != entries.size())
    {
        entries[slot] = entries.back();
        list->m_Reaches.MoveLastTo(slot);
        entries[slot].m_Group->m_RayListPlace.m_Slot = slot;
    }
    entries.pop_back();
    list->m_Reaches.RemoveLast();
}

void cSolarSystemGroups::IncludeShip(cGroup& group, const cShip& ship)
{
    cSolarSystemGroups* list = ListOf(group);
    if (!list)
    {
        File(group);
        return;
    }
    const size_t slot = group.m_RayListPlace.m_Slot;
    list->m_Entries[slot].Include(ship);
    list->Publish(slot);
}

void cSolarSystemGroups::Measure(cGroup& group)
{
    cSolarSystemGroups* list = ListOf(group);
    if (!list)
        return;
    const size_t slot = group.m_RayListPlace.m_Slot;
    cEntry& entry = list->m_Entries[slot];
    entry = {.m_Group = &group};
    for (const cShip* ship : group.GetMembers())
        if (ship)
            entry.Include(*ship);
    list->Publish(slot);
}
