#include "COMMON/Factory/Products.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Velloc/Controls/VellocPopupMenu.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Space/Planet.h"
#include "game/GUI/HeroPosts.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/PlanetInfo/PlanetInfoScreen.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/Pods/Pod.h"

#include <fmt/printf.h>

// The planet's own controls: capacity and tax, their copy to every planet of the empire, the product category, the
// pages, demolishing a building and the heroes. Each change is a game command, for the player's own planet only.

namespace
{
constexpr int CAPACITY_STEP = 10;
constexpr int TAX_STEP = 10;
constexpr float CAPACITY_FULL = 100;

/// The item of the demolition menu that demolishes.
constexpr int DEMOLISH_ITEM = 2;
} // namespace

bool cPlanetInfoScreen::IsOwnPlanet() const
{
    const cPlanet* planet = GetPlanet();
    return planet && planet->GetOwner() && planet->GetOwner() == cStarmapScreen::OwnEmpire();
}

cPlanet* cPlanetInfoScreen::PressOwnPlanet(int track)
{
    if (!IsOwnPlanet())
        return nullptr;
    if (track >= 0)
        StartTrack(track, cInterfaceTrack::THERE_AND_BACK);
    return GetPlanet();
}

void cPlanetInfoScreen::OnCapacityDown()
{
    if (const cPlanet* planet = PressOwnPlanet(TRACK_BUTTON1))
        planet->SendAddCapacitySliderWanted(-CAPACITY_STEP);
}

void cPlanetInfoScreen::OnCapacityUp()
{
    if (const cPlanet* planet = PressOwnPlanet(TRACK_BUTTON1 + 1);
        planet && planet->m_CapacitySliderWanted < CAPACITY_FULL)
        planet->SendAddCapacitySliderWanted(CAPACITY_STEP);
}

void cPlanetInfoScreen::OnTaxDown()
{
    if (const cPlanet* planet = PressOwnPlanet(TRACK_BUTTON1 + 2))
        planet->SendAddTax(-TAX_STEP);
}

void cPlanetInfoScreen::OnTaxUp()
{
    if (const cPlanet* planet = PressOwnPlanet(TRACK_BUTTON1 + 3))
        planet->SendAddTax(TAX_STEP);
}

void cPlanetInfoScreen::OnAllPlanetsCapacity()
{
    const cPlanet* shown = PressOwnPlanet(TRACK_ALL_PLANETS1);
    if (!shown)
        return;
    const float value = static_cast<float>(static_cast<int>(shown->m_CapacitySliderWanted));
    for (const cPlanet& planet : AllProducts<cPlanet>())
        if (planet.GetOwner() == shown->GetOwner() && planet.IsAlive())
            planet.SendSetCapacitySliderWanted(value);
}

void cPlanetInfoScreen::OnAllPlanetsTax()
{
    const cPlanet* shown = PressOwnPlanet(TRACK_ALL_PLANETS2);
    if (!shown)
        return;
    const int value = shown->m_Tax;
    for (const cPlanet& planet : AllProducts<cPlanet>())
        if (planet.GetOwner() == shown->GetOwner() && planet.IsAlive())
            planet.SendSetTax(value);
}

void cPlanetInfoScreen::OnShowInfoPage()
{
    if (m_RequestedPage == PAGE_INFO)
        return;
    m_RequestedPage = PAGE_INFO;
    StartTrack(TRACK_INFO_BUTTON, cInterfaceTrack::FORWARD);
}

void cPlanetInfoScreen::OnShowProductionPage()
{
    if (m_RequestedPage == PAGE_PRODUCTION)
        return;
    m_RequestedPage = PAGE_PRODUCTION;
    StartTrack(TRACK_PRODUCTION_BUTTON, cInterfaceTrack::FORWARD);
}

void cPlanetInfoScreen::OnBuildingClicked(int index)
{
    const cPlanet* planet = PressOwnPlanet(-1);
    if (!planet || !m_pDestroyPopUp)
        return;
    const cPod* building = planet->GetBuildingAt(index);
    const cInvention* invention = building ? building->GetInvention() : nullptr;
    const CString name = invention ? invention->m_Name : CString();
    const tVec2<float> mouse = MouseState().m_Position;
    m_pDestroyPopUp->Open(mouse.x, mouse.y);
    m_pDestroyPopUp->Clear();
    m_pDestroyPopUp->AddItem(name, true);
    m_pDestroyPopUp->AddItem(CString(std::string(static_cast<size_t>(name.GetLength()), '-')), true);
    m_pDestroyPopUp->AddItem(fmt::sprintf("#iC_PLA_33#: $%0.f", planet->GetBuildingCost(index)));
    m_pDestroyPopUp->AddItem("#iC_PLA_39#");
    m_BuildingToDestroy = index;
}

void cPlanetInfoScreen::OnDestroyPopUpClosed()
{
    // The selection may have moved to a planet of another empire while the menu was open.
    const cPlanet* planet = IsOwnPlanet() ? GetPlanet() : nullptr;
    if (!planet || !m_pDestroyPopUp || m_pDestroyPopUp->m_Selected != DEMOLISH_ITEM)
        return;
    if (m_BuildingToDestroy >= 0 && m_BuildingToDestroy < planet->GetBuildingCount() &&
        m_BuildingToDestroy < BUILDING_SLOTS)
        planet->SendDestroyBuilding(m_BuildingToDestroy);
}

void cPlanetInfoScreen::RefreshHeroList()
{
    m_Heroes.clear();
    const cEmpire* own = cStarmapScreen::OwnEmpire();
    const int planetID = m_PlanetID;
    for (const cHero& hero : AllProducts<cHero>())
    {
        if (!hero.IsAlive() || !own || hero.GetOwner() != own || hero.m_AssignMode == HERO_POOL)
            continue;
        m_Heroes.push_back(hero.GetID());
        const cSpaceEntity* post = hero.GetAssignSpaceEntity();
        if (m_HeroIndex == -1 && post && post->GetID() == planetID)
            m_HeroIndex = static_cast<int>(m_Heroes.size()) - 1;
    }
    const int count = static_cast<int>(m_Heroes.size());
    m_HeroIndex = std::min(m_HeroIndex, count - 1);
    if (m_HeroIndex == -1 && count > 0)
        m_HeroIndex = 0;
}

void cPlanetInfoScreen::OnPreviousHero()
{
    const int count = static_cast<int>(m_Heroes.size());
    if (!PressOwnPlanet(TRACK_HERO_PREVIOUS) || count == 0)
        return;
    m_HeroIndex = m_HeroIndex <= 0 ? count - 1 : m_HeroIndex - 1;
}

void cPlanetInfoScreen::OnNextHero()
{
    const int count = static_cast<int>(m_Heroes.size());
    if (!PressOwnPlanet(TRACK_HERO_NEXT) || count == 0)
        return;
    const int from = std::max(m_HeroIndex, 0);
    m_HeroIndex = from < count - 1 ? from + 1 : 0;
}

void cPlanetInfoScreen::OnAssignHero()
{
    const cPlanet* planet = PressOwnPlanet(TRACK_HERO_ASSIGN);
    cHero* hero = GetShownHero();
    if (!planet || !hero)
        return;
    HeroPosts::Assign(*hero, planet->GetHero(), [hero, planet] { hero->SendAssignToPlanet(*planet); });
}

void cPlanetInfoScreen::OnDismissHero()
{
    const cHero* hero = IsOwnPlanet() ? GetShownHero() : nullptr;
    if (!hero || hero->m_MainHero)
        return;
    m_DismissHeroID = hero->GetID();
    cMessageScreen::Get().Show("#iC_PLA_34#", cMessageScreen::KIND_YES_NO,
                               [this](int answer) { OnDismissAnswer(answer); });
}

void cPlanetInfoScreen::OnDismissAnswer(int answer)
{
    const int heroID = std::exchange(m_DismissHeroID, 0);
    // Only a yes, while the screen is still up, and for a hero that is still the player's to dismiss; the box that
    // the program closes, or a later close of an old box, dismisses nobody.
    if (answer != cMessageScreen::RESULT_YES || !IsActive() || !IsOwnPlanet())
        return;
    RefreshHeroList();
    cHero* hero = HeroPosts::FindDismissable(m_Heroes, heroID);
    if (!hero)
        return;
    hero->SendDismiss();
    StartTrack(TRACK_HERO_DISMISSED, cInterfaceTrack::THERE_AND_BACK);
    RefreshHeroList();
}
