#include "COMMON/GameEngine/TimerChannels.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Models/Model.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/ShipStage.h"
#include "tests/game/Pods/Support/PodStage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Testing;

namespace
{
/// A plain warship with one hull pod round the "Body" node of the stage's hull model.
std::string HulkType()
{
    return cShipStage::ShipType(2, {{"Model", ""}}) +
           "    [Hull]\n    {\n        [Body]\n        {\n            ID = \"hull\"\n"
           "            pod_type = \"Hull pod\"\n            SubObject = \"Body\"\n            MaxHPPercent = 100\n"
           "            EllipsoidSize = 8, 6, 4\n        }\n    }\n";
}

/// Does its work once, from within a refresh of the game's timers, where every callback of a moment shares its time.
struct cInsideRefresh : cRoot
{
    explicit cInsideRefresh(std::function<void()> work) : m_Work(std::move(work)) {}

    uint32_t Run(int /*id*/)
    {
        if (m_Work)
            std::exchange(m_Work, nullptr)();
        return TIMER_KEEP;
    }

    std::function<void()> m_Work;
};

TEST(RayHits, AGroupThatMovesIntoALineOfFireWithinAMomentIsMetThere)
{
    cSandbox sandbox;
    cShipStage::WriteType("Hulk", HulkType());
    cShipStage stage;
    cGroup& shooters = stage.MakeFleet("Hulk", stage.Red(), 1);
    cGroup& targets = stage.MakeFleet("Hulk", stage.Blue(), 1);
    cGroup& blockers = stage.MakeFleet("Hulk", stage.Blue(), 2);
    for (const auto& [group, place] :
         {std::pair{&shooters, tVec3<float>(0, 0, 0)}, std::pair{&targets, tVec3<float>(1000, 0, 0)},
          std::pair{&blockers, tVec3<float>(400, 600, 0)}})
        for (size_t k = 0; k < group->GetMembers().size(); ++k)
        {
            cShip& ship = *group->GetMembers()[k];
            ship.SetModel(MakeHullModel());
            ship.SetPosition(place + tVec3<float>(100.0f * static_cast<float>(k), 0, 0));
        }
    stage.StartScenario();
    stage.Advance(1);

    cShip& shooter = *shooters.GetMembers().front();
    cShip& target = *targets.GetMembers().front();
    cShip& blocker = *blockers.GetMembers().front();
    std::vector<cSpaceEntity*> met;
    cInsideRefresh probe([&] {
        // Along the line to where the blocker will stand, whose group is far off it until then.
        const tVec3<float> place(450, 0, 0);
        const tVec3<float> ray = place + (blocker.GetWorldPosition() - blockers.GetWorldPosition());
        const auto firstMet = [&] {
            cRayHit hit;
            cBulletEntity::NewRayIntersect(hit, line3({0, 0, 0}, ray.Normalized()), &target, &shooter, 0);
            return hit.m_Entity;
        };
        met.push_back(firstMet());
        blockers.PlaceAt(place);
        met.push_back(firstMet());
    });
    GameTimerServer().Add(MakeCallback<&cInsideRefresh::Run>(&probe), CHANNEL_GAME_10HZ);
    stage.Advance(0.2);

    ASSERT_EQ(met.size(), 2u);
    EXPECT_EQ(met[0], nullptr);
    EXPECT_EQ(met[1], &blocker);
    GameTimerServer().RemoveAll(&probe);
}

TEST(RayHits, ALineOfFireIsBlockedExactlyWhenTheFirstHitIsAnotherThanTheTarget)
{
    cSandbox sandbox;
    cShipStage::WriteType("Hulk", HulkType());
    cShipStage stage;
    std::vector<cShip*> ships;
    for (const tVec3<float>& place : {tVec3<float>(0, 0, 0), tVec3<float>(1000, 0, 0), tVec3<float>(500, 0, 0),
                                      tVec3<float>(1500, 0, 0), tVec3<float>(0, 800, 0)})
    {
        cGroup& group = stage.MakeFleet("Hulk", ships.empty() ? stage.Red() : stage.Blue(), 1);
        cShip& ship = *group.GetMembers().front();
        ship.SetModel(MakeHullModel());
        ship.SetPosition(place);
        ships.push_back(&ship);
    }
    stage.StartScenario();
    cShip& shooter = *ships[0];
    const auto toward = [&](const cShip& ship) { return ship.GetWorldPosition().Normalized(); };
    struct cCase
    {
        cShip* m_Target;
        tVec3<float> m_Direction;
        bool m_Blocked;
    };
    // Along x the ships stand at 500, 1000 and 1500: the nearest that the line meets comes first. Along y the target
    // stands alone.
    const cCase cases[] = {
        {ships[1], toward(*ships[2]), true},   {ships[2], toward(*ships[2]), false},
        {ships[3], toward(*ships[3]), true},   {ships[1], {0, 0, 1}, false},
        {ships[2], -toward(*ships[2]), false}, {ships[4], toward(*ships[4]), false},
    };
    for (const cCase& c : cases)
    {
        const line3 ray({0, 0, 0}, c.m_Direction);
        cRayHit hit;
        const bool met = cBulletEntity::NewRayIntersect(hit, ray, c.m_Target, &shooter, 0);
        EXPECT_EQ(met && hit.m_Entity != c.m_Target, c.m_Blocked) << c.m_Target->GetWorldPosition().x;
        EXPECT_EQ(cBulletEntity::IsLineOfFireBlocked(ray, c.m_Target, &shooter, 0), c.m_Blocked)
            << c.m_Target->GetWorldPosition().x;
        // No planet stands anywhere here.
        EXPECT_FALSE(cBulletEntity::IsLineOfFireBlockedByPlanet(ray, c.m_Target, &shooter, 0));
    }
}

/// In solar system 0: the shooter's group at the origin, the target's group of two ships, the target at (1000, 0, 0)
/// and its wingman at (500, 800, 0), and a bystander's group at (500, -800, 0).
struct cThreeGroups
{
    cThreeGroups()
    {
        cShipStage::WriteType("Hulk", HulkType());
        const int sizes[] = {1, 2, 1};
        const tVec3<float> places[] = {{0, 0, 0}, {1000, 0, 0}, {500, 800, 0}, {500, -800, 0}};
        const tVec3<float>* place = places;
        for (int size : sizes)
        {
            cGroup& group = stage.MakeFleet("Hulk", groups.empty() ? stage.Red() : stage.Blue(), size);
            for (cShip* ship : group.GetMembers())
            {
                ship->SetModel(MakeHullModel());
                ship->SetPosition(*place++);
            }
            groups.push_back(&group);
        }
        stage.StartScenario();
        stage.Advance(1);
    }

    cShip& Shooter() const { return *groups[0]->GetMembers()[0]; }
    cShip& Target() const { return *groups[1]->GetMembers()[0]; }
    cShip& Wingman() const { return *groups[1]->GetMembers()[1]; }
    cShip& Bystander() const { return *groups[2]->GetMembers()[0]; }

    /// Half-way from the origin to the target, where the formation has put it.
    tVec3<float> OnTheLine() const { return Target().GetWorldPosition() * 0.5f; }

    /// The first entity met by a ray from the origin towards the target, and whether the line of fire is blocked.
    std::pair<cSpaceEntity*, bool> FireAtTarget(int solarSystemID = 0) const
    {
        const line3 ray({0, 0, 0}, Target().GetWorldPosition().Normalized());
        cRayHit hit;
        cBulletEntity::NewRayIntersect(hit, ray, &Target(), &Shooter(), solarSystemID);
        return {hit.m_Entity, cBulletEntity::IsLineOfFireBlocked(ray, &Target(), &Shooter(), solarSystemID)};
    }

    cSandbox sandbox;
    cShipStage stage;
    std::vector<cGroup*> groups;
};

TEST(RayHits, WhatBringsAShipIntoTheLineOfFireIsSeenByTheVeryNextRay)
{
    // Each change comes between two rays of one moment, with no tick of the groups between them. A ship of another
    // group is tested only where its group's sphere lets it; those of the target's group always.
    struct cCase
    {
        const char* m_What;
        std::function<cShip&(cThreeGroups&)> m_Change; ///< Returns the ship that should now be met first.
    };
    const cCase cases[] = {
        {"the target's wingman moves alone",
         [](cThreeGroups& s) -> cShip& {
             s.Wingman().SetPosition(s.OnTheLine());
             return s.Wingman();
         }},
        {"another group is placed on the line",
         [](cThreeGroups& s) -> cShip& {
             s.groups[2]->PlaceAt(s.OnTheLine());
             return s.Bystander();
         }},
        {"a ship joins the target's group and moves onto the line",
         [](cThreeGroups& s) -> cShip& {
             cShip& ship = s.Bystander();
             s.groups[1]->AddShip(&ship);
             ship.SetPosition(s.OnTheLine());
             return ship;
         }},
    };
    for (const cCase& c : cases)
    {
        cThreeGroups s;
        const std::pair<cSpaceEntity*, bool> clear(&s.Target(), false);
        ASSERT_EQ(s.FireAtTarget(), clear) << c.m_What;
        cShip& expected = c.m_Change(s);
        const auto [met, blocked] = s.FireAtTarget();
        EXPECT_EQ(met, &expected) << c.m_What;
        EXPECT_TRUE(blocked) << c.m_What;
    }
}

TEST(RayHits, AGroupIsMetInTheSolarSystemItMovesToAndNoLongerInTheOldOne)
{
    cThreeGroups s;
    s.groups[2]->PlaceAt(s.OnTheLine());
    s.groups[2]->SetSolarSystemID(1);
    EXPECT_EQ(s.FireAtTarget(0).first, &s.Target());
    for (cGroup* group : {s.groups[0], s.groups[1]})
        group->SetSolarSystemID(1);
    EXPECT_EQ(s.FireAtTarget(1).first, &s.Bystander());
    EXPECT_EQ(s.FireAtTarget(0).first, nullptr);
}

TEST(RayHits, AGroupThatLeavesASolarSystemLeavesTheOthersWhereRaysMeetThem)
{
    cThreeGroups s;
    s.groups[2]->PlaceAt(s.OnTheLine());
    // The first group of the list leaves it, and the last takes its place.
    s.groups[0]->SetSolarSystemID(1);
    const line3 ray(s.OnTheLine() * 0.5f, s.Target().GetWorldPosition().Normalized());
    cRayHit hit;
    EXPECT_TRUE(cBulletEntity::NewRayIntersect(hit, ray, &s.Target(), &s.Shooter(), 0));
    EXPECT_EQ(hit.m_Entity, &s.Bystander());
    EXPECT_TRUE(cBulletEntity::IsLineOfFireBlocked(ray, &s.Target(), &s.Shooter(), 0));
}

TEST(RayHits, BeyondAMissedTargetTheLineGoesOnWithoutEnd)
{
    cThreeGroups s;
    // A ray that passes the target's sphere but not its hull, and meets the wingman far behind it.
    s.Wingman().SetPosition({30000, 12, 0});
    const line3 ray({0, 12, 0}, {1, 0, 0});
    cRayHit hit;
    EXPECT_TRUE(cBulletEntity::NewRayIntersect(hit, ray, &s.Target(), &s.Shooter(), 0));
    EXPECT_EQ(hit.m_Entity, &s.Wingman());
    EXPECT_TRUE(cBulletEntity::IsLineOfFireBlocked(ray, &s.Target(), &s.Shooter(), 0));
    // With nothing behind it, the target is the last candidate: not blocked, whether its hull is met or not.
    s.Wingman().SetPosition({500, 800, 0});
    EXPECT_FALSE(cBulletEntity::NewRayIntersect(hit, ray, &s.Target(), &s.Shooter(), 0));
    EXPECT_FALSE(cBulletEntity::IsLineOfFireBlocked(ray, &s.Target(), &s.Shooter(), 0));
}
} // namespace
