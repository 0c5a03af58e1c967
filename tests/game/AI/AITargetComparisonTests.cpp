#include "game/AI/AIManager.h"

#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gtest/gtest.h>

using namespace Testing;

namespace
{
/// What a target can shoot back with: guns of its own, the protection of being able to attack, or nothing.
enum eArms
{
    ARMED,
    PROTECTED,
    NONE
};

struct cTargetSetup
{
    eArms m_Arms;
    bool m_WithinReach;
    int m_ClassSize;
    bool m_DeployedBase = false;
};

/// The searcher's weapons reach 4000; targets stand on opposite sides of it, out of each other's radar.
constexpr float REACH = 4000;

cGroup& MakeTarget(cGroupStage& stage, const cTargetSetup& setup, float side)
{
    const float distance = setup.m_WithinReach ? 3000.0f : 5000.0f;
    cGroup& group =
        stage.MakeGroup(stage.Red(), {side * distance, 0, 0}, 1, setup.m_Arms == ARMED ? "Gunship" : "Fighter");
    if (setup.m_Arms == ARMED)
    {
        cShotParameters& shot = KindCast<cWeaponPod>(group.GetShip(0)->GetPods().at(0).get())->m_ShotParameters;
        shot.m_Unset = false;
        shot.m_Damage = 1;
    }
    group.m_AttackCapable = setup.m_Arms != NONE;
    group.m_ClassSize = setup.m_ClassSize;
    group.m_MilitaryBase = group.m_Deployed = setup.m_DeployedBase;
    cAIManager::Get().AddGroup(group);
    return group;
}

TEST(TargetComparison, OnMediumDifficultyWhatBothCanShootBackWithDecidesFirst)
{
    struct cCase
    {
        const char* m_Name;
        cTargetSetup m_Current;
        cTargetSetup m_Candidate;
        bool m_PreferSmaller;
        bool m_Better;
        bool m_Draws;
    };
    const cCase cases[] = {
        {"both armed in reach, smaller", {ARMED, true, 2}, {ARMED, true, 1}, true, false, false},
        {"both armed in reach, larger", {ARMED, true, 1}, {ARMED, true, 2}, false, true, false},
        {"both armed in reach, equal", {ARMED, true, 2}, {ARMED, true, 2}, true, false, true},
        {"both armed, current beyond", {ARMED, false, 2}, {ARMED, true, 2}, false, true, false},
        {"both armed, both beyond", {ARMED, false, 2}, {ARMED, false, 2}, false, false, false},
        {"both protected, equal, no ties", {PROTECTED, true, 2}, {PROTECTED, true, 2}, true, false, false},
        {"only the candidate armed", {PROTECTED, true, 2}, {ARMED, true, 2}, true, true, false},
        {"only the current armed, beyond", {ARMED, false, 2}, {PROTECTED, true, 2}, false, true, false},
        {"only the current armed, beyond, smaller", {ARMED, false, 2}, {PROTECTED, true, 2}, true, false, false},
        {"neither has, smaller", {NONE, true, 2}, {NONE, true, 1}, true, true, false},
        {"only the candidate has", {NONE, true, 2}, {PROTECTED, true, 2}, false, true, false},
        {"only the current has, in reach", {PROTECTED, true, 2}, {NONE, true, 2}, false, false, false},
        {"a deployed base is left for last, no ties", {ARMED, true, 2, true}, {ARMED, true, 1}, true, false, false},
        {"a deployed base is left to a draw", {ARMED, true, 2, true}, {ARMED, true, 1}, true, false, true},
    };
    for (const cCase& c : cases)
    {
        cGroupStage stage;
        cGameDataHolder::Get().m_Difficulty = 1;
        cGroup& searcher = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "Gunship");
        searcher.GetShip(0)->m_MaxWeaponReachSq = REACH * REACH;
        cAIManager::Get().AddGroup(searcher);
        cGroup& current = MakeTarget(stage, c.m_Current, -1);
        cGroup& candidate = MakeTarget(stage, c.m_Candidate, 1);
        // Ties are broken only where the rules allow it; the draws are then counted by the channel's state.
        const bool randomTie = std::string_view(c.m_Name).find("no ties") == std::string_view::npos;
        RandomSeedChannel(15, 1);
        const int32_t before = RandomGetState(15);

        const bool better =
            cAIManager::Get().AI_IsThisTargetBetter(searcher, current, candidate, c.m_PreferSmaller, randomTie);

        if (!c.m_Draws)
        {
            EXPECT_EQ(better, c.m_Better) << c.m_Name;
        }
        EXPECT_EQ(RandomGetState(15) != before, c.m_Draws) << c.m_Name;
        EXPECT_TRUE(cAIManager::Get().m_Weapons.m_IsCannon) << "the searcher's flags are back: " << c.m_Name;
    }
}
} // namespace
