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
        if (m_Ships[i].m_Ship == &ship)
        {
            m_Ships[i].m_Centre = centre;
            m_Ships[i].m_Radius = radius;
            return;
        }
    if (m_ShipCount < SHIPS_HELD)
        m_Ships[m_ShipCount++] = {centre, radius, &ship};
    else
        m_AllShipsHeld = false;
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

cSolarSystemGroups::cEntry* cSolarSystemGroups::Find(const cGroup& group)
{
    const cPlace& place = group.m_RayListPlace;
    if (place.m_List == cPlace::NOT_FILED || !cGroupListTable::Exists())
        return nullptr;
    auto& lists = cGroupListTable::Get().m_Lists;
    if (static_cast<size_t>(place.m_List) >= lists.size())
        return nullptr;
    std::vector<cEntry>& entries = lists[static_cast<size_t>(place.m_List)]->m_Entries;
    if (place.m_Slot >= entries.size() || entries[place.m_Slot].m_Group != &group)
        return nullptr;
    return &entries[place.m_Slot];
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
    std::vector<cEntry>& entries = Of(group.GetSolarSystemID()).m_Entries;
    entries.push_back({.m_Group = &group});
    group.m_RayListPlace = {static_cast<int>(index), entries.size() - 1};
    Measure(group);
}

void cSolarSystemGroups::Withdraw(cGroup& group)
{
    // The place names the list, not the index: the index has changed already when the group moves.
    cEntry* entry = Find(group);
    const cPlace place = group.m_RayListPlace;
    group.m_RayListPlace = {};
    if (!entry)
        return;
    std::vector<cEntry>& entries = cGroupListTable::Get().m_Lists[static_cast<size_t>(place.m_List)]->m_Entries;
    if (place.m_Slot + 1 != entries.size())
    {
        *entry = entries.back();
        entry->m_Group->m_RayListPlace.m_Slot = place.m_Slot;
    }
    entries.pop_back();
}

void cSolarSystemGroups::IncludeShip(cGroup& group, const cShip& ship)
{
    if (cEntry* entry = Find(group))
        entry->Include(ship);
    else
        File(group);
}

void cSolarSystemGroups::Measure(cGroup& group)
{
    cEntry* entry = Find(group);
    if (!entry)
        return;
    *entry = {.m_Group = &group};
    for (const cShip* ship : group.GetMembers())
        if (ship)
            entry->Include(*ship);
}
