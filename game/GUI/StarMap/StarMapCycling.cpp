#include "COMMON/Factory/Products.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/StarMap/StarMapView.h"

#include <algorithm>
#include <vector>

// The keys that step through the player's squads and through the planets: each press builds its list anew, finds
// the selection in it and selects the neighbour, switching to its solar system and pointing the camera at it.

namespace
{
/// Solar system by solar system in the holder's order, and within one by distance from its sun.
template <class T> void BuildCycleList(tArray<T*>& list, bool ownOnly, bool realOnly)
{
    list.RemoveAll();
    const cEmpire* own = StarmapView::OwnEmpire();
    std::vector<T*> gathered;
    for (cSolarSystem& system : AllProducts<cSolarSystem>())
    {
        if (!system.IsAlive() || (realOnly && !system.m_Real))
            continue;
        const auto seen = own ? static_cast<size_t>(own->m_EmpireID) : system.m_EmpireCanSeeArray.size();
        if (!ownOnly && (seen >= system.m_EmpireCanSeeArray.size() || !system.m_EmpireCanSeeArray[seen]))
            continue;
        gathered.clear();
        for (T& entity : AllProducts<T>())
            if (entity.IsAlive() && entity.GetSolarSystem() == &system && (!ownOnly || entity.GetOwner() == own))
                gathered.push_back(&entity);
        const cSpaceEntity* sun = system.GetSun();
        const tVec3<float> centre = sun ? sun->GetPosition() : tVec3<float>{0, 0, 0};
        std::ranges::sort(gathered, [&centre](const T* a, const T* b) {
            return (a->GetPosition() - centre).Length() < (b->GetPosition() - centre).Length();
        });
        for (T* entity : gathered)
            list.Add(entity);
    }
}

template <class T> T* Next(const tArray<T*>& list, int index)
{
    return list[index + 1 < list.GetCount() ? index + 1 : 0];
}

template <class T> T* Previous(const tArray<T*>& list, int index)
{
    return list[index < 1 ? list.GetCount() - 1 : index - 1];
}

bool IsGuardedBy(std::initializer_list<const char*> screens)
{
    return std::ranges::any_of(screens, [](const char* name) { return cStarmapScreen::IsScreenActive(name); });
}
} // namespace

void cStarmapScreen::BuildSquadCycleList(bool ownOnly)
{
    BuildCycleList(m_CycleSquads, ownOnly, true);
}

void cStarmapScreen::BuildPlanetCycleList(bool ownOnly)
{
    BuildCycleList(m_CyclePlanets, ownOnly, false);
}

cGroup* cStarmapScreen::GetNextCycleSquad(int index) const
{
    return Next(m_CycleSquads, index);
}

cGroup* cStarmapScreen::GetPreviousCycleSquad(int index) const
{
    return Previous(m_CycleSquads, index);
}

cPlanet* cStarmapScreen::GetNextCyclePlanet(int index) const
{
    return Next(m_CyclePlanets, index);
}

cPlanet* cStarmapScreen::GetPreviousCyclePlanet(int index) const
{
    return Previous(m_CyclePlanets, index);
}

void cStarmapScreen::ShowCycleEntry(cSpaceEntity& entity)
{
    const cWorld* world = cWorld::GetIfExists();
    if (world && entity.GetSolarSystemID() != world->m_ActSolarSystemID)
        SwitchToSolarSystem(static_cast<uint32_t>(entity.GetSolarSystemID()));
}

void cStarmapScreen::CycleSquads(bool forwards)
{
    if (IsGuardedBy({"PlanetInfo", "Research", "EmpireInfo"}))
        return;
    BuildSquadCycleList(true);
    auto* current = KindCast<cGroup>(GetSelected(0));
    if (current && current->GetOwner() != StarmapView::OwnEmpire())
        current = nullptr;
    if (!current)
    {
        // From the far end of the list for "next", the near end for "previous", past groups between systems.
        const int count = m_CycleSquads.GetCount();
        for (int i = 0; i < count; ++i)
        {
            cGroup* group = m_CycleSquads[forwards ? count - 1 - i : i];
            if (group->FindJumpNodeFor())
                continue;
            ShowCycleEntry(*group);
            SelectEntity(group, false);
            FocusCameraOnEntity(group, false);
            if (m_FollowMode > 0)
                SetFollowedEntity(nullptr);
            return;
        }
        return;
    }
    for (int i = 0; i < m_CycleSquads.GetCount(); ++i)
        if (m_CycleSquads[i] == current && !current->FindJumpNodeFor())
        {
            cGroup* target = forwards ? GetNextCycleSquad(i) : GetPreviousCycleSquad(i);
            ShowCycleEntry(*target);
            FocusCameraOnEntity(target, false);
            if (m_FollowMode > 0)
                SetFollowedEntity(nullptr);
            SelectEntity(target, false);
            return;
        }
}

void cStarmapScreen::CyclePlanets(bool forwards, bool ownOnly)
{
    if (IsGuardedBy({"SquadInfo", "Research", "EmpireInfo"}))
        return;
    BuildPlanetCycleList(ownOnly);
    auto* current = KindCast<cPlanet>(GetSelected(0));
    if (current && ownOnly && current->GetOwner() != StarmapView::OwnEmpire())
        current = nullptr;
    cPlanet* target = nullptr;
    if (!current && !m_CyclePlanets.IsEmpty())
        target = forwards ? m_CyclePlanets[m_CyclePlanets.GetCount() - 1] : m_CyclePlanets[0];
    else if (current)
        if (const int i = m_CyclePlanets.Find(current); i >= 0)
            target = forwards ? GetNextCyclePlanet(i) : GetPreviousCyclePlanet(i);
    if (!target)
        return;
    ShowCycleEntry(*target);
    // Over the planet screen the planet stands beside its panel.
    FocusCameraOnEntity(target, IsScreenActive("PlanetInfo"));
    SelectEntity(target, false);
    if (m_FollowMode > 0)
        SetFollowedEntity(nullptr);
}

void cStarmapScreen::OnNextSquad()
{
    CycleSquads(true);
}

void cStarmapScreen::OnPreviousSquad()
{
    CycleSquads(false);
}

void cStarmapScreen::OnNextPlanet()
{
    CyclePlanets(true, false);
}

void cStarmapScreen::OnPreviousPlanet()
{
    CyclePlanets(false, false);
}

void cStarmapScreen::OnNextOwnPlanet()
{
    CyclePlanets(true, true);
}

void cStarmapScreen::OnPreviousOwnPlanet()
{
    CyclePlanets(false, true);
}
