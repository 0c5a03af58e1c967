#include "COMMON/Factory/Products.h"
#include "COMMON/Math/Line3.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystemPlanets.h"
#include "tests/game/Entities/Support/SpaceWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

using Testing::cSpaceWorld;

namespace
{
/// Each list holds exactly the planets of its solar-system index, each once.
void ExpectListsHoldThePlanets(const char* when)
{
    for (int system = -1; system < 3; ++system)
    {
        std::vector<cPlanet*> walked;
        for (cPlanet& planet : AllProducts<cPlanet>())
            if (planet.GetSolarSystemID() == system)
                walked.push_back(&planet);
        std::vector<cPlanet*> listed = cSolarSystemPlanets::Of(system);
        std::ranges::sort(walked);
        std::ranges::sort(listed);
        EXPECT_EQ(listed, walked) << when << ", solar system " << system;
    }
}
} // namespace

TEST(SolarSystemPlanets, EachListHoldsThePlanetsOfItsSolarSystemAsTheyComeMoveLoadAndGo)
{
    cSpaceWorld world;
    world.AddPlanetType("Terran", 100);
    world.AddSolarSystem();
    world.AddSolarSystem();
    world.AddPlanet("A", "Terran", 0);
    cPlanet& b = world.AddPlanet("B", "Terran", 1);
    world.AddPlanet("C", "Terran", 1);
    cPlanet& d = world.AddPlanet("D", "Terran", 0);
    world.StartScenario();
    ExpectListsHoldThePlanets("at the start");

    b.SetSolarSystem(0);
    d.SetSolarSystem(-1);
    ExpectListsHoldThePlanets("after moves");

    world.SaveAndLoad();
    ExpectListsHoldThePlanets("after a load");

    ProductsNamed<cPlanet>("A").First()->DeleteSelf();
    ExpectListsHoldThePlanets("after a planet's end");

    world.EndLevel();
    ExpectListsHoldThePlanets("at the level's end");
    for (int system = -1; system < 3; ++system)
        EXPECT_TRUE(cSolarSystemPlanets::Of(system).empty()) << system;
}

TEST(SolarSystemPlanets, ARayThroughTwoPlanetsAsFarFromItsOriginMeetsTheSameOneWhateverTheOrderOfTheList)
{
    // The planets' tests read the list, in which a planet filed again comes last: two candidates of the same key go
    // in the order of the world's planets all the same.
    cSpaceWorld world;
    cSpaceWorld::WritePlanetBase("Rock", R"(    [Hull]
    {
        [Body]
        {
            ID = "crust"
            pod_type = "Armor pod"
            SubObject = "Sphere01"
            MaxHPPercent = 100
            EllipsoidSize = 100, 100, 100
        }
    }
)");
    world.AddPlanetType("Terran", 100);
    world.AddSolarSystem();
    world.AddSolarSystem();
    cPlanet& left = world.AddPlanet("Left", "Terran", 0, "Pos = 5000, 30, 0", "Rock");
    cPlanet& right = world.AddPlanet("Right", "Terran", 0, "Pos = 5000, -30, 0", "Rock");
    world.StartScenario();
    const line3 ray({0, 0, 0}, {1, 0, 0});
    ASSERT_NE(left.FindPodHitByRay(ray, nullptr, nullptr), nullptr);
    ASSERT_NE(right.FindPodHitByRay(ray, nullptr, nullptr), nullptr);

    const auto firstHit = [&ray] {
        cRayHit hit;
        EXPECT_TRUE(cBulletEntity::NewRayIntersectPlanet(hit, ray, nullptr, nullptr, 0));
        return hit.m_Entity;
    };
    const cSpaceEntity* const before = firstHit();
    const bool leftBlockedBefore = cBulletEntity::IsLineOfFireBlockedByPlanet(ray, &left, nullptr, 0);
    const bool rightBlockedBefore = cBulletEntity::IsLineOfFireBlockedByPlanet(ray, &right, nullptr, 0);
    for (cPlanet* planet : {&left, &right})
    {
        planet->SetSolarSystem(1);
        planet->SetSolarSystem(0);
        ASSERT_EQ(cSolarSystemPlanets::Of(0).back(), planet);
        EXPECT_EQ(firstHit(), before) << planet->GetStringID().c_str();
        EXPECT_EQ(cBulletEntity::IsLineOfFireBlockedByPlanet(ray, &left, nullptr, 0), leftBlockedBefore);
        EXPECT_EQ(cBulletEntity::IsLineOfFireBlockedByPlanet(ray, &right, nullptr, 0), rightBlockedBefore);
    }
}
