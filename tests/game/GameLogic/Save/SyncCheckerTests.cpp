#include "game/GameLogic/Save/SyncChecker.h"

#include "COMMON/Platform/Os/Directories.h"
#include "game/Entities/Empire/Empire.h"
#include "game/GameLogic/Save/DesyncState.h"
#include "game/GameLogic/World.h"
#include "tests/Support/FatalError.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/SpaceWorld.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace
{
/// A network level of two empires, with the check switched on or off.
class SyncChecker : public testing::Test
{
protected:
    void Start(const char* settings)
    {
        Testing::WriteFile("game_inf/mplayer.inf", settings);
        m_World.AddEmpire("Empire1", EMPIRE_STATE_HUMAN);
        m_Empire = &m_World.AddEmpire("Empire2", EMPIRE_STATE_COMPUTER);
        m_World.GetWorld().m_GameMode = cWorld::GAME_MODE_MULTI;
    }

    ~SyncChecker() override { cSyncChecker::Destroy(); }

    /// The frames, of those given, at which the checker built a state of its own.
    std::vector<int> FramesWithOwnState(std::initializer_list<int> frames) const
    {
        std::vector<int> built;
        for (const int frame : frames)
        {
            const cGameSection* before = cSyncChecker::Get().GetOwnState();
            cSyncChecker::Get().SyncCB(frame);
            if (cSyncChecker::Get().GetOwnState() != before)
                built.push_back(frame);
        }
        return built;
    }

    Testing::cSpaceWorld m_World;
    cEmpire* m_Empire = nullptr;
};
} // namespace

TEST_F(SyncChecker, StateIsBuiltEverySixtyFourthFrameOfANetworkLevel)
{
    Start("DESYNCCHECK = 1\n");
    EXPECT_TRUE(cSyncChecker::Get().IsEnabled());
    EXPECT_THAT(FramesWithOwnState({1, 0, 63, 64, 100, 128, 192, 255}), testing::ElementsAre(0, 64, 128, 192));

    m_World.GetWorld().m_GameMode = cWorld::GAME_MODE_DEMO;
    EXPECT_THAT(FramesWithOwnState({0, 64}), testing::IsEmpty());
}

TEST_F(SyncChecker, StateOfAnotherMachineThatDiffersIsShownUntilTheNextOwnState)
{
    Start("DESYNCCHECK = 1.9\n");
    cSyncChecker& checker = cSyncChecker::Get();
    checker.SyncCB(0); // without a session its own message comes back at once, and agrees
    EXPECT_FALSE(checker.HasFoundDesync());

    m_Empire->m_Money += 100;
    const cGameSection other(0, cDesyncState::Build());
    checker.AddGameInfo(&other, 1);
    EXPECT_TRUE(checker.HasFoundDesync());
    EXPECT_EQ(checker.ShowDesync(), "!!! Desync !!!");
    EXPECT_THAT(Testing::ReadFile(Os::LogDirectory() / cSyncChecker::LOG_NAME),
                testing::HasSubstr(CStringFormat("Difference: EntityID = %d", m_Empire->GetID()).Str()));

    checker.AddGameInfo(nullptr, 1); // a message without a state compares nothing
    checker.SyncCB(64);
    EXPECT_FALSE(checker.HasFoundDesync());
    EXPECT_EQ(checker.ShowDesync(), "");
    checker.DeleteLogs();
    EXPECT_FALSE(std::filesystem::exists(Os::LogDirectory() / cSyncChecker::LOG_NAME));
}

TEST_F(SyncChecker, SwitchedOffItBuildsNothingButStillCompares)
{
    Start("SERVERPORT = 53322\n");
    EXPECT_FALSE(cSyncChecker::Get().IsEnabled());
    EXPECT_THAT(FramesWithOwnState({0, 64}), testing::IsEmpty());
    const cGameSection other(0, cDesyncState::Build());
    cSyncChecker::Get().AddGameInfo(&other, 2);
    EXPECT_FALSE(cSyncChecker::Get().HasFoundDesync());
}

TEST(SyncCheckerSettings, UnreadableSettingsEndTheProgram)
{
    std::filesystem::create_directories("game_inf");
    EXPECT_THROW(cSyncChecker::Get(), cFatalError);
    EXPECT_FALSE(cSyncChecker::Exists());
}
