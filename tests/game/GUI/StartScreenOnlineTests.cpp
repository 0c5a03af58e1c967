#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Network/Lobby/LobbyClient.h"
#include "COMMON/Network/Lobby/LobbyRecords.h"
#include "COMMON/Network/Lobby/LobbyServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Network/MPSettings.h"
#include "COMMON/Overlay/Translator.h"
#include "COMMON/Platform/Os/SettingsStore.h"
#include "COMMON/Platform/Os/Sockets/RealSocketSystem.h"
#include "COMMON/System/CommandLine.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "game/GUI/GSRoomName.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/ScreensGameUI.h"
#include "game/GUI/Start/StartScreen.h"
#include "game/Settings/Options.h"
#include "tests/COMMON/Network/Support/RawPeer.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/GUI/Support/FakeOnlineService.h"

#include <gmock/gmock.h>

#include <optional>
#include <thread>

using namespace Network::Lobby;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
constexpr const char* SCREENS = R"(
    [GameViewport] { }
    [Start]
    {
        shortcut = "Escape", 27
        [Draw] { type = "Text" TwoDArea = 0, 0, 1, 1 }
        [Button1] { type = "Button" TwoDArea = 550, 200, 190, 40 Visible = 0 }
        [Button2] { type = "Button" TwoDArea = 550, 250, 190, 40 Visible = 0 }
        [Button3] { type = "Button" TwoDArea = 550, 300, 190, 40 Visible = 0 }
        [Button4] { type = "Button" TwoDArea = 550, 350, 190, 40 Visible = 0 }
        [Button5] { type = "Button" TwoDArea = 550, 400, 190, 40 Visible = 0 }
        [CreateServerButton] { type = "Button" TwoDArea = 550, 200, 190, 40 Visible = 0 }
        [JoinButton] { type = "Button" TwoDArea = 550, 250, 190, 40 Visible = 0 }
        [StartGamespyButton] { type = "Button" TwoDArea = 550, 300, 190, 40 Visible = 0 }
        [MultiplayerBackButton] { type = "Button" TwoDArea = 550, 350, 190, 40 Visible = 0 }
        [IPAddress] { type = "EditField" TwoDArea = 550, 200, 190, 20 Visible = 0 }
        [ConnStat] { type = "Text" TwoDArea = 550, 225, 190, 20 Visible = 0 }
        [CoverButton] { type = "Button" TwoDArea = 0, 0, 800, 600 Visible = 0 }
        [GameSpyNameImage] { type = "Image" Area = 550, 420, 190, 40 Visible = 0 }
        [GameSpyNameField] { type = "EditField" TwoDArea = 550, 430, 190, 20 Visible = 0 }
        [lstLobbyGames] { type = "ListBox" TwoDArea = 30, 90, 470, 100 Font = "sima" Visible = 0 }
        [lstLobbyPlayers] { type = "ListBox" TwoDArea = 30, 200, 470, 100 Font = "sima" Visible = 0 }
        [lstLobbyChat] { type = "ListBox" TwoDArea = 30, 310, 470, 100 Font = "sima" Visible = 0 }
        [edtLobbyChat] { type = "EditField" TwoDArea = 30, 420, 470, 20 Visible = 0 }
        [btnLobbyCreateGame] { type = "Button" TwoDArea = 550, 200, 190, 40 Visible = 0 }
        [btnLobbyJoinGame] { type = "Button" TwoDArea = 550, 250, 190, 40 Visible = 0 }
        [btnLobbyRefresh] { type = "Button" TwoDArea = 550, 300, 190, 40 Visible = 0 }
        [btnLobbyBack] { type = "Button" TwoDArea = 550, 350, 190, 40 Visible = 0 }
        [lstRoomPlayers] { type = "ListBox" TwoDArea = 30, 90, 470, 100 Font = "sima" Visible = 0 }
        [lstRoomChat] { type = "ListBox" TwoDArea = 30, 200, 470, 100 Font = "sima" Visible = 0 }
        [edtRoomChat] { type = "EditField" TwoDArea = 30, 420, 470, 20 Visible = 0 }
        [btnRoomReady] { type = "Button" TwoDArea = 550, 200, 190, 40 Visible = 0 }
        [btnRoomStart] { type = "Button" TwoDArea = 550, 250, 190, 40 Visible = 0 }
        [btnRoomBack] { type = "Button" TwoDArea = 550, 350, 190, 40 Visible = 0 }
        [GamespyLogo1] { type = "Text" TwoDArea = 550, 500, 190, 20 Visible = 0 }
        [GamespyLogo2] { type = "Text" TwoDArea = 550, 500, 190, 20 Visible = 0 }
        [GamespyLogo3] { type = "Text" TwoDArea = 550, 500, 190, 20 Visible = 0 }
    }
    [Credits] { [Window] { type = "Button" TwoDArea = 0, 0, 800, 600 } }
    [MPSetupScreen] { }
    [GSRoomName] { [RoomNameField] { type = "EditField" TwoDArea = 246, 296, 308, 20 } }
    [Message]
    {
        [Text] { type = "Text" TwoDArea = 164, 250, 472, 90 }
        [Button1] { type = "Button" TwoDArea = 236, 348, 150, 37 Visible = 0 }
        [Button2] { type = "Button" TwoDArea = 421, 348, 150, 37 Visible = 0 }
    })";

/// The start screen with online play on, over a service that answers as each test says.
class StartScreenOnline : public cVellocTest
{
protected:
    StartScreenOnline()
    {
        SetGameUI(&m_UI);
        for (const char* screen : {"Start", "Credits", "MPSetupScreen", "Message", "GSRoomName"})
            Screen(screen).Deactivate();
        m_Start.m_OnlineDisabled = false;
        auto service = std::make_unique<Testing::cFakeOnlineService>();
        m_Service = service.get();
        m_Start.m_hOnline = std::move(service);
        cOptions::Get().SetGameSpyName("Anna");
        Screen("Start").Activate();
    }
    ~StartScreenOnline() override
    {
        m_Start.m_hOnline.reset();
        cCommandLine::Get().SetText("");
        SetGameUI(nullptr);
    }

    static bool Prepare()
    {
        for (const char* page : {"main", "multi", "ip_select", "gs_lobby", "gs_room"})
            Testing::WriteShipModel(std::string("gfx/interface/mainmenu/") + page + ".bmod");
        Testing::WriteFile("game_inf/mplayer.inf", "MAXPLAYERNUM = 8\nINGAMEMM = 1\n");
        return true;
    }

    static cVellocControl& Find(const char* control) { return *Screen("Start").FindControl(control); }
    static bool Shown(const char* control) { return Find(control).m_bVisible; }
    static cVellocListBox& List(const char* name) { return *KindCast<cVellocListBox>(&Find(name)); }

    void RunUntilPhase(int phase)
    {
        for (int frame = 0; frame < 600 && m_Start.m_nPhase != phase; ++frame)
            NextFrame();
    }

    /// Until the page has flown in and shows its controls.
    void Settle()
    {
        RunUntilPhase(cStartScreen::StartPhase_Open);
        RunUntilPhase(cStartScreen::StartPhase_Active);
        NextFrame();
    }

    void TypeName(const char* name)
    {
        auto& field = Control<cVellocEditField>("GameSpyNameField");
        field.SetText(name);
        Press(KEY_ENTER);
    }

    /// From the main menu, or from the multiplayer page, through the name prompt: the start screen goes online.
    void EnterOnlineName(bool fromMainMenu = true)
    {
        RunUntilPhase(cStartScreen::StartPhase_Active);
        NextFrame();
        if (fromMainMenu)
        {
            Click("Button2");
            Settle();
        }
        ASSERT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Multiplayer);
        Click("StartGamespyButton");
        TypeName("Anna");
    }

    /// From the main menu through the name prompt into the lobby, every answer of the service a success.
    void GoOnline(bool fromMainMenu = true)
    {
        EnterOnlineName(fromMainMenu);
        m_Service->AnswerConnect(true);
        NextFrame(2);
        m_Service->AnswerJoin(true, ROOM_TITLE);
        NextFrame(2);
        Settle();
        ASSERT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Lobby);
    }

    /// Into a room of the lobby, as its creator or by the listed game.
    void EnterRoom(bool create)
    {
        if (create)
            m_Start.CreateRoom("Anna's Room!");
        else
        {
            m_Service->m_Listed(true, {7, "Bo's game", 0x0A000009, 40}, LISTING_ADD);
            List("lstLobbyGames").m_Cursor = 0;
            Click("btnLobbyJoinGame");
        }
        m_Service->AnswerJoin(true, ROOM_STAGING);
        NextFrame(2);
        Settle();
        ASSERT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Room);
    }

    /// The start screen goes online at the lobby service that the player's settings name.
    void UseLobby(const cLobbyServer& lobby)
    {
        Testing::WriteFile(
            Os::cSettingsStore(Os::GAME_SETTINGS_STORE).GetPath(),
            CStringFormat("GameSpyName=Anna\nLobbyServer= 127.0.0.1:%u\n", lobby.GetAddress().m_Port).Str());
        cOptions::Get().Load(false);
        m_Start.m_hOnline.reset();
    }

    /// Frames until `done`, at most `frames`, the lobby service and a client of the test taking their turns between
    /// them. Whether it is done.
    bool RunWithLobby(cLobbyServer& lobby, cLobbyClient* client, const std::function<bool()>& done, int frames = 1000)
    {
        for (int frame = 0; frame < frames && !done(); ++frame)
        {
            NextFrame();
            lobby.Step();
            if (client)
                client->Think();
            // For the sockets, which the test's clock does not move.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    bool m_Prepared = (Load(SCREENS), Prepare());
    cScreensGameUI m_UI;
    cStartScreen& m_Start = cStartScreen::Get();
    Testing::cFakeOnlineService* m_Service = nullptr;
};
} // namespace

TEST_F(StartScreenOnline, TheNamePromptGoesOnlineUnderTheTypedNameAndTheLobbyListsGamesPlayersAndChat)
{
    RunUntilPhase(cStartScreen::StartPhase_Active);
    NextFrame();
    Click("Button2");
    Settle();
    Click("StartGamespyButton");
    EXPECT_TRUE(Shown("GameSpyNameField") && Shown("GameSpyNameImage") && Shown("CoverButton"));
    EXPECT_EQ(m_Start.GetControlText("GameSpyNameField"), "Anna");
    TypeName("");
    EXPECT_TRUE(Shown("GameSpyNameField")) << "an empty name does nothing";
    EXPECT_THAT(m_Service->m_Calls, IsEmpty());

    // Enter let the focus go; the cover behind the prompt gives it back to the field.
    Click("CoverButton");
    TypeName("Cleo");
    EXPECT_FALSE(Shown("GameSpyNameField"));
    EXPECT_EQ(cOptions::Get().GetGameSpyName(), "Cleo");
    EXPECT_THAT(m_Service->TakeCalls(), ElementsAre("title brellomontxp", "connect Cleo"));
    EXPECT_EQ(cMessageScreen::Get().m_Text, "#iC_START_07#");

    m_Service->AnswerConnect(true);
    NextFrame(2);
    EXPECT_THAT(m_Service->TakeCalls(), ElementsAre("join title"));
    EXPECT_TRUE(cMessageScreen::Get().IsOpen()) << "until the lobby is entered";
    m_Service->AnswerJoin(true, ROOM_TITLE);
    NextFrame(2);
    EXPECT_FALSE(cMessageScreen::Get().IsOpen());
    Settle();
    ASSERT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Lobby);
    EXPECT_THAT(m_Service->TakeCalls(), ElementsAre("list"));
    for (const char* control : {"btnLobbyCreateGame", "btnLobbyJoinGame", "btnLobbyRefresh", "btnLobbyBack",
                                "lstLobbyGames", "lstLobbyPlayers", "lstLobbyChat", "edtLobbyChat"})
        EXPECT_TRUE(Shown(control)) << control;
    EXPECT_FALSE(Shown("btnRoomReady"));

    // The players are read from the service's copy each turn; the own line is yellow.
    m_Service->m_Title = {{"Cleo", 0}, {"Bo", MEMBER_STAGING}};
    NextFrame(2);
    ASSERT_EQ(List("lstLobbyPlayers").GetLineCount(), 2);
    EXPECT_EQ(List("lstLobbyPlayers").m_Lines[1], "#c255,255,255,255#Bo#t80#Staging#t120##t165##t210#");
    EXPECT_EQ(List("lstLobbyPlayers").m_Lines[0].Left(21), "#c255,255,0,255#Cleo#");

    // A line typed is sent; only the service's echo shows it.
    Control<cVellocEditField>("edtLobbyChat").SetText("hello");
    cVelloc::Get()->SetFocus(&Find("edtLobbyChat"));
    Press(KEY_ENTER);
    EXPECT_THAT(m_Service->TakeCalls(), ElementsAre("say 0 hello"));
    EXPECT_EQ(m_Start.GetControlText("edtLobbyChat"), "");
    EXPECT_EQ(List("lstLobbyChat").GetLineCount(), 0);
    m_Service->Later([this] { m_Service->m_Notices.m_RoomMessage(ROOM_TITLE, "Cleo", "hello"); });
    NextFrame(2);
    EXPECT_THAT(List("lstLobbyChat").m_Lines, ElementsAre("#c255,255,0,255#<Cleo> hello"));

    m_Service->m_Listed(true, {3, "Bo's game", 0x0A000009, 40}, LISTING_ADD);
    EXPECT_THAT(List("lstLobbyGames").m_Lines, ElementsAre("Bo's game#t270#40 ms"));
    Click("btnLobbyRefresh");
    EXPECT_THAT(m_Service->TakeCalls(), ElementsAre("list"));
}

TEST_F(StartScreenOnline, ThePromptHoldsEscapeAndTheKeyboardAndTheLobbyComesUpOnceItsPageStandsWithItsChatFocused)
{
    RunUntilPhase(cStartScreen::StartPhase_Active);
    NextFrame();
    Click("Button2");
    Settle();
    EXPECT_TRUE(Shown("GamespyLogo3"));
    EXPECT_FALSE(Shown("GamespyLogo1") || Shown("GamespyLogo2"));
    Click("StartGamespyButton");
    cVelloc::Get()->SetFocus(nullptr);
    Press(KEY_ESCAPE);
    EXPECT_EQ(m_Start.m_nPhase, cStartScreen::StartPhase_Active) << "Escape leaves no page under the prompt";
    NextFrame();
    EXPECT_EQ(cVelloc::Get()->GetFocus(), &Find("GameSpyNameField")) << "the prompt's field takes the keyboard back";

    TypeName("Anna");
    m_Service->AnswerConnect(true);
    NextFrame(2);
    m_Service->AnswerJoin(true, ROOM_TITLE);
    NextFrame(2);
    RunUntilPhase(cStartScreen::StartPhase_Open);
    NextFrame();
    ASSERT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Lobby);
    EXPECT_FALSE(Shown("lstLobbyGames")) << "not while the page flies in";
    EXPECT_FALSE(Shown("GamespyLogo1"));
    RunUntilPhase(cStartScreen::StartPhase_Active);
    NextFrame();
    EXPECT_TRUE(Shown("lstLobbyGames"));
    EXPECT_TRUE(Shown("GamespyLogo1"));
    EXPECT_FALSE(Shown("GamespyLogo3"));
    cVelloc::Get()->SetFocus(nullptr);
    NextFrame();
    EXPECT_EQ(cVelloc::Get()->GetFocus(), &Find("edtLobbyChat"));

    // The room-name window keeps its own field.
    Click("btnLobbyCreateGame");
    NextFrame(2);
    EXPECT_EQ(cVelloc::Get()->GetFocus(), Screen("GSRoomName").FindControl("RoomNameField"));
}

TEST_F(StartScreenOnline, RefusalsAndFailuresShowTheirTextOnce)
{
    RunUntilPhase(cStartScreen::StartPhase_Active);
    NextFrame();
    Click("Button2");
    Settle();

    struct sCase
    {
        const char* m_Name;
        int m_Refusal; ///< -1 none
        bool m_Connects;
        const char* m_Text;
    };
    const sCase cases[] = {
        {"taken nick", NICK_TAKEN, false, "#iC_START_04#"},
        {"invalid nick", NICK_INVALID, false, "#iC_START_05# #iC_START_NICKRULE#"},
        {"full service", NICK_SERVICE_FULL, false, "#iC_START_FULL#"},
        {"service of another version", NICK_OTHER_VERSION, false, "#iC_START_VERSION#"},
        {"no service", -1, false, "#iC_START_01#"},
        {"no lobby", -1, true, "#iC_START_02#"},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.m_Name);
        m_Service->TakeCalls();
        testing::internal::CaptureStderr();
        m_Start.StartOnline();
        if (test.m_Refusal >= 0)
            m_Service->Later([this, refusal = test.m_Refusal] { m_Service->m_Refused(refusal, "Anna"); });
        m_Service->AnswerConnect(test.m_Connects);
        if (test.m_Connects)
            m_Service->Later([this] { m_Service->m_Joined(false, ROOM_TITLE); });
        NextFrame(3);
        EXPECT_EQ(cMessageScreen::Get().m_Text, test.m_Text) << "a refused nick is not reported again as a failure";
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::ranges::count(told, '\n'), 1) << "one report, not first a failure to connect:\n" << told;
        EXPECT_TRUE(cMessageScreen::Get().IsOpen());
        EXPECT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Multiplayer);
        if (test.m_Refusal >= 0)
        {
            EXPECT_THAT(m_Service->m_Calls, testing::Contains("give up nick"));
        }
        cMessageScreen::Get().Close();
        EXPECT_FALSE(m_Start.m_bNickErrorShown);
        m_Service->m_IsConnected = false;
    }
}

TEST_F(StartScreenOnline, JoiningNeedsASelectedListedGameAndASecondClickWithinHalfASecondJoins)
{
    GoOnline();
    m_Service->TakeCalls();
    Click("btnLobbyJoinGame");
    EXPECT_EQ(cMessageScreen::Get().m_Text, "#iC_START_12#") << "nothing listed";
    cMessageScreen::Get().Close();

    m_Service->m_Listed(true, {7, "Bo's game", 0x0A000009, 40}, LISTING_ADD);
    List("lstLobbyGames").m_Cursor = 0;
    Click("lstLobbyGames");
    Wait(std::chrono::milliseconds(600));
    Click("lstLobbyGames");
    EXPECT_THAT(m_Service->TakeCalls(), IsEmpty()) << "clicks 600 ms apart only select";
    Wait(std::chrono::milliseconds(200));
    Click("lstLobbyGames");
    EXPECT_THAT(m_Service->TakeCalls(), ElementsAre("join room 7")) << "the room by its identifier";
    EXPECT_EQ(cMessageScreen::Get().m_Text, "#iC_START_ENTS#");

    m_Service->AnswerJoin(false, ROOM_STAGING);
    NextFrame(2);
    EXPECT_EQ(cMessageScreen::Get().m_Text, "#iC_START_03#");
    EXPECT_EQ(m_Start.m_nTargetPage, cStartScreen::StartPage_Lobby);
    cMessageScreen::Get().Close();

    // A full room says that it is full.
    Click("btnLobbyJoinGame");
    m_Service->m_RoomRefusal = ROOM_FULL;
    m_Service->AnswerJoin(false, ROOM_STAGING);
    NextFrame(2);
    EXPECT_EQ(cMessageScreen::Get().m_Text, "#iC_START_ROOMFULL#");
    EXPECT_EQ(m_Start.m_nTargetPage, cStartScreen::StartPage_Lobby);
    cMessageScreen::Get().Close();
    m_Service->TakeCalls();

    // A game gone from the table since it was selected.
    m_Service->m_Listed(true, {7, "Bo's game", 0, 0}, LISTING_REMOVE);
    m_Start.RemoveOnlineGame("Bo's game");
    Click("btnLobbyJoinGame");
    EXPECT_EQ(cMessageScreen::Get().m_Text, "#iC_START_12#");
    cMessageScreen::Get().Close();
}

TEST_F(StartScreenOnline, ARoomThatTheServiceRefusesSaysWhy)
{
    GoOnline();
    const struct
    {
        int m_Refusal;
        const char* m_Text;
    } cases[] = {
        {ROOM_REFUSED, "#iC_START_03#"},           {ROOM_FULL, "#iC_START_ROOMFULL#"},
        {ROOM_NAME_TAKEN, "#iC_START_ROOMTAKEN#"}, {ROOM_NAME_INVALID, "#iC_START_ROOMNAME#"},
        {ROOM_NO_MORE, "#iC_START_ROOMSMAX#"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.m_Text);
        m_Service->TakeCalls();
        m_Start.CreateRoom("Hosta #room");
        EXPECT_THAT(m_Service->TakeCalls(), ElementsAre("create Hosta #room 8")) << "the name as typed";
        m_Service->m_RoomRefusal = test.m_Refusal;
        m_Service->AnswerJoin(false, ROOM_STAGING);
        NextFrame(2);
        EXPECT_EQ(cMessageScreen::Get().m_Text, test.m_Text);
        EXPECT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Lobby);
        cMessageScreen::Get().Close();
    }
}

TEST_F(StartScreenOnline, TheCreatorStartsOnlyWhenAllAreReadyAndHostsTheGameTheOthersJoin)
{
    GoOnline();
    Click("btnLobbyCreateGame");
    EXPECT_TRUE(cGSRoomName::Get().IsActive());
    EXPECT_EQ(Control<cVellocEditField>("RoomNameField").GetText().Left(13), "Anna's Room! ");
    cGSRoomName::Get().m_Screen->Deactivate();
    m_Service->TakeCalls();
    EnterRoom(true);
    EXPECT_THAT(m_Service->TakeCalls(), ElementsAre("create Anna's Room! 8"));
    for (const char* control : {"btnRoomReady", "btnRoomStart", "btnRoomBack", "lstRoomPlayers", "lstRoomChat"})
        EXPECT_TRUE(Shown(control)) << control;
    EXPECT_FALSE(Shown("btnLobbyCreateGame"));

    Click("btnRoomReady");
    EXPECT_THAT(m_Service->TakeCalls(), ElementsAre("ready"));
    m_Service->m_Staging = {{"Anna", MEMBER_STAGING | MEMBER_READY | MEMBER_HOST},
                            {"Bo", MEMBER_STAGING},
                            {"Cleo", MEMBER_STAGING | MEMBER_READY}};
    NextFrame(2);
    Click("btnRoomStart");
    EXPECT_THAT(m_Service->TakeCalls(), IsEmpty()) << "Bo is not ready";
    EXPECT_TRUE(cMessageScreen::Get().IsOpen()) << "and the creator is told so";
    EXPECT_EQ(cMessageScreen::Get().m_Text, "#iMULTI_06#");
    cMessageScreen::Get().Close();

    m_Service->m_Staging[1].m_Flags |= MEMBER_READY;
    NextFrame(2);
    m_Service->m_IsConnected = true;
    Click("btnRoomStart");
    EXPECT_THAT(m_Service->TakeCalls(), ElementsAre("stop list", "start 10.0.0.5 /client /ip=10.0.0.5"));
    EXPECT_EQ(cCommandLine::Get().GetText(), "/server");
    EXPECT_FALSE(Shown("btnRoomStart"));
}

// The creator's game must open before the room is told that it started: with his port held by another copy, he is
// told why and stays in the room, and the others read at once that nothing started, where they would have been sent
// to join nothing for most of a minute. Over the lobby service itself, with a member of its own.
TEST_F(StartScreenOnline, ACreatorWhoseGameCannotOpenTellsTheRoomAndStartsOnceItCan)
{
    cLobbyServer lobby(Network::cRealSocketSystem::Get(), {Network::LOOPBACK_HOST, 0});
    UseLobby(lobby);
    cLobbyClient bo(Network::cRealSocketSystem::Get(), {Network::LOOPBACK_HOST, lobby.GetAddress().m_Port});
    std::vector<std::string> boHeard;
    std::optional<uint32_t> boSentTo;
    bo.SetNotices({
        .m_Disconnected = {},
        .m_RoomMessage =
            [&](int kind, const CString& nick, const CString& text) {
                boHeard.push_back(std::to_string(kind) + " " + nick.Str() + ": " + text.Str());
            },
        .m_GameStarted = [&](uint32_t host, const CString&) { boSentTo = host; },
    });
    const auto pump = [&](const std::function<bool()>& done) { return RunWithLobby(lobby, &bo, done); };

    EnterOnlineName();
    ASSERT_TRUE(pump([&] { return m_Start.m_nTargetPage == cStartScreen::StartPage_Lobby; }));
    Settle();
    m_Start.CreateRoom("Anna's Room");
    ASSERT_TRUE(pump([&] { return m_Start.m_nTargetPage == cStartScreen::StartPage_Room; }));
    Settle();

    bool boOnline = false;
    bo.Connect("Bo", nullptr, [&](bool connected) { boOnline = connected; });
    ASSERT_TRUE(pump([&] { return boOnline; }));
    std::optional<uint32_t> room;
    bo.StartListingGames([&](bool, const cListedGame& game, int message) {
        if (message == LISTING_ADD)
            room = game.m_Room;
    });
    ASSERT_TRUE(pump([&] { return room.has_value(); }));
    bool boInRoom = false;
    bo.JoinStagingRoom(*room, [&](bool joined, int) { boInRoom = joined; });
    ASSERT_TRUE(pump([&] { return boInRoom; }));
    bo.SetReady(true);
    Click("btnRoomReady");
    const auto allReady = [&] {
        const cVellocListBox& players = List("lstRoomPlayers");
        return players.GetLineCount() == 2 && players.GetLineValue(0).GetNumber() != 0 &&
               players.GetLineValue(1).GetNumber() != 0;
    };
    ASSERT_TRUE(pump(allReady));

    std::optional<cRawPeer> squatter(std::in_place, Network::cRealSocketSystem::Get());
    cMPApi& api = cMPApi::Get();
    // The fixture's network settings take any free port; the test's own holds the one that another copy holds.
    cMPSettings settings;
    settings.m_ServerPort = squatter->GetPort();
    api.Configure(settings);
    Click("btnRoomStart");
    EXPECT_FALSE(api.IsInSession());
    EXPECT_EQ(cMessageScreen::Get().m_Text,
              CStringFormat("#iC_START_PORTUSED# %u, #iC_START_PORTUSED2#", squatter->GetPort()));
    const std::string told = "2 Anna: " + Utf8FromText(Translate("#iC_START_NOGAME#").Str());
    int frames = 0;
    EXPECT_TRUE(pump([&] { return ++frames, !boHeard.empty(); }));
    EXPECT_THAT(boHeard, ElementsAre(told));
    EXPECT_LT(frames, 100) << "told at once";
    cMessageScreen::Get().Close();
    Settle();
    pump([] { return false; });
    EXPECT_FALSE(boSentTo) << "nobody is sent to join a game that is not there";
    EXPECT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Room) << "the creator stays in his room";
    EXPECT_TRUE(Shown("btnRoomStart"));
    EXPECT_FALSE(cCommandLine::Get().HasOption("server")) << "and no later start hosts from the failed line";

    // With the port free again, his Start opens the game and sends the room to it.
    squatter.reset();
    settings.m_ServerPort = 0;
    api.Configure(settings);
    Click("btnRoomStart");
    EXPECT_TRUE(api.IsInSession());
    EXPECT_TRUE(pump([&] { return boSentTo.has_value(); }));
    EXPECT_EQ(boSentTo, Network::LOOPBACK_HOST);
    EXPECT_EQ(m_Start.m_nTargetPage, cStartScreen::StartPage_MPSetup);
    api.CloseSession();
    api.Configure({});
    m_Start.m_hOnline.reset();
}

TEST_F(StartScreenOnline, AMemberJoinsTheHostsAddressWhenTheGameStarts)
{
    GoOnline();
    EnterRoom(false);
    EXPECT_FALSE(Shown("btnRoomStart")) << "only the creator starts";
    m_Service->TakeCalls();
    m_Service->Later([this] { m_Service->m_Notices.m_GameStarted(0x0A000009, "ignored"); });
    NextFrame(2);
    EXPECT_EQ(m_Start.m_nTargetPage, cStartScreen::StartPage_Join);
    EXPECT_THAT(m_Service->TakeCalls(), ElementsAre("stop list"));
    EXPECT_EQ(m_Start.GetControlText("IPAddress"), "10.0.0.9");
}

TEST_F(StartScreenOnline, EscapeLeavesTheRoomThenTheServiceAndALostConnectionReturnsAndSaysSo)
{
    GoOnline();
    EnterRoom(true);
    m_Service->TakeCalls();
    Press(KEY_ESCAPE);
    EXPECT_THAT(m_Service->TakeCalls(), ElementsAre("leave 2"));
    Settle();
    ASSERT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Lobby);
    m_Service->TakeCalls();

    Press(KEY_ESCAPE);
    EXPECT_THAT(m_Service->TakeCalls(), ElementsAre("leave 0", "disconnect", "stop list"));
    Settle();
    EXPECT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Multiplayer);
    m_Service->m_Notices.m_Disconnected();
    EXPECT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Multiplayer) << "its own disconnection is no loss";
    EXPECT_FALSE(cMessageScreen::Get().IsOpen());

    GoOnline(false);
    m_Service->Later([this] {
        m_Service->m_IsConnected = false;
        m_Service->m_Notices.m_Disconnected();
    });
    NextFrame(2);
    EXPECT_FALSE(Shown("btnLobbyBack"));
    EXPECT_TRUE(cMessageScreen::Get().IsOpen());
    EXPECT_EQ(cMessageScreen::Get().m_Text, "#iC_START_LOST#");
    Settle();
    EXPECT_EQ(m_Start.m_nPage, cStartScreen::StartPage_Multiplayer);
    cMessageScreen::Get().Close();

    // Back at the main menu, a connection still open ends within a turn.
    m_Service->m_IsConnected = true;
    m_Service->TakeCalls();
    Click("MultiplayerBackButton");
    Settle();
    EXPECT_THAT(m_Service->TakeCalls(), ElementsAre("stop game", "leave 2", "leave 0", "disconnect"));
}

TEST_F(StartScreenOnline, TheRoomIsEnumeratedOnlyWhenTheServiceHasChangesOrTheListWasEmptied)
{
    m_Service->m_Title = {{"Anna", MEMBER_READY}, {"Bo", 0}};
    m_Service->m_Revision = 1;
    GoOnline();
    ASSERT_EQ(List("lstLobbyPlayers").GetLineCount(), 2);

    const auto enumerationsIn = [&](int frames) {
        const int before = m_Service->m_Enumerations;
        NextFrame(frames);
        return m_Service->m_Enumerations - before;
    };
    EXPECT_EQ(enumerationsIn(10), 0) << "nothing new";
    m_Service->m_Title.push_back({"Cy", 0});
    m_Service->m_Revision = 2;
    EXPECT_EQ(enumerationsIn(10), 1);
    EXPECT_EQ(List("lstLobbyPlayers").GetLineCount(), 3);
    List("lstLobbyPlayers").Clear();
    EXPECT_EQ(enumerationsIn(10), 1) << "the list was emptied";
    EXPECT_EQ(List("lstLobbyPlayers").GetLineCount(), 3);
}

TEST_F(StartScreenOnline, ThePlayersSettingsNameTheLobbyInPlaceOfTheProgramsData)
{
    // The program's data name a lobby where none listens; the player's settings file names one that does.
    Network::Lobby::cLobbyServer lobby(Network::cRealSocketSystem::Get(), {Network::LOOPBACK_HOST, 0});
    Testing::WriteFile("game_inf/mplayer.inf", "MAXPLAYERNUM = 8\nINGAMEMM = 1\nLOBBYSERVER = \"127.0.0.1:1\"\n");
    UseLobby(lobby);

    EnterOnlineName();
    RunWithLobby(
        lobby, nullptr, [&] { return lobby.GetConnectionCount() != 0; }, 500);
    EXPECT_EQ(lobby.GetConnectionCount(), 1u) << "the player's lobby is called";
    EXPECT_EQ(cMessageScreen::Get().m_Text, "#iC_START_07#") << "and nothing has failed";
    m_Start.m_hOnline.reset();
}
