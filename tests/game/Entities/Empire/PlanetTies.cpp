#include "COMMON/Factory/Products.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/GameLogic/Messages.h"
#include "game/Pods/Pod.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/game/Entities/Empire/Support/EmpireWorld.h"

#include <gmock/gmock.h>

namespace
{
/// An empire with a planet, as the slow tick and the heroes meet them.
class PlanetTieTest : public testing::Test
{
protected:
    PlanetTieTest()
    {
        m_World.AddRace("HUMAN");
        m_World.AddEmpire("none", EMPIRE_STATE_NONE);
        m_Empire = &m_World.AddEmpire("red", EMPIRE_STATE_COMPUTER, 100);
        m_World.GetWorld().SetOwnEmpire(m_Empire);
        m_Planet.reset(new cPlanet);
        m_Planet->AssignNewID();
        m_Planet->SetStringID("Haven");
        m_Planet->SetOwner(m_Empire);
    }

    cInvention& MakeBuildingInvention(float upkeep)
    {
        m_Inventions.emplace_back(new cInvention);
        cInvention& invention = *m_Inventions.back();
        invention.AssignNewID();
        invention.SetOwner(m_Empire);
        invention.m_UpkeepCost = upkeep;
        return invention;
    }

    cEmpireWorld m_World;
    cEmpire* m_Empire = nullptr;
    std::vector<tProductPtr<cInvention>> m_Inventions; ///< Outlive the planet, whose buildings name them.
    tProductPtr<cPlanet> m_Planet;
};
} // namespace

TEST_F(PlanetTieTest, AHeroGovernsAPlanetOfItsEmpireAndIsWarnedOfAForeignOne)
{
    const cLogCapture warnings(WarningLog);
    tProductPtr<cHero> hero(new cHero);
    hero->AssignNewID();
    hero->SetStringID("Ada");
    hero->SetOwner(m_Empire);
    hero->AssignToPlanet(*m_Planet, true);
    EXPECT_EQ(hero->m_AssignMode, HERO_PLANET);
    EXPECT_EQ(m_Planet->GetHero(), hero.get());
    EXPECT_TRUE(warnings.GetLines().empty());

    cPlanet foreign;
    foreign.AssignNewID();
    foreign.SetStringID("Far");
    hero->AssignToPlanet(foreign, true);
    EXPECT_EQ(m_Planet->GetHero(), nullptr);
    EXPECT_EQ(foreign.GetHero(), hero.get());
    EXPECT_THAT(warnings.GetLines(), testing::Contains(testing::HasSubstr("is assigned to an foreign planet 'far'")));
    hero.reset();
    EXPECT_EQ(foreign.GetHero(), nullptr) << "a dismissed hero leaves its post";
}

TEST_F(PlanetTieTest, ABuildingThatTheTreasuryCannotPayStopsWhileACheaperOneWorks)
{
    m_Planet->AddBuilding(&MakeBuildingInvention(150));
    m_Planet->AddBuilding(&MakeBuildingInvention(40));
    ASSERT_EQ(m_Planet->GetBuildingCount(), 2);
    m_Empire->RareRefresh();
    EXPECT_TRUE(m_Planet->GetBuildingAt(0)->m_NoMoneyForUpkeep);
    EXPECT_FALSE(m_Planet->GetBuildingAt(1)->m_NoMoneyForUpkeep);
    EXPECT_EQ(m_Empire->m_Money, 60);
    EXPECT_EQ(m_Empire->m_UpKeepPercentage, 99);
    EXPECT_EQ(m_Empire->m_NeededUpkeepPlanet, 190);
    EXPECT_FALSE(m_Empire->m_NoOwnForces) << "a planet is a force";
}

TEST_F(PlanetTieTest, AnEmpireWithAColonisingGroupIsNotDefeatedWithoutPlanets)
{
    m_Planet->SetOwner(cEmpire::GetOwnerlessEmpire());
    cBaseShip design;
    design.m_MaxHP = 10;
    tProductPtr<cShip> ship(new cShip);
    ship->AssignNewID();
    ship->InitFromBase(design);
    ship->SetOwner(m_Empire);
    // The group ends with its last ship, at the defeat below.
    auto* group = new cGroup;
    group->AssignNewID();
    group->SetOwner(m_Empire);
    group->AddShip(ship.release());
    group->m_Colonization = true;
    m_Empire->RareRefresh();
    EXPECT_FALSE(m_Empire->m_NoOwnForces);

    group->m_Colonization = false;
    m_Empire->RareRefresh();
    EXPECT_TRUE(m_Empire->m_NoOwnForces);
    EXPECT_EQ(AllProducts<cShip>().First(), nullptr) << "a defeated empire's ships vanish";
    EXPECT_EQ(AllProducts<cGroup>().First(), nullptr);
}
