#include "game/Entities/Ships/SolarSystemGroups.h"

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Scene/Models/Model.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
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

size_t BlockOf(size_t slot)
{
    return slot / cSolarSystemGroups::BLOCK;
}

size_t RoundedUpTo(size_t count, size_t multiple)
{
    return (count + multiple - 1) / multiple * multiple;
}

/// The float at or above the value.
float RoundedUp(double value)
{
    const float rounded = static_cast<float>(value);
    return rounded < value ? std::nextafter(rounded, std::numeric_limits<float>::infinity()) : rounded;
}

/// Grows the reach about the centre to hold the sphere. Worked in doubles from the floats and rounded outwards, so
/// that the float reach holds the sphere whole; something not a number spreads into the reach and stays there, so that
/// a ray never passes the block over.
void GrowReach(float& reach, float x, float y, float z, const float* centre, float sphereReach)
{
    if (std::isnan(reach))
        return;
    const double offset[3] = {static_cast<double>(x) - centre[0], static_cast<double>(y) - centre[1],
                              static_cast<double>(z) - centre[2]};
    const double needed =
        std::sqrt(offset[0] * offset[0] + offset[1] * offset[1] + offset[2] * offset[2]) + sphereReach;
    if (!(needed <= reach))
        reach = RoundedUp(needed * (1 + 1e-9));
}
} // namespace

bool cSolarSystemGroups::cEntry::Include(const cShip& ship)
{
    // A model without a parent has its position for the translation of its world matrix, bit for bit; read so, a move
    // does not work the matrix out before anything needs it.
    const cModel* model = ship.GetModel();
    const tVec3<float> centre = model && !model->GetParent() ? model->GetPosition() : ship.GetWorldPosition();
    const float radius = ship.GetRadius();
    const bool grown = Grow(centre, radius);
    for (size_t i = 0; i < m_ShipCount; ++i)
        if (m_Ships.m_Ship[i] == &ship)
        {
            m_Ships.Set(i, centre, radius);
            return grown;
        }
    if (m_ShipCount < SHIPS_HELD)
    {
        m_Ships.m_Ship[m_ShipCount] = &ship;
        m_Ships.Set(m_ShipCount++, centre, radius);
    }
    else
        m_AllShipsHeld = false;
    return grown;
}

void cSolarSystemGroups::cShipSpheres::Set(size_t slot, const tVec3<float>& centre, float radius)
{
    m_X[slot] = centre.x;
    m_Y[slot] = centre.y;
    m_Z[slot] = centre.z;
    m_Radius[slot] = radius;
}

bool cSolarSystemGroups::cEntry::Grow(const tVec3<float>& centre, float radius)
{
    if (!m_HasShips)
    {
        m_Low = m_High = centre;
        m_ShipRadius = radius;
        m_HasShips = true;
        UpdateSphere();
        return true;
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
    return grown;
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

void cSolarSystemGroups::cReaches::Clear(size_t slot)
{
    m_X[slot] = m_Y[slot] = m_Z[slot] = 0;
    m_Reach[slot] = NO_SHIPS;
}

void cSolarSystemGroups::cReaches::Add()
{
    if (m_Count % BLOCK == 0)
    {
        for (std::vector<float>* column : {&m_X, &m_Y, &m_Z})
            column->resize(m_Count + BLOCK, 0);
        m_Reach.resize(m_Count + BLOCK, NO_SHIPS);
    }
    ++m_Count;
}

void cSolarSystemGroups::cReaches::MoveLastTo(size_t slot)
{
    for (std::vector<float>* column : {&m_X, &m_Y, &m_Z, &m_Reach})
        (*column)[slot] = (*column)[m_Count - 1];
}

void cSolarSystemGroups::cReaches::RemoveLast()
{
    Clear(--m_Count);
    if (m_Count % BLOCK == 0)
        for (std::vector<float>* column : {&m_X, &m_Y, &m_Z, &m_Reach})
            column->resize(m_Count);
}

void cSolarSystemGroups::cBlocks::Include(size_t block, const cReaches& reaches, size_t slot)
{
    const float reach = reaches.m_Reach[slot];
    if (reach == cReaches::NO_SHIPS)
        return;
    if (m_Reach[block] == cReaches::NO_SHIPS)
    {
        m_X[block] = reaches.m_X[slot];
        m_Y[block] = reaches.m_Y[slot];
        m_Z[block] = reaches.m_Z[slot];
        m_Reach[block] = reach;
        return;
    }
    const float centre[3] = {m_X[block], m_Y[block], m_Z[block]};
    GrowReach(m_Reach[block], reaches.m_X[slot], reaches.m_Y[slot], reaches.m_Z[slot], centre, reach);
}

void cSolarSystemGroups::cBlocks::Fit(size_t block, const cReaches& reaches)
{
    const size_t first = block * BLOCK;
    const size_t end = std::min(first + BLOCK, reaches.size());
    const auto hasShips = [&reaches](size_t slot) { return reaches.m_Reach[slot] != cReaches::NO_SHIPS; };
    double low[3] = {0, 0, 0};
    double high[3] = {0, 0, 0};
    bool any = false;
    for (size_t slot = first; slot < end; ++slot)
    {
        if (!hasShips(slot))
            continue;
        const double at[3] = {reaches.m_X[slot], reaches.m_Y[slot], reaches.m_Z[slot]};
        for (int axis = 0; axis < 3; ++axis)
        {
            // Something not a number spreads into the box, and from there into the reach.
            if (!any || !(at[axis] >= low[axis]))
                low[axis] = at[axis];
            if (!any || !(at[axis] <= high[axis]))
                high[axis] = at[axis];
        }
        any = true;
    }
    m_X[block] = any ? static_cast<float>((low[0] + high[0]) / 2) : 0;
    m_Y[block] = any ? static_cast<float>((low[1] + high[1]) / 2) : 0;
    m_Z[block] = any ? static_cast<float>((low[2] + high[2]) / 2) : 0;
    m_Reach[block] = any ? 0 : cReaches::NO_SHIPS;
    const float centre[3] = {m_X[block], m_Y[block], m_Z[block]};
    for (size_t slot = first; slot < end; ++slot)
        if (hasShips(slot))
            GrowReach(m_Reach[block], reaches.m_X[slot], reaches.m_Y[slot], reaches.m_Z[slot], centre,
                      reaches.m_Reach[slot]);
}

void cSolarSystemGroups::cBlocks::Resize(size_t slots)
{
    const size_t count = RoundedUpTo(slots, BLOCK) / BLOCK;
    // A block that goes and comes back holds nothing of before.
    for (size_t block = count; block < m_Count; ++block)
    {
        m_X[block] = m_Y[block] = m_Z[block] = 0;
        m_Reach[block] = cReaches::NO_SHIPS;
    }
    m_Count = count;
    const size_t columns = RoundedUpTo(count, 8);
    for (std::vector<float>* column : {&m_X, &m_Y, &m_Z})
        column->resize(columns, 0);
    m_Reach.resize(columns, cReaches::NO_SHIPS);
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
    m_Blocks.Include(BlockOf(slot), m_Reaches, slot);
}

namespace
{
/// Orders the entries so that each run of BLOCK of them from the first on stands close together: halves the range at a
/// block's end near its middle, along the axis on which the groups' centres lie farthest apart, and so on in each half.
/// Entries without ships go last.
void SplitIntoBlocks(std::vector<cSolarSystemGroups::cEntry>::iterator first,
                     std::vector<cSolarSystemGroups::cEntry>::iterator last)
{
    constexpr size_t BLOCK = cSolarSystemGroups::BLOCK;
    const size_t count = static_cast<size_t>(last - first);
    if (count <= BLOCK)
        return;
    float low[3] = {0, 0, 0};
    float high[3] = {0, 0, 0};
    bool any = false;
    for (auto entry = first; entry != last; ++entry)
    {
        if (!entry->m_HasShips)
            continue;
        const float at[3] = {entry->m_Centre.x, entry->m_Centre.y, entry->m_Centre.z};
        for (int axis = 0; axis < 3; ++axis)
        {
            low[axis] = any ? std::min(low[axis], at[axis]) : at[axis];
            high[axis] = any ? std::max(high[axis], at[axis]) : at[axis];
        }
        any = true;
    }
    int axis = 0;
    for (int i = 1; i < 3; ++i)
        if (high[i] - low[i] > high[axis] - low[axis])
            axis = i;
    // Something not a number has no place along the axis: it goes last, with the entries without ships.
    const auto place = [axis](const cSolarSystemGroups::cEntry& entry) {
        const float at = axis == 0 ? entry.m_Centre.x : axis == 1 ? entry.m_Centre.y : entry.m_Centre.z;
        return entry.m_HasShips && !std::isnan(at) ? at : std::numeric_limits<float>::infinity();
    };
    const auto middle = first + static_cast<std::ptrdiff_t>(RoundedUpTo(count, BLOCK) / BLOCK / 2 * BLOCK);
    std::nth_element(first, middle, last, [&place](const auto& a, const auto& b) { return place(a) < place(b); });
    SplitIntoBlocks(first, middle);
    SplitIntoBlocks(middle, last);
}
} // namespace

void cSolarSystemGroups::Arrange()
{
    SplitIntoBlocks(m_Entries.begin(), m_Entries.end());
    for (size_t slot = 0; slot < m_Entries.size(); ++slot)
    {
        m_Entries[slot].m_Group->m_RayListPlace.m_Slot = slot;
        m_Reaches.Set(slot, m_Entries[slot]);
    }
    for (size_t block = 0; block < m_Blocks.size(); ++block)
        m_Blocks.Fit(block, m_Reaches);
    m_MeasuresSinceArranged = 0;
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
    list.m_Blocks.Resize(list.m_Entries.size());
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
        list->m_Blocks.Include(BlockOf(slot), list->m_Reaches, slot);
        entries[slot].m_Group->m_RayListPlace.m_Slot = slot;
    }
    entries.pop_back();
    list->m_Reaches.RemoveLast();
    list->m_Blocks.Resize(entries.size());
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
    // What rays read of the entry changes only with its sphere.
    if (list->m_Entries[slot].Include(ship))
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
    if (++list->m_MeasuresSinceArranged >= list->m_Entries.size())
        list->Arrange();
}
