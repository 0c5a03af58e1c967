#include "COMMON/GameEngine/TimerKinds.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Network/Messages/Kp5ClientInfo.h"
#include "COMMON/System/Logs.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Process.h"

#include <gmock/gmock.h>

namespace
{
/// Keeps message boxes open until the test closes them, as a screen does.
class cBoxUI : public cNullGameUI
{
public:
    void ShowMessageBox(const CString& text, const std::vector<CString>&, cGameUIAnswerCallback callback) override
    {
        ++m_Shown;
        m_Text = text;
        m_Callback = std::move(callback);
    }

    void CloseMessageBox() override
    {
        if (cGameUIAnswerCallback callback = std::exchange(m_Callback, nullptr))
            callback(GAME_UI_CLOSED);
    }

    void Press(int button)
    {
        if (cGameUIAnswerCallback callback = std::exchange(m_Callback, nullptr))
            callback(button);
    }

    bool IsOpen() const { return static_cast<bool>(m_Callback); }

    int m_Shown = 0;
    CString m_Text;
    cGameUIAnswerCallback m_Callback;
};

class Game : public testing::Test
{
protected:
    Game() { ResetGameUI(); }
    ~Game() override { ResetGameUI(); }
};
} // namespace

TEST_F(Game, NewGameFreezesTheClockAndTheMenuPauseCountsOnce)
{
    cGame& game = cGame::Get();
    EXPECT_TRUE(game.m_Frozen);
    EXPECT_TRUE(GameTimerServer().m_Paused);

    game.Unfreeze();
    EXPECT_FALSE(GameTimerServer().m_Paused);
    game.PauseForMenu();
    game.PauseForMenu();
    EXPECT_TRUE(GameTimerServer().m_Paused);
    EXPECT_EQ(TimerKindMask() & TIMER_KIND_PLAY, 0u);
    game.ResumeFromMenu();
    EXPECT_FALSE(game.m_MenuPaused);
    EXPECT_FALSE(GameTimerServer().m_Paused);
    EXPECT_NE(TimerKindMask() & TIMER_KIND_PLAY, 0u);
}

TEST_F(Game, NetworkMenuStopsGameChannelsButNotTheClock)
{
    cGame& game = cGame::Get();
    game.m_SinglePlayer = 0;
    game.Unfreeze();
    game.PauseForMenu();
    EXPECT_FALSE(GameTimerServer().m_Paused);
    EXPECT_EQ(TimerKindMask() & (TIMER_KIND_GAME | TIMER_KIND_PLAY), 0u);
    game.ResumeFromMenu();
    EXPECT_EQ(TimerKindMask() & (TIMER_KIND_GAME | TIMER_KIND_PLAY), TIMER_KIND_GAME | TIMER_KIND_PLAY);
}

TEST_F(Game, SilentClientsAreAskedAboutOneAtATime)
{
    cBoxUI ui;
    SetGameUI(&ui);
    cGame& game = cGame::Get();

    game.OnClientNotResponding(3, true);
    game.OnClientNotResponding(5, true);
    game.OnClientNotResponding(3, true);
    EXPECT_EQ(ui.m_Shown, 1);
    EXPECT_EQ(game.m_SilentClients, (std::vector<int>{3, 5}));

    game.OnClientNotResponding(3, false); // the first is heard again: its box closes and the next one's opens
    EXPECT_EQ(ui.m_Shown, 2);
    EXPECT_TRUE(ui.IsOpen());
    EXPECT_EQ(game.m_SilentClients, std::vector<int>{5});

    game.OnClientNotResponding(7, true);
    game.OnClientNotResponding(7, false); // one further down leaves the box as it is
    EXPECT_EQ(ui.m_Shown, 2);
    EXPECT_EQ(game.m_SilentClients, std::vector<int>{5});

    ui.Press(1);
    EXPECT_TRUE(game.m_SilentClients.empty());
    game.OnClientNotResponding(9, false); // nobody listed: ignored
    EXPECT_TRUE(game.m_SilentClients.empty());
}

TEST_F(Game, TheBoxAboutASilentPlayerNamesHimWhileHisRecordIsAtHand)
{
    cBoxUI ui;
    SetGameUI(&ui);
    cGame& game = cGame::Get();
    game.OnClientNotResponding(4, true);
    EXPECT_EQ(ui.m_Text, "#acenter##iC_GAME_01a# #iC_GAME_04# #iC_GAME_05#") << "no session: nobody to name";
    game.OnClientNotResponding(4, false);

    // This machine's own session stands in for the host's: its record is one of the session's, as a silent one's is.
    cMPApi& api = cMPApi::Get();
    api.HostGame(false, 8, cMPApi::eReach::ThisMachine);
    cKp5ClientInfo record;
    record.m_szName = "Bruno";
    api.SetOwnClientInfo(record);
    cKp5ClientInfo arrived;
    ASSERT_TRUE(Testing::WaitUntil([&] {
        MPTimerServer().Refresh();
        return api.GetClientState() >= 0 && api.GetClientInfoByID(api.GetClientState(), arrived);
    }));
    game.OnClientNotResponding(api.GetClientState(), true);
    EXPECT_EQ(ui.m_Text, "#acenter#Bruno #iC_GAME_01b# #iC_GAME_04# #iC_GAME_05#");
    game.OnClientNotResponding(api.GetClientState(), false);
    api.CloseSession();
}

TEST_F(Game, TheHostsSilenceSaysThatHeIsGoneByNameWhereHisRecordIsAtHand)
{
    cBoxUI ui;
    SetGameUI(&ui);
    cGame& game = cGame::Get();
    game.ShowWaitingMessage(true);
    EXPECT_EQ(ui.m_Text, "#acenter##iMP_HOST_GONE# #iC_GAME_03#") << "no session: nobody to name";
    game.ShowWaitingMessage(false);

    // This machine's own session stands in for the joined one, its record for the host's.
    cMPApi& api = cMPApi::Get();
    api.HostGame(false, 8, cMPApi::eReach::ThisMachine);
    cKp5ClientInfo record;
    record.m_szName = "Alba";
    record.m_bHost = true;
    api.SetOwnClientInfo(record);
    cKp5ClientInfo arrived;
    ASSERT_TRUE(Testing::WaitUntil([&] {
        MPTimerServer().Refresh();
        return api.GetClientState() >= 0 && api.GetClientInfoByID(api.GetClientState(), arrived);
    }));
    game.ShowWaitingMessage(true);
    EXPECT_EQ(ui.m_Text, "#acenter#Alba, #iMP_HOST_GONE_NAMED# #iC_GAME_03#");
    EXPECT_EQ(ui.m_Text.View().find("C_GAME_01"), std::string_view::npos) << "no orders are what is missing";
    game.ShowWaitingMessage(false);
    api.CloseSession();
}

TEST_F(Game, ExitRequestLogsThePreviousState)
{
    cGame& game = cGame::Get();
    const cLogCapture log(ProgLog);
    game.SetExitGameNeed(cGame::EXIT_NEXT_LEVEL, true);
    game.SetExitGameNeed(cGame::EXIT_NONE, false);
    EXPECT_THAT(log.GetLines(), testing::ElementsAre("SetExitGameNeed  ExitGameState: 0  ExitGameSyncronised: 0",
                                                     "SetExitGameNeed  ExitGameState: 5  ExitGameSyncronised: 1"));
}

TEST_F(Game, LoadingAMissingSaveLeavesTheRunningGameAlone)
{
    cGame& game = cGame::Get();
    game.m_LevelInPlay = true;
    EXPECT_ANY_THROW(game.LoadGame("Save/missing.dat", 1));
    EXPECT_TRUE(game.m_LevelInPlay);
    EXPECT_FALSE(game.m_Loading);
}
