#include "COMMON/GameEngine/TimerServer.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "tests/game/Entities/Support/SpaceWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
/// Notes what the star map is asked to show.
class cAnimModeLog : public cNullGameUI
{
public:
    cAnimModeLog() { SetGameUI(this); }
    ~cAnimModeLog() override { SetGameUI(nullptr); }

    void SetStarmapAnimMode(int mode, int restoreView) override { m_Calls.push_back(mode * 10 + restoreView); }

    std::vector<int> m_Calls;
};

TEST(AnimationMode, TheWorldHoldsTheModeSetsGameSpeedOneAndTellsTheStarMapOnlyOfChanges)
{
    const cAnimModeLog ui;
    Testing::cSpaceWorld level;
    cWorld& world = level.GetWorld();
    GameTimerServer().m_Speed = 4;

    world.SetAnimMode(true);
    world.SetAnimMode(true);
    EXPECT_TRUE(world.IsAnimMode());
    EXPECT_EQ(GameTimerServer().m_Speed, 1);

    world.SetAnimMode(false, true);
    world.SetAnimMode(false);
    EXPECT_FALSE(world.IsAnimMode());
    EXPECT_THAT(ui.m_Calls, testing::ElementsAre(10, 1));
}

TEST(AnimationMode, ASaveKeepsTheModeAndItsLoadPutsTheStarMapIntoIt)
{
    const cAnimModeLog ui;
    Testing::cSpaceWorld level;
    level.GetWorld().SetAnimMode(true);

    level.SaveAndLoad();

    EXPECT_TRUE(level.GetWorld().IsAnimMode());
    EXPECT_THAT(ui.m_Calls, testing::ElementsAre(10, 10));
}
} // namespace
