#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Network/Messages/Kp5ClientInfo.h"
#include "COMMON/Network/Session/GameClient_Frame.h"
#include "COMMON/Network/Transport/LocalAddresses.h"
#include "COMMON/Platform/Os/Sockets/RealSocketSystem.h"
#include "COMMON/System/CommandLine.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocScrollBar.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/MPSetupScreen.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/ScreensGameUI.h"
#include "game/GUI/Start/CameraAnimator.h"
#include "game/GUI/Start/CreditsScreen.h"
#include "game/GUI/Start/StartScreen.h"
#include "game/GameLogic/Campaign/GroupHolder.h"
#include "game/GameLogic/Campaign/HeroHolder.h"
#include "game/MultiPlayer/Players.h"
#include "game/Settings/Options.h"
#include "tests/COMMON/Network/Support/NetworkTurn.h"
#include "tests/COMMON/Network/Support/RawPeer.h"
#include "tests/COMMON/Network/Support/TestPlayer.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace
{
constexpr const char* SCREENS = R"(
    [GameViewport] { }
    [Start]
    {
        shortcut = "Escape", 27
        [Draw] { type = "Text" TwoDArea = 0, 0, 1, 1 }
        [Title] { type = "Text" TwoDArea = 38, 26, 520, 56 }
        [Motto] { type = "Text" TwoDArea = 42, 92, 520, 24 }
        [Button1] { type = "Button" TwoDArea = 550, 200, 190, 40 Visible = 0 }
        [Button2] { type = "Button" TwoDArea = 550, 250, 190, 40 Visible = 0 }
        [Button3] { type = "Button" TwoDArea = 550, 300, 190, 40 Visible = 0 }
        [Button4] { type = "Button" TwoDArea = 550, 350, 190, 40 Visible = 0 }
        [Button5] { type = "Button" TwoDArea = 550, 400, 190, 40 Visible = 0 }
        [ConsoleField] { type = "EditField" TwoDArea = 0, 580, 300, 20 Visible = 0 }
        [CreateServerButton] { type = "Button" TwoDArea = 550, 200, 190, 40 Visible = 0 }
        [JoinButton] { type = "Button" TwoDArea = 550, 250, 190, 40 Visible = 0 }
        [StartGamespyButton] { type = "Button" TwoDArea = 550, 300, 190, 40 Visible = 0 }
        [MultiplayerBackButton] { type = "Button" TwoDArea = 550, 350, 190, 40 Visible = 0 }
        [IPAddress] { type = "EditField" TwoDArea = 550, 200, 190, 20 Visible = 0 }
        [ConnStat] { type = "Text" TwoDArea = 550, 225, 190, 20 Visible = 0 }
        [JoinIPButton] { type = "Button" TwoDArea = 550, 250, 190, 40 Visible = 0 }
        [BackFromJoinButton] { type = "Button" TwoDArea = 550, 450, 190, 40 Visible = 0 }
        [IpLstText0] { type = "Text" TwoDArea = 550, 300, 190, 20 Visible = 0 }
        [IpLstButton0] { type = "Button" TwoDArea = 550, 300, 190, 20 Visible = 0 }
        [IpLstText1] { type = "Text" TwoDArea = 550, 325, 190, 20 Visible = 0 }
        [IpLstButton1] { type = "Button" TwoDArea = 550, 325, 190, 20 Visible = 0 }
        [IpLstText2] { type = "Text" TwoDArea = 550, 350, 190, 20 Visible = 0 }
        [IpLstButton2] { type = "Button" TwoDArea = 550, 350, 190, 20 Visible = 0 }
        [IpLstText3] { type = "Text" TwoDArea = 550, 375, 190, 20 Visible = 0 }
        [IpLstButton3] { type = "Button" TwoDArea = 550, 375, 190, 20 Visible = 0 }
        [IpLstBar] { type = "ScrollBar" TwoDArea = 742, 300, 14, 95 Visible = 0 }
    }
    [Credits] { [Window] { type = "Button" TwoDArea = 0, 0, 800, 600 } }
    [MPSetupScreen] { }
    [Message]
    {
        [Text] { type = "Text" TwoDArea = 164, 250, 472, 90 }
        [Button1] { type = "Button" TwoDArea = 236, 348, 150, 37 Visible = 0 }
        [Button2] { type = "Button" TwoDArea = 421, 348, 150, 37 Visible = 0 }
    })";

/// The start screen over no demo level, with a main page model whose tracks are all short.
class StartScreen : public cVellocTest
{
protected:
    StartScreen()
    {
        SetGameUI(&m_UI);
        m_Start.m_Quit = [this] { ++m_Quits; };
        for (const char* screen : {"Start", "Credits", "MPSetupScreen", "Message"})
            Screen(screen).Deactivate();
        Screen("Start").Activate();
    }
    ~StartScreen() override { SetGameUI(nullptr); }

    static bool Prepare()
    {
        for (const char* page : {"main", "multi_nogamespy", "ip_select"})
            Testing::WriteShipModel(std::string("gfx/interface/mainmenu/") + page + ".bmod");
        return true;
    }

    static cVellocControl& Find(const char* control) { return *Screen("Start").FindControl(control); }
    static bool Shown(const char* control) { return Find(control).m_bVisible; }

    /// Until the page machine stands in that phase, at most a few seconds.
    void RunUntilPhase(int phase)
    {
        for (int frame = 0; frame < 600 && m_Start.m_nPhase != phase; ++frame)
            NextFrame();
    }

    /// Clicks each button once its page stands, and waits until the last one's page stands.
    void GoTo(std::initializer_list<const char*> buttons)
    {
        for (const char* button : buttons)
        {
            RunUntilPhase(cStartScreen::StartPhase_Active);
            NextFrame();
            Click(button);
            RunUntilPhase(cStartScreen::StartPhase_Open);
        }
        RunUntilPhase(cStartScreen::StartPhase_Active);
        NextFrame();
    }

    /// With joins of that many attempts of so many milliseconds each.
    void OpenJoinPage(int joinTime, int joinNumber)
    {
        Testing::WriteFile("game_inf/mplayer.inf",
                           CStringFormat("SERVERPORT = 53999\nFINDERPORT = 54000\nMAXPLAYERNUM = 8\nJOINTIME = %d\n"
                                         "JOINNUMBER = %d\n",
                                         joinTime, joinNumber)
                               .Str());
        GoTo({"Button2", "JoinButton"});
    }

    /// Announces a game named so until the first row shows it. The search listens on any free port here, which a
    /// new search may change.
    bool Announce(std::string_view name, std::string_view row)
    {
        cRawPeer announcer(Network::cRealSocketSystem::Get(), {Network::LOOPBACK_HOST, cMPApi::Get().GetFinderPort()});
        cPayload announcement(name.begin(), name.end());
        announcement.push_back(0);
        return Testing::WaitUntil([&] {
            announcer.SendDatagram(announcement);
            Testing::TurnNetwork(*this, std::chrono::milliseconds(20));
            return m_Start.GetControlText("IpLstText0") == row;
        });
    }

    bool m_Prepared = (Load(SCREENS), Prepare());
    cScreensGameUI m_UI;
    cStartScreen& m_Start = cStartScreen::Get();
    int m_Quits = 0;
};

TEST_F(StartScreen, TheMainPageShowsItsButtonsOnlyOnceItHasFlownIn)
{
    EXPECT_TRUE(m_Start.m_bScenesLoaded);
    ASSERT_NE(m_Start.GetPageModel(cStartScreen::StartPage_Main), nullptr);
    NextFrame();
    EXPECT_LT(m_Start.m_nPhase, cStartScreen::StartPhase_Active);
    EXPECT_FALSE(Shown("Button1"));

    RunUntilPhase(cStartScreen::StartPhase_Active);
    NextFrame();
    EXPECT_EQ(m_Start.m_nPhase, cStartScreen::StartPhase_Active);
    for (const char* button : {"Button1", "Button2", "Button4", "Button5"})
    {
        EXPECT_TRUE(Shown(button)) << button;
        EXPECT_TRUE(Find(button).m_bEnabled) << button;
    }
}

TEST_F(StartScreen, JoinPageListsTheLocalGamesJoinsARowsAddressCountsDotsAndComesBackAfterTheLastAttempt)
{
    Testing::WriteFile("game_inf/mplayer.inf", "SERVERPORT = 53999\nFINDERPORT = 54000\nMAXPLAYERNUM = 8\n"
                                               "JOINTIME = 300\nJOINNUMBER = 2\n");
    cOptions::Get().SetLastJoinIP("10.1.2.3");
    RunUntilPhase(cStartScreen::StartPhase_Active);
    NextFrame();
    Click("Button2");
    RunUntilPhase(cStartScreen::StartPhase_Open);
    RunUntilPhase(cStartScreen::StartPhase_Active);
    NextFrame();
    ASSERT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Multiplayer);
    EXPECT_TRUE(Shown("CreateServerButton") && Shown("JoinButton") && Shown("MultiplayerBackButton"));
    EXPECT_FALSE(Shown("StartGamespyButton")) << "online play is switched off";

    Click("JoinButton");
    RunUntilPhase(cStartScreen::StartPhase_Open);
    RunUntilPhase(cStartScreen::StartPhase_Active);
    NextFrame();
    ASSERT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Join);
    EXPECT_EQ(m_Start.GetControlText("IPAddress"), "10.1.2.3");
    EXPECT_EQ(m_Start.GetControlText("ConnStat"), "#iC_START_42#");
    EXPECT_TRUE(Shown("IpLstButton3") && Shown("IpLstText3") && Shown("ConnStat") && Shown("JoinIPButton"));

    // The network front rebuilds the list whole; a fifth game has no row.
    const std::pair<const char*, int> games[] = {{"", -1},          {"127.0.0.1 Duel", 0}, {"1.2.3 Short", 1},
                                                 {"10.0.0.5 A", 2}, {"10.0.0.6 B", 3},     {"10.0.0.9 E", 4}};
    for (const auto& [text, index] : games)
        m_Start.GameFoundCB(text, index);
    EXPECT_EQ(m_Start.GetControlText("IpLstText3"), "10.0.0.6 B");
    m_Start.OnLanGame(1);
    EXPECT_EQ(m_Start.m_nJoinDotTime, 0u) << "an address is at least seven characters";
    // A click into the field hides the hint; Join with nothing typed tries nothing and shows it again.
    KindCast<cVellocEditField>(&Find("IPAddress"))->SetText(" ");
    m_Start.OnAddressFocus();
    Click("JoinIPButton");
    EXPECT_EQ(m_Start.m_nJoinDotTime, 0u);
    EXPECT_TRUE(Shown("ConnStat"));
    EXPECT_EQ(m_Start.GetControlText("ConnStat"), "#iC_START_42#");
    EXPECT_TRUE(Find("JoinIPButton").m_bEnabled);

    Click("IpLstButton0");
    EXPECT_NE(m_Start.m_nJoinDotTime, 0u);
    EXPECT_EQ(m_Start.GetControlText("ConnStat"), "#iC_START_08#");
    EXPECT_FALSE(Find("JoinIPButton").m_bEnabled);
    EXPECT_FALSE(Find("IPAddress").m_bEnabled);
    Advance(std::chrono::milliseconds(501));
    m_Start.RefreshConnection(0);
    m_Start.RefreshConnection(0);
    EXPECT_EQ(m_Start.GetControlText("ConnStat"), "#iC_START_08#.") << "one dot each half second";

    for (int step = 0; step < 20 && m_Start.m_nJoinDotTime != 0; ++step)
    {
        Advance(std::chrono::milliseconds(100));
        MPTimerServer().Refresh();
        NextFrame();
    }
    EXPECT_EQ(m_Start.m_nJoinDotTime, 0u) << "two attempts of 300 ms";
    EXPECT_EQ(m_Start.GetControlText("ConnStat"), "#iC_START_09##b##iC_START_09a#");
    EXPECT_TRUE(Find("JoinIPButton").m_bEnabled);
    EXPECT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Join);

    Click("BackFromJoinButton");
    RunUntilPhase(cStartScreen::StartPhase_Open);
    EXPECT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Multiplayer);
    cMPApi::Get().CloseSession();
}

TEST_F(StartScreen, TheLocalGameListScrollsToEveryGameAndANewSearchShowsNoneOfTheLastOnes)
{
    GoTo({"Button2", "JoinButton"});
    ASSERT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Join);

    m_Start.GameFoundCB("", -1);
    for (int game = 0; game < 8; ++game)
    {
        EXPECT_EQ(Shown("IpLstBar"), game > cStartScreen::ADDRESS_ROWS) << "beside rows that show some of " << game;
        m_Start.GameFoundCB(CStringFormat("127.0.0.%d Host%d", game + 1, game + 1), game);
    }
    EXPECT_TRUE(Shown("IpLstBar"));
    auto& bar = static_cast<cVellocScrollBar&>(Find("IpLstBar"));
    const auto rows = [&] {
        std::vector<std::string> texts;
        for (int row = 0; row < cStartScreen::ADDRESS_ROWS; ++row)
            texts.push_back(m_Start.GetControlText("IpLstText" + std::to_string(row)).Str());
        return texts;
    };
    EXPECT_THAT(rows(),
                testing::ElementsAre("127.0.0.1 Host1", "127.0.0.2 Host2", "127.0.0.3 Host3", "127.0.0.4 Host4"));
    const struct
    {
        int m_Notches; ///< Towards the player scrolls down.
        const char* m_First;
    } turns[] = {{-1, "127.0.0.2 Host2"}, {-10, "127.0.0.5 Host5"}, {2, "127.0.0.3 Host3"}, {-2, "127.0.0.5 Host5"}};
    for (const auto& turn : turns)
    {
        Move("IpLstButton1");
        Wheel(turn.m_Notches);
        EXPECT_EQ(rows().front(), turn.m_First) << turn.m_Notches;
        EXPECT_EQ(bar.GetStep() + 1, turn.m_First[8] - '0') << "the bar stands at the first row's game";
    }
    // Dragged, the bar moves the rows by whole games.
    bar.SetPosition(1.4f);
    EXPECT_EQ(rows().front(), "127.0.0.2 Host2");
    Move("IpLstBar");
    Wheel(-5);
    EXPECT_EQ(rows().front(), "127.0.0.5 Host5") << "the wheel over the bar scrolls the rows";
    // Every game can be chosen: the last row now shows the eighth, and a click joins its address.
    EXPECT_EQ(rows().back(), "127.0.0.8 Host8");
    Click("IpLstButton3");
    EXPECT_NE(m_Start.m_nJoinDotTime, 0u);
    EXPECT_EQ(cMPApi::Get().GetServerAddressText().Str().substr(0, 10), "127.0.0.8:");
    m_Start.OnBackFromJoin(); // Escape: the page's buttons wait while a join runs
    RunUntilPhase(cStartScreen::StartPhase_Open);
    RunUntilPhase(cStartScreen::StartPhase_Active);
    ASSERT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Multiplayer);

    // The games heard before are gone by now, or may be: the page comes back with an empty list until they are heard.
    Click("JoinButton");
    RunUntilPhase(cStartScreen::StartPhase_Open);
    EXPECT_THAT(rows(), testing::ElementsAre("", "", "", ""));
    EXPECT_FALSE(Shown("IpLstBar"));
    m_Start.OnLanGame(0);
    EXPECT_EQ(m_Start.m_nJoinDotTime, 0u);
    cMPApi::Get().CloseClient();
}

TEST_F(StartScreen, JoinedHostOfAnotherVersionIsRefusedAndAGoodOneLeadsToTheSetupScreenAsAClient)
{
    cMPApi& api = cMPApi::Get();
    for (const bool sameVersion : {false, true})
    {
        SCOPED_TRACE(sameVersion);
        // This machine's session stands in for the joined one; a bare client plays its host.
        api.HostGame(false, 8, cMPApi::eReach::ThisMachine);
        cKp5ClientInfo own;
        own.m_szVersion = "1.0";
        api.SetOwnClientInfo(own);
        const std::string address = api.GetServerAddressText().Str();
        const auto port = static_cast<uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)));
        Network::cGameClient_Frame host(Network::cRealSocketSystem::Get(), MakeProbeCatalogue());
        host.Connect("127.0.0.1", port, Network::eTransport::Datagram);
        cKp5ClientInfo hostRecord;
        hostRecord.m_bHost = true;
        hostRecord.m_szVersion = sameVersion ? "1.0" : "0.9";
        bool sent = false;
        ASSERT_TRUE(Testing::WaitUntil([&] {
            Testing::TurnNetwork(*this, std::chrono::milliseconds(20));
            host.Tick();
            if (!sent && host.GetOwnID() >= 0)
            {
                host.SendOwnInfo(hostRecord);
                sent = true;
            }
            cKp5ClientInfo record;
            return api.GetNetPlayerCount() == 2 && api.GetClientInfoByIndex(1, record) && record.m_bHost;
        }));

        m_Start.m_nTargetPage = cStartScreen::StartPage_Join;
        m_Start.JoinResultCB("127.0.0.1", true);
        EXPECT_EQ(cOptions::Get().GetLastJoinIP(), "127.0.0.1");
        EXPECT_EQ(Screen("Message").m_Active, !sameVersion);
        EXPECT_EQ(m_Start.m_nTargetPage == cStartScreen::StartPage_MPSetup, sameVersion);
        if (sameVersion)
        {
            EXPECT_EQ(m_Start.m_nMPSetupMode, cStartScreen::MPSetup_Client);
        }
        cMessageScreen::Get().Close();
        host.Disconnect();
        api.CloseSession();
    }
}

TEST_F(StartScreen, AJoinThatTheHostRefusesToAKickedPlayerSaysSoAndKeepsTheJoinPage)
{
    // As when the join went through from another address, and the host refused the player by his name.
    m_Start.m_nTargetPage = cStartScreen::StartPage_MPSetup;
    m_Start.JoinRefusedCB(Network::KICK_BANNED);
    EXPECT_EQ(m_Start.m_nTargetPage, cStartScreen::StartPage_Join);
    EXPECT_EQ(m_Start.GetControlText("ConnStat"), "#iMP_KICKED#");
    EXPECT_TRUE(Find("JoinIPButton").m_bEnabled);
    EXPECT_EQ(m_Start.m_nJoinDotTime, 0u);
    EXPECT_TRUE(Screen("Message").m_Active);
    EXPECT_EQ(cMessageScreen::Get().m_Text, "#iMP_KICKED#");
    EXPECT_FALSE(cMPApi::Get().IsInSession());
    cMessageScreen::Get().Close();
    // Read, the refusal leaves the status to the hint: the host may make a new game that takes the player.
    EXPECT_EQ(m_Start.GetControlText("ConnStat"), "#iC_START_42#");
}

TEST_F(StartScreen, AfterARefusedJoinThePageListsTheGamesAnnouncedFromThenOn)
{
    GoTo({"Button2", "JoinButton"});
    ASSERT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Join);
    m_Start.GameFoundCB("", -1);
    m_Start.GameFoundCB("127.0.0.9 Closed", 0);
    Click("IpLstButton0");
    m_Start.JoinRefusedCB(Network::KICK_BANNED);
    cMessageScreen::Get().Close();
    EXPECT_EQ(m_Start.GetControlText("IpLstText0"), "") << "a game heard before the join may have closed since";

    cMPApi& api = cMPApi::Get();
    EXPECT_TRUE(Announce("Alpha", "127.0.0.1 Alpha")) << "the page listens again";
    Click("IpLstButton0");
    EXPECT_EQ(cMPApi::Get().GetServerAddressText().Str().substr(0, 10), "127.0.0.1:") << "and a row joins its game";
    api.CloseClient();
}

TEST_F(StartScreen, AfterAJoinThatTimedOutThePageListsAGameAnnouncedLaterAndDropsOneThatIsGone)
{
    OpenJoinPage(300, 2);
    ASSERT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Join);
    ASSERT_TRUE(Announce("Alba", "127.0.0.1 Alba"));

    // The player clicks into the address field, which stops the search while he types.
    Click("IPAddress");
    KindCast<cVellocEditField>(&Find("IPAddress"))->SetText("192.0.2.250");
    Click("JoinIPButton");
    ASSERT_TRUE(Testing::WaitUntil([&] {
        Testing::TurnNetwork(*this, std::chrono::milliseconds(50));
        return m_Start.m_nJoinDotTime == 0;
    }));
    ASSERT_EQ(m_Start.GetControlText("ConnStat"), "#iC_START_09##b##iC_START_09a#");

    // The host that was listed goes; within four seconds its row is empty.
    for (int step = 0; step < 80 && m_Start.GetControlText("IpLstText0") != ""; ++step)
        Testing::TurnNetwork(*this, std::chrono::milliseconds(50));
    EXPECT_EQ(m_Start.GetControlText("IpLstText0"), "") << "a game that has gone is dropped";
    EXPECT_TRUE(Announce("Brann", "127.0.0.1 Brann")) << "a game created later is listed";
    cMPApi::Get().CloseClient();
}

TEST_F(StartScreen, AJoinIntoAGameInPlayOrFullIsToldSoAtOnceAndNeverThatNoGameAnswered)
{
    OpenJoinPage(5000, 10);
    ASSERT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Join);
    cMPApi& api = cMPApi::Get();
    for (const bool started : {true, false})
    {
        SCOPED_TRACE(started);
        cTestPlayer host(Network::cRealSocketSystem::Get(), {.m_PlayerLimit = 1});
        host.m_Api.HostGame(false, 8, cMPApi::eReach::ThisMachine);
        ASSERT_TRUE(Testing::WaitUntil([&] {
            host.Refresh();
            Testing::TurnNetwork(*this, std::chrono::milliseconds(20));
            return host.m_Api.GetClientState() >= 0;
        }));
        if (started)
            host.m_Api.StartGame();
        const std::string address = host.m_Api.GetServerAddressText().Str();
        api.Configure({.m_ServerPort = static_cast<uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)))});
        KindCast<cVellocEditField>(&Find("IPAddress"))->SetText("127.0.0.1");
        Click("JoinIPButton");
        const auto joinStarted = std::chrono::steady_clock::now();
        ASSERT_TRUE(Testing::WaitUntil([&] {
            host.Refresh();
            Testing::TurnNetwork(*this, std::chrono::milliseconds(20));
            return m_Start.m_nJoinDotTime == 0;
        }));
        EXPECT_LT(std::chrono::steady_clock::now() - joinStarted, std::chrono::seconds(3)) << "at once";
        const char* told = started ? "#iMP_JOIN_STARTED#" : "#iMP_JOIN_FULL#";
        EXPECT_EQ(m_Start.GetControlText("ConnStat"), told);
        EXPECT_EQ(cMessageScreen::Get().m_Text, told);
        EXPECT_TRUE(Find("JoinIPButton").m_bEnabled) << "the page is the player's again";
        EXPECT_FALSE(api.IsInSession());
        cMessageScreen::Get().Close();
        host.m_Api.CloseSession();
    }
    api.Configure({});
    api.CloseClient();
}

TEST_F(StartScreen, ArrivingRecordGivesAJoinedClientTheRaceOfItsEmpiresCoPlayerAndNothingElse)
{
    const struct
    {
        const char* m_Case;
        int m_SetupMode;
        int32_t m_Team, m_Empire;
        int32_t m_Race; ///< The own afterwards; the own record is team 1, empire 2, race 0, the other's race 1.
    } cases[] = {
        {"a joined client on the same team and empire", 1, 1, 2, 1},
        {"a host", 0, 1, 2, 0},
        {"another team", 1, 2, 2, 0},
        {"another empire", 1, 1, 3, 0},
    };
    cMPApi& api = cMPApi::Get();
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.m_Case);
        // The start screen holds the record slot: the arrivals below reach it as well.
        m_Start.m_nSetupMode = test.m_SetupMode;
        api.HostGame(false, 8, cMPApi::eReach::ThisMachine);
        cKp5ClientInfo own;
        own.m_nTeam = 1;
        own.m_nEmpire = 2;
        own.m_nRace = 0;
        api.SetOwnClientInfo(own);
        const std::string address = api.GetServerAddressText().Str();
        const auto port = static_cast<uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)));
        Network::cGameClient_Frame other(Network::cRealSocketSystem::Get(), MakeProbeCatalogue());
        other.Connect("127.0.0.1", port, Network::eTransport::Datagram);
        cKp5ClientInfo record;
        record.m_nTeam = test.m_Team;
        record.m_nEmpire = test.m_Empire;
        record.m_nRace = 1;
        bool sent = false;
        ASSERT_TRUE(Testing::WaitUntil([&] {
            Testing::TurnNetwork(*this, std::chrono::milliseconds(20));
            other.Tick();
            if (!sent && other.GetOwnID() >= 0)
            {
                other.SendOwnInfo(record);
                sent = true;
            }
            cKp5ClientInfo arrived;
            return sent && api.GetClientInfoByID(other.GetOwnID(), arrived) && arrived.m_nRace == 1;
        }));

        m_Start.InfoArrivedCB(other.GetOwnID());
        ASSERT_TRUE(cPlayers::Get().GetOwnPlayerInfo(own));
        EXPECT_EQ(own.m_nRace, test.m_Race);
        m_Start.InfoArrivedCB(other.GetOwnID());
        ASSERT_TRUE(cPlayers::Get().GetOwnPlayerInfo(own));
        EXPECT_EQ(own.m_nRace, test.m_Race) << "a second arrival changes nothing";
        other.Disconnect();
        api.CloseSession();
    }
}

TEST_F(StartScreen, CreditsShowAndTheirEndReturnsToTheMainMenu)
{
    RunUntilPhase(cStartScreen::StartPhase_Active);
    NextFrame();
    Click("Button4");
    RunUntilPhase(cStartScreen::StartPhase_Open);
    NextFrame();
    EXPECT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Credits);
    EXPECT_TRUE(Screen("Credits").m_Active);
    EXPECT_TRUE(m_Start.GetPageModel(cStartScreen::StartPage_Main)->IsHiddenInTree());

    // Escape starts the fade-out; once faded the credits close and the main page comes back.
    Press(27);
    Wait(std::chrono::seconds(3));
    EXPECT_FALSE(Screen("Credits").m_Active);
    EXPECT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Main);
    RunUntilPhase(cStartScreen::StartPhase_Active);
    EXPECT_EQ(m_Start.m_nPhase, cStartScreen::StartPhase_Active);
}

TEST_F(StartScreen, TheTitleGivesWayToTheSetupScreenAndComesBackWithTheMenu)
{
    // The setup screen's panels stand where the title is; a title left up shows through their top edges.
    RunUntilPhase(cStartScreen::StartPhase_Active);
    NextFrame();
    EXPECT_TRUE(Shown("Title"));
    EXPECT_TRUE(Shown("Motto"));
    Click("Button1");
    for (int frame = 0; frame < 600 && m_Start.m_nPage != cStartScreen::StartPage_MPSetup; ++frame)
        NextFrame();
    NextFrame();
    ASSERT_EQ(m_Start.m_nPage, cStartScreen::StartPage_MPSetup);
    EXPECT_FALSE(Shown("Title"));
    EXPECT_FALSE(Shown("Motto"));

    m_Start.ReturnToPage(cStartScreen::StartPage_Main);
    NextFrame();
    EXPECT_TRUE(Shown("Title"));
    EXPECT_TRUE(Shown("Motto"));
}

TEST_F(StartScreen, QuitEndsTheProgramOnlyOnYes)
{
    RunUntilPhase(cStartScreen::StartPhase_Active);
    NextFrame();
    for (const auto& [answer, quits] : {std::pair{cMessageScreen::RESULT_NO, 0},
                                        {cMessageScreen::RESULT_NO_ANSWER, 0},
                                        {cMessageScreen::RESULT_YES, 1}})
    {
        m_Quits = 0;
        Click("Button5");
        NextFrame();
        EXPECT_TRUE(Screen("Message").m_Active);
        m_Start.OnQuitAnswer(answer);
        EXPECT_EQ(m_Quits, quits) << answer;
        cMessageScreen::Get().Close();
    }
}

TEST_F(StartScreen, ASkirmishWithoutLevelListsLeadsOnToTheSetupScreenThatNamesTheFault)
{
    // This folder holds no level lists: the setup screen says so where it would offer the maps.
    RunUntilPhase(cStartScreen::StartPhase_Active);
    NextFrame();
    Click("Button1");
    NextFrame();
    EXPECT_FALSE(Screen("Message").m_Active);
    EXPECT_EQ(m_Start.m_nTargetPage, cStartScreen::StartPage_MPSetup);
    EXPECT_EQ(m_Start.m_pLevelCatalogue, nullptr);
}

void WriteCommandLineSettings()
{
    Testing::WriteFile("game_inf/mplayer.inf", "SERVERPORT = 53921\nFINDERPORT = 53922\nMAXPLAYERNUM = 8\n"
                                               "JOINTIME = 300\nJOINNUMBER = 2\n");
    cOptions::Get().SetGameSpyName("Online");
}

TEST_F(StartScreen, ACommandLineHostsOrJoinsAndNamesThePlayerButAClientWithoutAddressOnlyShowsTheJoinPage)
{
    // Without a network adapter neither option acts: the line then leaves the menu and the name as they are.
    const bool hasNetwork = Network::GetNumberOfInterfaces() > 0;
    WriteCommandLineSettings();
    cOptions& options = cOptions::Get();
    const struct
    {
        const char* m_Line;
        int m_Page;
        bool m_Hosts;
        bool m_Joins;
        const char* m_Name;
    } CASES[] = {
        {"/SERVER", cStartScreen::StartPage_MPSetup, true, false, "Online"},
        {"/server /client /ip=127.0.0.1", cStartScreen::StartPage_MPSetup, true, false, "Online"},
        {"/client /ip= 127.0.0.1 /name=Pilot", cStartScreen::StartPage_Join, false, true, "Pilot"},
        {"/client /ip=", cStartScreen::StartPage_Join, false, false, "Online"},
        {"/client", cStartScreen::StartPage_Join, false, false, "Online"},
    };
    cMPApi& api = cMPApi::Get();
    for (const auto& test : CASES)
    {
        SCOPED_TRACE(test.m_Line);
        options.SetMPName("Nobody-before");
        m_Start.m_nJoinDotTime = 0;
        cCommandLine::Get().SetText(test.m_Line);
        EXPECT_EQ(m_Start.ApplyCommandLine(), hasNetwork ? test.m_Page : cStartScreen::StartPage_Main);
        EXPECT_EQ(api.IsServer(), hasNetwork && test.m_Hosts);
        EXPECT_EQ(m_Start.m_nJoinDotTime != 0, hasNetwork && test.m_Joins);
        EXPECT_EQ(options.GetMPName(), hasNetwork ? test.m_Name : "Nobody-before");
        if (hasNetwork && test.m_Page == cStartScreen::StartPage_Join)
        {
            EXPECT_EQ(m_Start.GetControlText("IPAddress"), test.m_Joins ? "127.0.0.1" : "");
        }
        api.CloseSession();
    }
    cCommandLine::Get().SetText(" ");
}

// A second copy on this machine whose "/server" finds the port taken by the first has no session to set up: it says
// why over its menu, where the setup screen would show a session that is not there.
TEST_F(StartScreen, AServerLineWhosePortIsTakenSaysWhyAndStaysOnTheMenu)
{
    ASSERT_GT(Network::GetNumberOfInterfaces(), 0) << "the line hosts only on a machine with a network adapter";
    const cRawPeer squatter(Network::cRealSocketSystem::Get());
    WriteCommandLineSettings();
    cMPApi& api = cMPApi::Get();
    cMPSettings settings = cMPSettings::Load();
    settings.m_ServerPort = squatter.GetPort();
    api.Configure(settings);
    cCommandLine::Get().SetText("/server");
    Screen("Start").Deactivate();
    Screen("Start").Activate();
    EXPECT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Main);
    EXPECT_FALSE(api.IsInSession());
    EXPECT_TRUE(cMessageScreen::Get().IsOpen());
    // What is in use, whose setting it is, and what to do: no name of a socket error.
    EXPECT_EQ(cMessageScreen::Get().m_Text,
              CStringFormat("#iC_START_PORTUSED# %u, #iC_START_PORTUSED2#", squatter.GetPort()));
    for (int frame = 0; frame < 100; ++frame)
        NextFrame();
    EXPECT_FALSE(Screen("MPSetupScreen").m_Active);
    EXPECT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Main);
    cMessageScreen::Get().Close();
    cCommandLine::Get().SetText(" ");
    api.Configure(cMPSettings::Load());
}

// Without "server" or "client" the line asks for no network, so that a machine without one must act alike: a name
// or an address alone stay on the menu and are not taken.
TEST_F(StartScreen, ACommandLineThatNeitherHostsNorJoinsKeepsTheMenuAndTheName)
{
    WriteCommandLineSettings();
    cOptions& options = cOptions::Get();
    cMPApi& api = cMPApi::Get();
    for (const char* line : {"/name=Nobody", "/ip=127.0.0.1 /name=Pilot"})
    {
        SCOPED_TRACE(line);
        options.SetMPName("Nobody-before");
        m_Start.m_nJoinDotTime = 0;
        cCommandLine::Get().SetText(line);
        EXPECT_EQ(m_Start.ApplyCommandLine(), cStartScreen::StartPage_Main);
        EXPECT_FALSE(api.IsInSession());
        EXPECT_EQ(m_Start.m_nJoinDotTime, 0U);
        EXPECT_EQ(options.GetMPName(), "Nobody-before");
        EXPECT_EQ(m_Start.GetControlText("IPAddress"), "");
    }
    cCommandLine::Get().SetText(" ");
}

TEST_F(StartScreen, AGameThatStartsBeforeTheSetupScreenHasTheLevelLeavesThisMachineOut)
{
    cMPApi& api = cMPApi::Get();
    api.HostGame(false, 8, cMPApi::eReach::ThisMachine);
    ASSERT_TRUE(api.IsInSession());
    m_Start.SessionStartedCB();
    EXPECT_FALSE(api.IsInSession()) << "no level was fetched: its world would not be the host's";
    EXPECT_EQ(cMessageScreen::Get().m_Text, "#iMULTI_14#");
    cMessageScreen::Get().Close();
    api.CloseSession();
}

TEST_F(StartScreen, ReactivatingLeavesOneRefreshAndForgetsWhereItWas)
{
    RunUntilPhase(cStartScreen::StartPhase_Active);
    Screen("Start").Deactivate();
    EXPECT_FALSE(m_Start.m_bScenesLoaded);
    m_Start.ReturnToPage(cStartScreen::StartPage_Credits);
    Screen("Start").Activate();
    EXPECT_EQ(m_Start.m_nPhase, cStartScreen::StartPhase_Begin);
    EXPECT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Main);

    // Refreshed twice a frame, the page would fly in at twice the speed.
    int frames = 0;
    for (; frames < 600 && m_Start.m_nPhase != cStartScreen::StartPhase_Active; ++frames)
        NextFrame();
    Screen("Start").Deactivate();
    Screen("Start").Activate();
    int again = 0;
    for (; again < 600 && m_Start.m_nPhase != cStartScreen::StartPhase_Active; ++again)
        NextFrame();
    EXPECT_EQ(again, frames);
}

TEST_F(StartScreen, BackAtTheMenuNothingOfAnEarlierCampaignIsCarried)
{
    cGameDataHolder& holder = cGameDataHolder::Get();
    holder.m_CarriedGroups.push_back(std::make_unique<cGameDataHolder::cGroupHolder>());
    holder.m_CarriedHeroes.push_back(std::make_unique<cGameDataHolder::cHeroHolder>());
    holder.m_CarriedResearchPoints = 40;
    Screen("Start").Deactivate();
    Screen("Start").Activate();
    EXPECT_TRUE(holder.m_CarriedGroups.empty());
    EXPECT_TRUE(holder.m_CarriedHeroes.empty());
    EXPECT_EQ(holder.m_CarriedResearchPoints, 40) << "only the units go";
}

TEST_F(StartScreen, CreditsTakeOnlyTheBlocksTheyAskForByTheirExactNames)
{
    struct sCase
    {
        const char* m_File;
        bool m_Longer; ///< Than the frame alone, which scrolls by 466.
    };
    const sCase cases[] = {
        {"[Nothing] { }", false},
        {"[Other] { [] { [Job] { Name = \"A\" } } }", false},
        {"[Credits] { [northvane] { [Job] { Name = \"A\" } } }", false},
        {"[credits] { [] { [Job] { Name = \"A (the note)\" } } }", true},
        {"[Credits] { [Northvane] { [Job] { } } }", true},
    };
    cCreditsScreen& credits = cCreditsScreen::Get();
    for (const sCase& c : cases)
    {
        std::ofstream("credits.inf") << c.m_File;
        credits.BuildList("credits.inf");
        if (c.m_Longer)
            EXPECT_GT(credits.ScrollLength, 466) << c.m_File;
        else
            EXPECT_FLOAT_EQ(credits.ScrollLength, 466) << c.m_File;
    }
    credits.BuildList("missing.inf");
    EXPECT_FLOAT_EQ(credits.ScrollLength, 466);
}

TEST_F(StartScreen, TheCreditsLettersKeepADarkEdgeOverTheBackdropsSun)
{
    std::ofstream("credits.inf") << "[Credits] { [Northvane] { [Job] { Name = \"Ada\" } } }";
    cCreditsScreen& credits = cCreditsScreen::Get();
    credits.BuildList("credits.inf");
    Draws().clear();
    for (const std::unique_ptr<cCreditsScreen::cList>& item : credits.Items)
        item->Draw({0, 0}, 1);

    // The web addresses, the job and the name, each glyph after its four shadows.
    size_t letters = 0;
    size_t shadows = 0;
    for (const Testing::cDrawnGlyph& glyph : Testing::GetDrawnGlyphs(Draws()))
        ++(glyph.m_Color.WithAlpha(0) == argb(0, 0, 0, 0) ? shadows : letters);
    EXPECT_GT(letters, 0U);
    EXPECT_EQ(shadows, 4 * letters);
}

TEST(CameraKey, ReadsKeyLinesAndSkipsThoseThatDoNotRead)
{
    struct sCase
    {
        const char* m_Line;
        bool m_Read;
        const char* m_RelativeTo;
        float m_Time, m_EyeX, m_TargetZ;
    };
    const sCase cases[] = {
        {"RelativeTo=World, ActTime=1.500000, Pos=1.000000,2.000000,3.000000 Target=4.000000,5.000000,6.000000", true,
         "World", 1.5f, 1, 6},
        {"RelativeTo=s_blueguard, ActTime=2, Pos=-1,0,0 Target=0,0,9", true, "s_blueguard", 2, -1, 9},
        {"ActTime=3, Pos=7,0,0 Target=0,0,1", true, "World", 3, 7, 1},
        {"RelativeTo=World, ActTime=3, Pos=7,0 Target=0,0,1", false, "", 0, 0, 0},
        {"RelativeTo=World, ActTime=x, Pos=1,2,3 Target=4,5,6", false, "", 0, 0, 0},
        {"no key here", false, "", 0, 0, 0},
    };
    for (const sCase& c : cases)
    {
        const std::optional<cCameraKey> key = cCameraKey::Parse(c.m_Line);
        ASSERT_EQ(key.has_value(), c.m_Read) << c.m_Line;
        if (!key)
            continue;
        EXPECT_EQ(key->m_RelativeTo, c.m_RelativeTo) << c.m_Line;
        EXPECT_FLOAT_EQ(key->m_ActTime, c.m_Time) << c.m_Line;
        EXPECT_FLOAT_EQ(key->m_Pos.x, c.m_EyeX) << c.m_Line;
        EXPECT_FLOAT_EQ(key->m_Target.z, c.m_TargetZ) << c.m_Line;
    }
}

TEST(CameraAnimator, APathNameReachesNoOtherFolder)
{
    EXPECT_EQ(cCameraAnimator::PathFileName("DemoMode"), CString("Cameras/DemoMode.cam"));
    for (const char* name : {"", "../x", "a/b", "a\\b", "/etc/x", "c:x", ".."})
        EXPECT_FALSE(cCameraAnimator::PathFileName(name)) << name;
}
} // namespace
