#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerChannels.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Models/Model.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Projectiles/RayReach.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Ships/SolarSystemGroups.h"
#include "game/Pods/SurfacePod.h"
#include "game/Pods/Weapon/LineOfFireBlockers.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/ShipStage.h"
#include "tests/game/Pods/Support/PodStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <optional>
#include <random>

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

bool IsSameLook(const cRayReach::cGroupLook& a, const cRayReach::cGroupLook& b)
{
    return std::bit_cast<uint64_t>(a.m_LeastKey) == std::bit_cast<uint64_t>(b.m_LeastKey) && a.m_Slot == b.m_Slot &&
           a.m_MayMeet == b.m_MayMeet;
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
    // A target whose hull the ray meets is not blocked by a ship far behind it, of a group that the search has not
    // visited when it comes to the target.
    s.Wingman().SetPosition({500, 800, 0});
    const line3 throughHull({0, 0, 0}, s.Target().GetWorldPosition().Normalized());
    s.groups[2]->PlaceAt(s.Target().GetWorldPosition() * 30.0f);
    EXPECT_TRUE(cBulletEntity::NewRayIntersect(hit, throughHull, &s.Target(), &s.Shooter(), 0));
    EXPECT_EQ(hit.m_Entity, &s.Target());
    EXPECT_FALSE(cBulletEntity::IsLineOfFireBlocked(throughHull, &s.Target(), &s.Shooter(), 0));
    s.groups[2]->PlaceAt({500, -800, 0});
    // With nothing behind it, the target is the last candidate: not blocked, whether its hull is met or not.
    EXPECT_FALSE(cBulletEntity::NewRayIntersect(hit, ray, &s.Target(), &s.Shooter(), 0));
    EXPECT_FALSE(cBulletEntity::IsLineOfFireBlocked(ray, &s.Target(), &s.Shooter(), 0));
}

/// The hit test's rule walked over every group of solar system 0 with nothing but the entities: the candidates whose
/// spheres the ray passes, nearest centre first, and the first whose pods it meets, or null. Nothing for a ray on which
/// two candidates share a key, whose order the rule leaves open.
std::optional<cSpaceEntity*> WalkEveryGroup(const line3& ray, const cShip& target, const cShip& source)
{
    const auto passes = [&ray](const cSpaceEntity& entity, float& key) {
        const tVec3<float> offset = entity.GetWorldPosition() - ray.point;
        const float along = Dot(offset, ray.direction);
        const float radius = entity.GetRadius();
        key = offset.LengthSq();
        return along + radius >= 0 && key - along * along < radius * radius;
    };
    std::vector<std::pair<float, cShip*>> candidates;
    const cGroup* targetGroup = target.GetGroup();
    for (cGroup& group : AllProducts<cGroup>())
    {
        float key = 0;
        if (group.GetSolarSystemID() != 0 || group.m_Hidden || (&group != targetGroup && !passes(group, key)))
            continue;
        for (cShip* ship : group.GetMembers())
            if ((&group == targetGroup || ship != &source) && ship->IsAlive() && passes(*ship, key))
                candidates.emplace_back(key, ship);
    }
    std::ranges::sort(candidates, {}, &std::pair<float, cShip*>::first);
    if (std::ranges::adjacent_find(candidates, {}, &std::pair<float, cShip*>::first) != candidates.end())
        return std::nullopt;
    for (const auto& [key, ship] : candidates)
        if (tVec3<float> position, normal; ship->FindPodHitByRay(ray, &position, &normal))
            return ship;
    return nullptr;
}
} // namespace

TEST(RayHits, AShipOfAGroupLookedAtLaterStillComesFirstWhenItIsNearer)
{
    // Along x from the origin: the first group's near ship, whose sphere the ray passes beside its hull, comes first,
    // and its far ship is on the ray; the second group's ship stands between the two. The second group is looked at
    // after the first, and its ship is still the first met.
    cSandbox sandbox;
    cShipStage::WriteType("Hulk", HulkType());
    cShipStage stage;
    cGroup& first = stage.MakeFleet("Hulk", stage.Blue(), 2);
    cGroup& second = stage.MakeFleet("Hulk", stage.Blue(), 1);
    cGroup& shooters = stage.MakeFleet("Hulk", stage.Red(), 1);
    const std::pair<cShip*, tVec3<float>> places[] = {{first.GetMembers()[0], {300, 15, 0}},
                                                      {first.GetMembers()[1], {3000, 0, 0}},
                                                      {second.GetMembers()[0], {2000, 0, 0}},
                                                      {shooters.GetMembers()[0], {0, -500, 0}}};
    for (const auto& [ship, place] : places)
    {
        ship->SetModel(MakeHullModel());
        ship->SetPosition(place);
    }
    stage.StartScenario();
    // Spheres wider than the hulls, as a model's bounds are.
    for (const auto& [ship, place] : places)
    {
        ship->m_CachedSize = 20;
        ship->SetPosition(place);
    }
    for (cGroup* group : {&first, &second, &shooters})
    {
        group->CenterOnShips();
        group->RecalculateSize();
    }
    const line3 ray({0, 0, 0}, {1, 0, 0});
    cShip& shooter = *shooters.GetMembers()[0];
    for (cShip* target : {first.GetMembers()[1], second.GetMembers()[0]})
    {
        cRayHit hit;
        EXPECT_TRUE(cBulletEntity::NewRayIntersect(hit, ray, target, &shooter, 0));
        EXPECT_EQ(hit.m_Entity, second.GetMembers()[0]);
        EXPECT_EQ(cBulletEntity::IsLineOfFireBlocked(ray, target, &shooter, 0), target != second.GetMembers()[0]);
    }
}

TEST(RayHits, EveryRayThroughAShiftingBattleMeetsWhatTheWalkOverEveryGroupMeets)
{
    // Groups whose hulls stand far wider apart than their size, so that many a ray passes a group's box but none of its
    // ships, or only some of them. Between the rays of one moment ships move, change groups and hide, with no tick of
    // the groups to measure them again.
    cSandbox sandbox;
    cShipStage::WriteType("Hulk", HulkType());
    cShipStage stage;
    std::mt19937 random(20261230);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    const auto somewhere = [&](float spread) {
        return tVec3<float>(uniform(-spread, spread), uniform(-spread, spread), uniform(-spread, spread) / 4);
    };
    const auto any = [&](const auto& list) {
        return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(random)];
    };
    std::vector<cGroup*> groups;
    std::vector<cShip*> ships;
    for (int i = 0; i < 40; ++i)
    {
        cGroup& group = stage.MakeFleet("Hulk", i % 2 == 0 ? stage.Red() : stage.Blue(), 1 + i % 6);
        const tVec3<float> centre = somewhere(2500);
        const float spread = i % 3 == 0 ? 1000.0f : 120.0f;
        for (cShip* ship : group.GetMembers())
        {
            ship->SetModel(MakeHullModel());
            ship->SetPosition(centre + somewhere(spread));
            ships.push_back(ship);
        }
        groups.push_back(&group);
    }
    stage.StartScenario();
    // The hulls' spheres reach past their hit volumes, as a model's bounds do, so that a ray can pass a ship's sphere
    // and miss its pods; the ships tell their groups of the new size as they are placed again.
    for (cShip* ship : ships)
    {
        ship->m_CachedSize = uniform(8, 40);
        ship->SetPosition(ship->GetPosition());
    }

    int rays = 0;
    int tied = 0;
    int met = 0;
    int blocked = 0;
    int boxesWithoutShips = 0;
    int boxesWithSomeShips = 0;
    int blocksPassedOver = 0;
    size_t looks = 0;
    for (int moment = 0; moment < 6; ++moment)
    {
        stage.Advance(0.3);
        for (int i = 0; i < 6; ++i)
            any(ships)->SetPosition(somewhere(2500));
        for (int i = 0; i < 2; ++i)
            any(groups)->AddShip(any(ships));
        any(groups)->SetHidden(moment % 2 == 0);
        for (int i = 0; i < 300; ++i)
        {
            cShip& source = *any(ships);
            cShip& target = *any(ships);
            // Aimed at a ship, the target or another, straight at it or beside it; or through the centres of two
            // ships from a point on their line, where the nearer of the two has to come first.
            const tVec3<float> aim = any(ships)->GetWorldPosition() + (i % 3 == 0 ? somewhere(40) : tVec3<float>());
            tVec3<float> origin = i % 4 == 0 ? somewhere(3000) : source.GetWorldPosition();
            if (i % 5 == 1)
                origin = aim + (aim - any(ships)->GetWorldPosition()).Normalized() * uniform(10, 5000);
            if (!(DistanceSq(aim, origin) >= 1))
                continue;
            const line3 ray(origin, (aim - origin).Normalized());
            ++rays;
            const std::optional<cSpaceEntity*> walked = WalkEveryGroup(ray, target, source);
            if (!walked)
            {
                ++tied;
                continue;
            }
            cRayHit hit;
            const bool hitSomething = cBulletEntity::NewRayIntersect(hit, ray, &target, &source, 0);
            EXPECT_EQ(hitSomething ? hit.m_Entity : nullptr, *walked) << "moment " << moment << ", ray " << i;
            const bool isBlocked = *walked && *walked != &target;
            EXPECT_EQ(cBulletEntity::IsLineOfFireBlocked(ray, &target, &source, 0), isBlocked)
                << "moment " << moment << ", ray " << i;
            met += *walked != nullptr;
            blocked += isBlocked;

            const cRayReach reach(ray);
            const cSolarSystemGroups& list = cSolarSystemGroups::Of(0);
            // The walk over the groups made for the wide registers looks at the groups as the other one does.
            std::vector<cRayReach::cGroupLook> narrow;
            reach.LookAtGroupsNarrow(list, narrow);
            if (cRayReach::HasWideRegisters())
            {
                std::vector<cRayReach::cGroupLook> wide;
                reach.LookAtGroupsWide(list, wide);
                EXPECT_TRUE(std::ranges::equal(narrow, wide, IsSameLook)) << "moment " << moment << ", ray " << i;
            }
            looks += narrow.size();
            for (const cSolarSystemGroups::cEntry& entry : list.GetEntries())
            {
                double leastKey = 0;
                if (!entry.m_HasShips || reach.IsSurelyAcross(entry.m_Centre, entry.m_Reach))
                    continue;
                const unsigned slots = reach.MayMeetShips(entry, leastKey);
                boxesWithoutShips += slots == 0;
                boxesWithSomeShips += slots != 0 && slots != (1u << entry.m_ShipCount) - 1;
            }
            const cSolarSystemGroups::cBlocks& blocks = list.GetBlocks();
            for (size_t block = 0; block < blocks.size(); ++block)
                blocksPassedOver += reach.IsSurelyAcross({blocks.m_X[block], blocks.m_Y[block], blocks.m_Z[block]},
                                                         blocks.m_Reach[block]);
        }
    }
    // The rays meet ships, some of them before the target, and pass boxes whose ships they pass in part or not at all.
    EXPECT_LT(tied, rays / 100);
    EXPECT_GT(met, rays / 3);
    EXPECT_GT(blocked, rays / 10);
    EXPECT_GT(boxesWithoutShips, rays);
    EXPECT_GT(boxesWithSomeShips, rays / 4);
    EXPECT_GT(blocksPassedOver, rays / 4);
    EXPECT_GT(looks, static_cast<size_t>(rays));
}

TEST(RayHits, AShipShowsALineOfFireBlockedOnlyWhereTheSearchWouldMeetItFirst)
{
    // Each change puts the bystander somewhere, or changes what it is; the ray runs from the origin along x toward the
    // target.
    const auto place = [](cThreeGroups& s, const tVec3<float>& point) {
        s.groups[2]->PlaceAt(point);
        s.Bystander().SetPosition(point);
    };
    struct cCase
    {
        const char* m_What;
        std::function<void(cThreeGroups&)> m_Change;
        bool m_Shows;
    };
    const cCase cases[] = {
        {"on the line before the target",
         [&](cThreeGroups& s) {
             place(s, {500, 0, 0});
         },
         true},
        {"on the line beyond the target",
         [&](cThreeGroups& s) {
             place(s, {1500, 0, 0});
         },
         false},
        {"beside the line", [](cThreeGroups&) {}, false},
        {"before the target, its sphere met and no pod that works",
         [&](cThreeGroups& s) {
             place(s, {500, 0, 0});
             for (const tProductPtr<cPod>& pod : s.Bystander().GetPods())
                 if (auto* surface = KindCast<cSurfacePod>(pod.get()))
                     surface->m_Enable = false;
         },
         false},
        {"before the target, dying",
         [&](cThreeGroups& s) {
             place(s, {500, 0, 0});
             s.Bystander().m_Status = cSpaceEntity::STATUS_DYING;
         },
         false},
        {"before the target, its group hidden",
         [&](cThreeGroups& s) {
             place(s, {500, 0, 0});
             s.groups[2]->m_Hidden = true;
         },
         false},
        {"before the target, its group in another solar system",
         [&](cThreeGroups& s) {
             place(s, {500, 0, 0});
             s.groups[2]->SetSolarSystemID(1);
         },
         false},
        {"before the target, in the target's group",
         [](cThreeGroups& s) {
             cShip& ship = s.Bystander();
             s.groups[1]->AddShip(&ship);
             ship.SetPosition({500, 0, 0});
         },
         true},
    };
    for (const cCase& c : cases)
    {
        cThreeGroups s;
        s.Target().SetPosition({1000, 0, 0});
        // Held from before the change, which may take it out of its group.
        cShip& bystander = s.Bystander();
        c.m_Change(s);
        const line3 ray({0, 0, 0}, {1, 0, 0});
        cSpaceEntity* blocker = cBulletEntity::FindLineOfFireBlocker(ray, &s.Target(), &s.Shooter(), 0);
        EXPECT_EQ(cBulletEntity::IsLineOfFireSurelyBlockedBy(ray, bystander, &s.Target(), &s.Shooter(), 0), c.m_Shows)
            << c.m_What;
        if (c.m_Shows)
        {
            EXPECT_EQ(blocker, &bystander) << c.m_What;
        }
        // Neither the target nor the shooter ever shows its own line blocked.
        EXPECT_FALSE(cBulletEntity::IsLineOfFireSurelyBlockedBy(ray, s.Target(), &s.Target(), &s.Shooter(), 0));
        EXPECT_FALSE(cBulletEntity::IsLineOfFireSurelyBlockedBy(ray, s.Shooter(), &s.Target(), &s.Shooter(), 0));
    }
}

TEST(RayHits, TheListOfBlockersShowsALineBlockedOnlyByAShipThatStandsInItNow)
{
    cThreeGroups s;
    s.Target().SetPosition({1000, 0, 0});
    const line3 ray({0, 0, 0}, {1, 0, 0});
    cLineOfFireBlockers blockers;
    EXPECT_FALSE(blockers.ShowBlocked(ray, s.Target(), s.Shooter(), 0));
    const auto place = [&](const tVec3<float>& point) {
        s.groups[2]->PlaceAt(point);
        s.Bystander().SetPosition(point);
    };
    place({500, 0, 0});
    // The wingman, noted later, comes first, and does not stand in the way.
    blockers.Note(s.Bystander());
    blockers.Note(s.Wingman());
    blockers.Note(s.Bystander());
    blockers.Note(s.Wingman());
    EXPECT_EQ(blockers.GetCount(), 2u);
    EXPECT_TRUE(blockers.ShowBlocked(ray, s.Target(), s.Shooter(), 0));
    place({500, -800, 0});
    EXPECT_FALSE(blockers.ShowBlocked(ray, s.Target(), s.Shooter(), 0));
    place({500, 0, 0});
    EXPECT_TRUE(blockers.ShowBlocked(ray, s.Target(), s.Shooter(), 0));
    // A ship that has gone is passed over.
    s.Bystander().DeleteSelf();
    EXPECT_FALSE(blockers.ShowBlocked(ray, s.Target(), s.Shooter(), 0));
}
