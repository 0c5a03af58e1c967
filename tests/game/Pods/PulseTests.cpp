#include "COMMON/Scene/Models/MobileModel.h"
#include "COMMON/System/Random.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Pods/EMPPod.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/ShipStage.h"
#include "tests/game/Entities/Support/SpaceWorld.h"
#include "tests/game/Pods/Support/PodStage.h"

#include <gtest/gtest.h>

using namespace Testing;

namespace
{
constexpr int EMP_CHANNEL = 23;

/// How many draws took the channel from one state to the other; -1 beyond a hundred.
int DrawsBetween(int32_t from, int32_t to)
{
    const int32_t saved = RandomGetState(EMP_CHANNEL);
    RandomSetState(EMP_CHANNEL, from);
    int draws = 0;
    while (RandomGetState(EMP_CHANNEL) != to && draws <= 100)
    {
        Random(EMP_CHANNEL, 0, cRandom::MAX_DRAW);
        ++draws;
    }
    RandomSetState(EMP_CHANNEL, saved);
    return draws > 100 ? -1 : draws;
}

/// A hull of the owner in solar system 0 that carries an EMP pod of that radius and those damage bounds.
cTestHull& MakeCarrier(cPodStage& stage, cEmpire& owner, float radius, float minDamage, float maxDamage)
{
    cIASection& section = stage.AddPod("EMP", "emp", "EMP pod");
    section.AddItem("MaxRadius", radius);
    section.AddItem("MinDamage", minDamage);
    section.AddItem("MaxDamage", maxDamage);
    cTestHull& hull = stage.MakeHull();
    hull.SetSolarSystemID(0);
    hull.SetOwner(&owner);
    return hull;
}

TEST(EMPPods, PulseOnlyAtHostileVisibleGroupsInReachOfTheirSystem)
{
    cSpaceWorld world;
    // Groups read their formations when they are made.
    WriteFile("game_inf/Formations.inf", ReadFile(SourceDirectory() / "content/game_inf/Formations.inf"));
    world.AddSolarSystem();
    world.AddSolarSystem();
    cEmpire& red = world.AddEmpire("red", 3);
    cEmpire& blue = world.AddEmpire("blue", 3);
    cEmpire& green = world.AddEmpire("green", 3);
    world.StartScenario();
    blue.StoreRelation(red.m_EmpireID, RELATION_WAR);
    green.StoreRelation(red.m_EmpireID, RELATION_ALLIANCE);

    cPodStage stage;
    cTestHull& ship = MakeCarrier(stage, red, 900, 1, 3);

    std::vector<tProductPtr<cGroup>> groups;
    const auto addGroup = [&](cEmpire& owner, const tVec3<float>& position, int system, bool hidden) {
        auto group = tProductPtr<cGroup>(new cGroup);
        group->AssignNewID();
        group->SetModel(std::make_unique<cMobileModel>("GROUP"));
        group->SetPosition(position);
        group->SetOwner(&owner);
        group->SetSolarSystemID(system);
        group->m_Hidden = hidden;
        cAIManager::Get().AddGroup(*group);
        groups.push_back(std::move(group));
    };
    cEMPPod& pod = ship.Pod<cEMPPod>(0);

    const struct
    {
        cEmpire* m_Owner;
        tVec3<float> m_Position;
        int m_System;
        bool m_Hidden;
        int m_Draws;
    } cases[] = {
        {&blue, {500, 0, 0}, 0, false, 1},  // At war and near: rolled.
        {&blue, {5000, 0, 0}, 0, false, 0}, // Too far.
        {&green, {500, 0, 0}, 0, false, 0}, // Allied.
        {&blue, {500, 0, 0}, 0, true, 0},   // Hidden.
        {&blue, {500, 0, 0}, 1, false, 0},  // In another system.
    };
    for (const auto& c : cases)
    {
        for (const tProductPtr<cGroup>& group : groups)
            cAIManager::Get().RemoveGroup(*group);
        groups.clear();
        addGroup(*c.m_Owner, c.m_Position, c.m_System, c.m_Hidden);
        const int32_t before = RandomGetState(EMP_CHANNEL);
        pod.Refresh1();
        EXPECT_EQ(DrawsBetween(before, RandomGetState(EMP_CHANNEL)), c.m_Draws) << c.m_Position.x;
        EXPECT_EQ(pod.m_Delay, 0); // Without a rest it pulses every second.
    }
}

TEST(EMPPods, APulseRollsForTheGroupsOfTheSolarSystemsListFromItsLastToItsFirst)
{
    cShipStage ships;
    ships.AddSolarSystems(2);
    cShipStage::WriteType("Cruiser", cShipStage::ShipType(3));
    cGroup& first = ships.MakeFleet("Cruiser", ships.Blue(), 1, {300, 0, 0});
    cGroup& second = ships.MakeFleet("Cruiser", ships.Blue(), 1, {600, 0, 0});
    cGroup& third = ships.MakeFleet("Cruiser", ships.Blue(), 1, {900, 0, 0});
    ships.StartScenario();
    cShipStage::JumpAwayAndBack(first, 1);
    ASSERT_EQ(cAIManager::Get().GetListedGroupsOfSystem(0), (std::vector<cGroup*>{&second, &third, &first}));

    cPodStage stage;
    cTestHull& hull = MakeCarrier(stage, ships.Red(), 2000, 10, 90);

    RandomSeedChannel(EMP_CHANNEL, 4711);
    const int32_t state = RandomGetState(EMP_CHANNEL);
    std::vector<float> percents;
    for (int i = 0; i < 3; ++i)
        percents.push_back(10 + 80 * static_cast<float>(Random(EMP_CHANNEL, 0, cRandom::MAX_DRAW)) / 32767.0f);
    RandomSetState(EMP_CHANNEL, state);
    ASSERT_GT(std::abs(percents[0] - percents[2]), 1);

    const std::pair<cGroup*, int> struck[] = {{&first, 0}, {&third, 1}, {&second, 2}};
    std::vector<float> whole;
    for (const auto& [group, roll] : struck)
        whole.push_back(group->GetMaxHP());
    hull.Pod<cEMPPod>(0).Refresh1();
    for (size_t i = 0; i < std::size(struck); ++i)
        EXPECT_NEAR(struck[i].first->GetHP(), whole[i] * (1 - percents[struck[i].second] / 100), 0.01)
            << "roll " << struck[i].second;
}
} // namespace
