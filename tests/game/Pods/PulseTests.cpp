#include "COMMON/Scene/Models/MobileModel.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Pods/EMPPod.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Sandbox.h"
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
    cIASection& section = stage.AddPod("EMP", "emp", "EMP pod");
    section.AddItem("MaxRadius", 900);
    section.AddItem("MinDamage", 1);
    section.AddItem("MaxDamage", 3);
    cTestHull& ship = stage.MakeHull();
    ship.SetSolarSystemID(0);
    ship.SetOwner(&red);

    std::vector<tProductPtr<cGroup>> groups;
    const auto addGroup = [&](cEmpire& owner, const tVec3<float>& position, int system, bool hidden) {
        auto group = tProductPtr<cGroup>(new cGroup);
        group->AssignNewID();
        group->SetModel(std::make_unique<cMobileModel>("GROUP"));
        group->SetPosition(position);
        group->SetOwner(&owner);
        group->SetSolarSystemID(system);
        group->m_Hidden = hidden;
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
        groups.clear();
        addGroup(*c.m_Owner, c.m_Position, c.m_System, c.m_Hidden);
        const int32_t before = RandomGetState(EMP_CHANNEL);
        pod.Refresh1();
        EXPECT_EQ(DrawsBetween(before, RandomGetState(EMP_CHANNEL)), c.m_Draws) << c.m_Position.x;
        EXPECT_EQ(pod.m_Delay, 0); // Without a rest it pulses every second.
    }
}
} // namespace
