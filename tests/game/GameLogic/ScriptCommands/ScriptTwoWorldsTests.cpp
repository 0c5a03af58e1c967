#include "COMMON/Datatypes/AtExit.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/GameLogic/Campaign/GroupHolder.h"
#include "game/GameLogic/Campaign/SystemSlot.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/Save/DesyncState.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/game/Entities/Support/StarterContent.h"
#include "tests/game/GameLogic/ScriptCommands/ScriptCommandStage.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>

using namespace std::chrono_literals;

namespace
{
constexpr const char* FIRST_MISSION = "game_inf/Levels/TestCampaignOne/level.inf";
constexpr int32_t SEED = 2718;
constexpr int NAME_CHANNEL = 22;

/// What one machine of the game ends with.
struct cMachineEnd
{
    std::vector<std::byte> m_State; ///< What the desync check compares.
    int32_t m_NameChannel = 0;
    CString m_AdmiralsPost;
    size_t m_QueuedMessages = 0;
};

void Advance(cManualClock& clock, std::chrono::milliseconds time)
{
    for (auto passed = 0ms; passed < time; passed += 50ms)
    {
        clock.Advance(50ms);
        AnimTimerServer().Refresh();
        GameTimerServer().Refresh();
        MPTimerServer().Refresh();
    }
}

/// Runs the body as if in a process of its own: on a manual clock and a null device, every program-wide object made
/// afresh for it and taken down after it.
template <class Body> void InProcessOfItsOwn(Body body)
{
    {
        cManualClock clock;
        cNullGraphics graphics;
        StartSimulation();
        body(clock);
        cGame::Get().CloseWorld();
    }
    AtExitRun();
}

/// The first mission of the test campaign fills slot 4 with its group Vanguard and is won with nothing carried, so
/// that the admiral who led Vanguard waits for it in the second mission, whose start is saved to the file.
void SaveSecondMissionStart(const char* file)
{
    InProcessOfItsOwn([file](cManualClock& clock) {
        cGame& game = cGame::Get();
        cGameDataHolder& holder = cGameDataHolder::Get();
        holder.Reset();
        RandomSeed(SEED);
        game.StartLevel(FIRST_MISSION, cWorld::GAME_MODE_CAMPAIGN, 1, 0, "");
        game.StartWorld();
        game.StartPlay();
        Advance(clock, 2s);
        holder.TakeSlot(4).m_Groups.push_back(
            cGameDataHolder::SaveGroup(*cGameDataHolder::FindProductByStringID<cGroup>("Vanguard")));
        cWorld::Get().OnWin("ING_11");
        holder.StartNextLevel();
        Advance(clock, 1s);
        game.SaveGame(file);
    });
}

/// One machine of a network game that starts from the saved game, whose player leads the empire named. The level's
/// script loads the slot and sends Blue's player a message and a hero offer that draw names.
cMachineEnd PlayMachine(const char* savedGame, const char* ownEmpire)
{
    cMachineEnd end;
    InProcessOfItsOwn([&](cManualClock& clock) {
        cGame::Get().LoadGame(savedGame, 0);
        cWorld::Get().SetOwnEmpire(cGameDataHolder::FindProductByStringID<cEmpire>(ownEmpire));
        Advance(clock, 1s);

        const Testing::cScriptCommandStage script(cWorld::Get());
        script.Statement("LOADSYSTEM", {"systemname", "'Solace'", "slotnumber", "4"});
        script.Statement("GENERALMESSAGE",
                         {"messageid", "'ING_5'", "empireid", "'Blue'", "param0", "GENERATENAME('Fightername', 0)"});
        script.Statement("HEROMESSAGE", {"messageid", "'ING_12'", "empireid", "'Blue'", "heroid", "'admiral'", "param1",
                                         "GENERATENAME('Fightername', 0) + GENERATENAME('Fightername', 2)"});
        Advance(clock, 3s);

        end.m_State = cDesyncState::Build();
        end.m_NameChannel = RandomGetState(NAME_CHANNEL);
        const cHero* admiral = cGameDataHolder::FindProductByStringID<cHero>("Admiral");
        if (admiral && admiral->GetAssignSpaceEntity())
            end.m_AdmiralsPost = admiral->GetAssignSpaceEntity()->GetStringID();
        end.m_QueuedMessages = cMessages::Get().GetNormalQueue().size();
    });
    return end;
}
} // namespace

TEST(ScriptTwoWorlds, LoadingASlotAndDrawingNamesForOnePlayerLeaveBothMachinesWorldsAlike)
{
    Testing::UseStarterContent();
    SaveSecondMissionStart("start.dat");
    const std::array ends = {PlayMachine("start.dat", "Blue"), PlayMachine("start.dat", "Green")};

    EXPECT_EQ(ends[0].m_AdmiralsPost, CString("vanguard")) << "the waiting hero takes the post that came back";
    EXPECT_EQ(ends[1].m_AdmiralsPost, ends[0].m_AdmiralsPost);
    EXPECT_EQ(ends[1].m_NameChannel, ends[0].m_NameChannel);
    // Only Blue's machine queues the offer; both drew the same names for it and for the message.
    EXPECT_EQ(ends[0].m_QueuedMessages, 1u);
    EXPECT_EQ(ends[1].m_QueuedMessages, 0u);
    CString report;
    EXPECT_TRUE(cDesyncState::Compare(ends[1].m_State, ends[0].m_State, report)) << report;
}
