#include "game/GUI/MPSetupScreen.h"
#include "game/GameLogic/ProductClasses.h"

#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Network/Messages/SystemMessages.h"
#include "COMMON/Network/Session/GameClient_Frame.h"
#include "COMMON/Network/Transfer/TransferSender.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Os/PathResolver.h"
#include "COMMON/Platform/Os/Sockets/RealSocketSystem.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocPopupMenu.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/ScreensGameUI.h"
#include "game/GUI/TextFit.h"
#include "game/GameLogic/LevelCatalogue.h"
#include "game/MultiPlayer/DirectoryPack.h"
#include "game/MultiPlayer/Players.h"
#include "game/MultiPlayer/SessionStart.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Network/Support/NetworkTurn.h"
#include "tests/COMMON/Network/Support/TestPlayer.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <filesystem>

using testing::AllOf;
using testing::HasSubstr;
using namespace std::chrono_literals;

namespace
{
cKp5ClientInfo Player(const char* name, int empire, int team, int race = 0, bool ready = true)
{
    cKp5ClientInfo player;
    player.m_szName = name;
    player.m_nEmpire = empire;
    player.m_nTeam = team;
    player.m_nRace = race;
    player.m_bReady = ready;
    return player;
}

/// Three empires: the first fixes team 0 and race 1, the others leave both free.
cPlayerInfo ThreeEmpires(int aiNumber = -1)
{
    cPlayerInfo level;
    level.m_Name = "Tri";
    level.m_EmpireCount = level.m_TeamCount = 3;
    level.m_AINumber = aiNumber;
    level.m_Empires = {{.m_Team = 0, .m_Race = 1}, {}, {}};
    return level;
}

TEST(MPSetupStart, ChecksRunInOrderAndNameThePlayer)
{
    const struct
    {
        const char* m_Case;
        std::vector<cKp5ClientInfo> m_Players;
        int m_AINumber;
        const char* m_Expected;
    } CASES[] = {
        {"ready, own teams", {Player("A", 0, 0, 1), Player("B", 1, 1)}, -1, ""},
        {"one not ready", {Player("A", 0, 0, 1), Player("B", 1, 1, 0, false)}, -1, "#iMULTI_06#"},
        {"a team the level lacks", {Player("A", 0, 0, 1), Player("B", 1, 5)}, -1, "B #iMULTI_07#"},
        {"one team", {Player("A", 0, 0, 1), Player("B", 1, 0)}, -1, "#iMULTI_08#"},
        {"one team, no computers wanted", {Player("A", 0, 0, 1), Player("B", 1, 0)}, 0, ""},
        {"a shared empire", {Player("A", 0, 0, 1), Player("B", 1, 1), Player("C", 1, 2)}, -1, "#iMULTI_11#"},
        {"an empire left from a larger map", {Player("A", 0, 0, 1), Player("B", 5, 1)}, -1, "#iMULTI_11#"},
        {"a negative empire", {Player("A", 0, 0, 1), Player("B", -1, 1)}, -1, "#iMULTI_11#"},
        {"the fixed race", {Player("A", 0, 0, 2), Player("B", 1, 1)}, -1, "A #iMULTI_09#"},
        {"the fixed team", {Player("A", 0, 1, 1), Player("B", 1, 2)}, -1, "A #iMULTI_10#"},
    };
    for (const auto& test : CASES)
        EXPECT_EQ(cMPSetupScreen::CheckStart(test.m_Players, ThreeEmpires(test.m_AINumber)), test.m_Expected)
            << test.m_Case;
}

TEST(MPSetupSeats, ComputerPlayersTakeTheLowestFreeEmpiresAndAreCountedAsSeated)
{
    cPlayerInfo level = ThreeEmpires();
    level.m_EmpireCount = 4;
    level.m_Empires.push_back({.m_Team = 3, .m_Race = 2});
    cKp5ClientInfo host = Player("Host", 0, 0);
    cMPSetupScreen::SetComputerPlayerCount(3, host, level, {host, Player("Guest", 2, 1)});
    EXPECT_EQ(host.m_nAIPlayerCount, 2);
    EXPECT_EQ(host.m_anAIEmpire[0], 1);
    EXPECT_EQ(host.m_anAIEmpire[1], 3);
    EXPECT_EQ(host.m_anAITeam[1], 3);
    EXPECT_EQ(host.m_anAIRace[1], 2);

    // Fewer only lowers the count; without a level nothing changes.
    cMPSetupScreen::SetComputerPlayerCount(1, host, level, {host});
    EXPECT_EQ(host.m_nAIPlayerCount, 1);
    cMPSetupScreen::SetComputerPlayerCount(3, host, cPlayerInfo(), {host});
    EXPECT_EQ(host.m_nAIPlayerCount, 1);
}

constexpr const char* SCREENS = R"(
    [MPSetupScreen]
    {
        [ErrText] { type = "Text" TwoDArea = 415, 430, 360, 60 Font = "job" Align = 1 }
        [ChatList] { type = "ListBox" TwoDArea = 415, 60, 340, 150 HasCursor = 0 ScrollBar = "ChatBar" }
        [ChatBar] { type = "ScrollBar" TwoDArea = 758, 76, 16, 118 UpButton = "ScrollBarUpArrow"
                    DownButton = "ScrollBarDownArrow" }
        [ScrollBarUpArrow] { type = "Button" TwoDArea = 758, 60, 16, 16 }
        [ScrollBarDownArrow] { type = "Button" TwoDArea = 758, 194, 16, 16 }
        [MapButton] { type = "Button" TwoDArea = 40, 104, 150, 30 }
        [MapLabel] { type = "Text" TwoDArea = 204, 111, 180, 30 }
        [MapPopup] { type = "PopupMenu" TwoDArea = 204, 104, 1, 1 }
        [AIPlayersButton] { type = "Button" TwoDArea = 40, 224, 150, 30 }
        [AIPlayersLabel] { type = "Text" TwoDArea = 204, 231, 180, 30 }
        [AIPlayersName] { type = "Text" TwoDArea = 40, 224, 150, 30 Text = "Computer players" Visible = 0 }
        [AIPlayersPopup] { type = "PopupMenu" TwoDArea = 204, 224, 1, 1 Text = "0" Text = "1" Text = "2" Text = "3" }
        [TeamPopup] { type = "PopupMenu" TwoDArea = 0, 0, 1, 1 Text = "1" Text = "2" Text = "3" Text = "4"
                      Text = "5" Text = "6" Text = "7" Text = "8" }
        [EmpirePopup] { type = "PopupMenu" TwoDArea = 0, 0, 1, 1 Text = "1" Text = "2" Text = "3" Text = "4"
                        Text = "5" Text = "6" Text = "7" Text = "8" }
        [KickPopup] { type = "PopupMenu" TwoDArea = 0, 0, 1, 1 Text = "Remove" }
    }
    [Message] { [Text] { type = "Text" TwoDArea = 164, 250, 472, 90 } })";

/// A turn of the main loop while a session runs.
constexpr auto NETWORK_TURN = 20ms;

class MPSetupScreen : public cVellocTest
{
protected:
    ~MPSetupScreen() override { cLevelCatalogue::Destroy(); }

    static void WriteLevel(const char* name, const char* body)
    {
        Testing::WriteFile(std::string("game_inf/Levels/") + name + "/level.inf", body);
    }
    static void WriteSkirmishList(const char* text)
    {
        Testing::WriteFile(Os::ResolvePath(cLevelCatalogue::MULTIPLAYER_LIST), "\r\n");
        Testing::WriteFile(Os::ResolvePath(cLevelCatalogue::SKIRMISH_LIST), text);
    }
    void TurnNetwork() { Testing::TurnNetwork(*this, NETWORK_TURN); }
    /// The skirmish setup over a session of eight that this machine hosts, once its own record has arrived and the
    /// screen has opened. The record names this build's version, as the game's does, or the server would not believe
    /// the settings in it and would send the host's map back empty.
    void OpenAsHost()
    {
        cMPApi::Get().HostGame(false, 8);
        cKp5ClientInfo own;
        own.m_bHost = true;
        own.m_szVersion = cMPApi::Get().GetCatalogue().GetVersionText();
        cMPApi::Get().SetOwnClientInfo(own);
        m_Setup.Open(cMPSetupScreen::MODE_SKIRMISH);
        for (int turn = 0; turn < 5; ++turn)
            TurnNetwork();
        for (int frame = 0; frame < 100 && m_Setup.m_Opening; ++frame)
            NextFrame();
    }
    std::vector<CString> MapEntries() const
    {
        std::vector<CString> entries;
        const auto* popup = Screen("MPSetupScreen").FindControl<cVellocPopupMenu>("MapPopup");
        for (int item = 0; item < popup->GetItemCount(); ++item)
            entries.push_back(popup->GetItemText(item));
        return entries;
    }
    /// The error text where it does not stand within its box in the box's font; empty where it does.
    std::string ErrorTextBeyondItsBox() const
    {
        const std::string shown = m_Setup.GetErrorText().Str();
        const cVellocText& box = *m_Setup.m_ErrTextControl;
        const cVellocRect area = box.GetArea().GetRect();
        cText& printer = cText::Get();
        const cTextStyle kept = printer;
        printer.SelectFont(box.GetFont().View());
        printer.m_BoxWidth = area.width;
        printer.m_Alignment = box.m_Align;
        const tVec2<float> size = printer.MeasureText(shown);
        static_cast<cTextStyle&>(printer) = kept;
        return size.x <= area.width && size.y <= area.height ? std::string() : shown;
    }

    /// The interface's fonts, the smaller ones of running text among them; the error text's own is as tall as the
    /// layout's is.
    static bool LoadFonts()
    {
        const std::pair<const char*, std::array<int, 2>> fonts[] = {
            {"sima", {7, 12}}, {"job", {11, 15}}, {"compact", {7, 12}}, {"small", {5, 10}}};
        std::string table;
        for (const auto& [name, size] : fonts)
        {
            Testing::WriteFont(std::string("font/") + name + ".inf", size[0], size[1]);
            table += std::string("[") + name + "] { File = \"font/" + name + ".inf\" } ";
        }
        Testing::WriteIndexedFile("font/fonts.inf", table);
        cText::Get().LoadFonts();
        return true;
    }

    bool m_Loaded = (Load(SCREENS), Screen("Message").Deactivate(), LoadFonts());
    cMPSetupScreen& m_Setup = cMPSetupScreen::Get();
};

namespace
{
/// Whether a text ends where a character of the whole ends, walking the whole from its front.
bool EndsOnACharacter(std::string_view whole, size_t end)
{
    size_t at = 0;
    while (at < end)
        at += static_cast<size_t>(DecodeTextCharacter(whole.substr(at)).m_Length);
    return at == end;
}
} // namespace

TEST_F(MPSetupScreen, ANameIsShownWholeOrCutShortToItsRoomNeverWithinACharacter)
{
    cText& printer = cText::Get();
    printer.SelectFont(m_Setup.m_ChatListControl->GetFont().Str());
    ASSERT_GT(printer.GetTextWidth("W"), 0.0f);
    const std::string wide = TextFromUtf8("\xCE\xA9"); // beyond the first 256 characters
    ASSERT_EQ(wide.size(), static_cast<size_t>(WIDE_CHARACTER_LENGTH));
    // A wide character whose second byte is the wide mark's, before a plain one, as read from the end looks like a
    // wide character that ends with the plain one.
    const std::string markLike = TextFromUtf8("\xC7\xBF") + "x";
    ASSERT_EQ(markLike[1], WIDE_CHARACTER_MARK);
    std::string wides, markLikes;
    for (int count = 0; count < 31; ++count)
        wides += wide, markLikes += markLike;

    EXPECT_EQ(CutToWidth("Ada", 10 * printer.GetTextWidth("W"), printer), "Ada");
    for (const eCutAt at : {eCutAt::END, eCutAt::MIDDLE})
        for (const std::string& name : {std::string(31, 'W'), wides, markLikes})
            for (int letters = 5; letters <= 14; ++letters)
            {
                const float room = static_cast<float>(letters) * printer.GetTextWidth("W");
                const std::string shown = CutToWidth(name, room, printer, at);
                EXPECT_LE(printer.GetTextWidth(shown), room) << shown;
                const size_t ellipsis = shown.find("...");
                ASSERT_NE(ellipsis, std::string::npos) << shown;
                const std::string kept = shown.substr(0, ellipsis), end = shown.substr(ellipsis + 3);
                EXPECT_FALSE(at == eCutAt::END ? kept.empty() : end.empty());
                EXPECT_EQ(end.empty(), at == eCutAt::END);
                EXPECT_TRUE(name.starts_with(kept) && name.ends_with(end));
                EXPECT_TRUE(EndsOnACharacter(name, kept.size()) && EndsOnACharacter(name, name.size() - end.size()))
                    << "whole characters only: " << letters;
            }
}

TEST_F(MPSetupScreen, TheSkirmishMapsFillTheMenuWithTheirEmpiresAndSeparators)
{
    WriteLevel("Duo", "MultiPlayerName = \"Duo\"\nPlayerEmpireName = \"Empire1\", \"Empire2\"\n");
    WriteLevel("Solo", "MultiPlayerName = \"Solo\"\nPlayerEmpireName = \"Empire1\"\n");
    WriteSkirmishList("game_inf\\Levels\\Duo\r\n#\r\ngame_inf\\Levels\\Solo\r\n");
    m_Setup.Open(cMPSetupScreen::MODE_SKIRMISH);
    EXPECT_EQ(MapEntries(), (std::vector<CString>{"Duo (2)", "-----", "Solo (1)"}));
    EXPECT_EQ(m_Setup.GetErrorText(), "");
    ASSERT_NE(m_Setup.GetListedLevel(1), nullptr);
    EXPECT_EQ(m_Setup.GetListedLevel(1)->m_MultiPlayerName, "Solo");
    EXPECT_EQ(m_Setup.GetListedLevel(-1), nullptr);
    EXPECT_EQ(m_Setup.GetListedLevel(2), nullptr);
}

// One level that did not parse, or that named a file to include that is not there, emptied the map list, and its
// error ran over Back and Start and out of the window.
TEST_F(MPSetupScreen, ALevelThatCannotBeReadIsToldWithinTheErrorTextsBoxAndTheOthersAreOffered)
{
    WriteLevel("Duo", "MultiPlayerName = \"Duo\"\nPlayerEmpireName = \"Empire1\", \"Empire2\"\n");
    WriteLevel("Solo", "MultiPlayerName = \"Solo\"\nPlayerEmpireName = \"Empire1\"\n");
    WriteLevel("Torn", "MultiPlayerName = \"Torn\"\n}\n");
    WriteLevel("Lacking", "MultiPlayerName = \"Lacking\"\n#include \"../../SkirmishPlanetTypes.inf\"\n");
    WriteSkirmishList("game_inf\\Levels\\Duo\r\ngame_inf\\Levels\\Torn\r\ngame_inf\\Levels\\Lacking\r\n"
                      "game_inf\\Levels\\Solo\r\n");
    m_Setup.Open(cMPSetupScreen::MODE_SKIRMISH);
    EXPECT_EQ(MapEntries(), (std::vector<CString>{"Duo (2)", "Solo (1)"}));
    EXPECT_TRUE(Screen("MPSetupScreen").m_Active);
    // Each begins a line with the level's folder, within the box as the layout has it (and in its own fonts,
    // InterfaceLayout).
    const std::string shown = m_Setup.GetErrorText().Str();
    EXPECT_THAT(shown, testing::ContainsRegex("^(#f[a-z]+#)?Torn: "));
    // Its file as the data spell it, for a modder to find, not in the capitals that peers compare.
    EXPECT_THAT(shown, testing::AllOf(HasSubstr("game_inf/Levels/Torn/level.inf"), testing::Not(HasSubstr("LEVELS"))));
    EXPECT_EQ(ErrorTextBeyondItsBox(), "");
    // A record that arrives clears the start checks' reasons, not this one.
    m_Setup.ClientInfoCB(0);
    EXPECT_EQ(m_Setup.GetErrorText().Str(), shown);
    m_Setup.Close();
    // The network game's list names neither, and its screen tells of neither.
    m_Setup.Open(cMPSetupScreen::MODE_NETWORK_HOST);
    EXPECT_EQ(m_Setup.GetErrorText(), "");
    m_Setup.Close();
    cLevelCatalogue::Destroy();

    // Without a list no map is offered, and the screen says why and stays open.
    std::filesystem::remove(Os::ResolvePath(cLevelCatalogue::SKIRMISH_LIST));
    m_Setup.Open(cMPSetupScreen::MODE_SKIRMISH);
    EXPECT_THAT(m_Setup.GetErrorText().Str(), HasSubstr("skirmish_levels.lst"));
    EXPECT_TRUE(MapEntries().empty());
    EXPECT_TRUE(Screen("MPSetupScreen").m_Active);
    m_Setup.Close();
    cLevelCatalogue::Destroy();

    // A map that is gone, or a last line without its end, leaves the other maps to choose from, without a word.
    WriteSkirmishList("game_inf\\Levels\\Gone\r\ngame_inf\\Levels\\Duo\r\ngame_inf\\Levels\\Torn");
    m_Setup.Open(cMPSetupScreen::MODE_SKIRMISH);
    EXPECT_EQ(m_Setup.GetErrorText(), "");
    EXPECT_EQ(MapEntries().size(), 1U);
}
} // namespace

namespace
{
// An option that cannot be changed yet hides its button, which bears its name; the name stands in the button's
// place, so that the row does not show a value alone. Once a map is chosen the button comes back. The end of the
// opening and a page shown again keep the one of the two that stands, with no host's record to set them right.
TEST_F(MPSetupScreen, AnOptionWhoseButtonIsHiddenShowsItsName)
{
    WriteLevel("Duo", "MultiPlayerName = \"Duo\"\nPlayerEmpireName = \"Empire1\", \"Empire2\"\n");
    WriteSkirmishList("game_inf\\Levels\\Duo\r\n");
    m_Setup.Open(cMPSetupScreen::MODE_SKIRMISH);
    const cVellocScreen& screen = Screen("MPSetupScreen");
    const auto expectOneOfTheTwo = [&](bool buttonShown, const char* when) {
        EXPECT_EQ(screen.FindControl("AIPlayersButton")->m_bVisible, buttonShown) << when;
        EXPECT_EQ(screen.FindControl("AIPlayersName")->m_bVisible, !buttonShown) << when;
    };
    for (int frame = 0; frame < 100 && m_Setup.m_Opening; ++frame)
        NextFrame();
    ASSERT_FALSE(m_Setup.m_Opening);
    expectOneOfTheTwo(false, "opened without a session");
    struct cCase
    {
        bool m_MapChosen;
        bool m_ButtonShown;
    };
    for (const cCase& c : {cCase{false, false}, cCase{true, true}, cCase{false, false}})
    {
        cKp5ClientInfo host;
        host.m_bHost = true;
        if (c.m_MapChosen)
            host.m_Level = ThreeEmpires();
        *m_Setup.m_LevelSettings = host.m_Level;
        m_Setup.ShowOptions(host);
        expectOneOfTheTwo(c.m_ButtonShown, c.m_MapChosen ? "a map chosen" : "no map");
        m_Setup.OnPageButton(1);
        m_Setup.OnPageButton(0);
        expectOneOfTheTwo(c.m_ButtonShown, "the page shown again");
    }
}

TEST_F(MPSetupScreen, AReadyHostsOptionButtonSaysWhyItOpensNothingUntilReadyIsTakenBack)
{
    WriteLevel("Duo", "MultiPlayerName = \"Duo\"\nPlayerEmpireName = \"Empire1\", \"Empire2\"\n");
    WriteSkirmishList("game_inf\\Levels\\Duo\r\n");
    m_Setup.Open(cMPSetupScreen::MODE_SKIRMISH);
    for (int frame = 0; frame < 100 && m_Setup.m_Opening; ++frame)
        NextFrame();
    ASSERT_FALSE(m_Setup.m_Opening);
    m_Setup.m_Mode = cMPSetupScreen::MODE_NETWORK_HOST;
    const auto* popup = Screen("MPSetupScreen").FindControl<cVellocPopupMenu>("AIPlayersPopup");

    m_Setup.m_SettingsEditable = false;
    m_Setup.OnOptionButton(cMPSetupScreen::OPTION_AI_PLAYERS);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(m_Setup.GetErrorText(), cMPSetupScreen::READY_LOCK_TEXT);

    m_Setup.m_SettingsEditable = true;
    m_Setup.OnOptionButton(cMPSetupScreen::OPTION_AI_PLAYERS);
    EXPECT_TRUE(popup->IsOpen());
}

TEST_F(MPSetupScreen, AChosenMapSeatsComputerPlayersOnItsNextEmpiresUpToThree)
{
    WriteLevel("Duo", "MultiPlayerName = \"Duo\"\nPlayerEmpireName = \"Empire1\", \"Empire2\"\nAINumber = 3\n"
                      "[Empires] { [Empire2] { Race = \"MORVITH\"\n Team = \"Team2\" } }\n");
    WriteLevel("Octo", "MultiPlayerName = \"Octo\"\nAINumber = 5\nPlayerEmpireName = \"Empire1\", \"Empire2\", "
                       "\"Empire3\", \"Empire4\", \"Empire5\", \"Empire6\", \"Empire7\", \"Empire8\"\n");
    WriteSkirmishList("game_inf\\Levels\\Duo\r\ngame_inf\\Levels\\Octo\r\n");
    cMPApi& api = cMPApi::Get();
    api.HostGame(false, 8);
    cKp5ClientInfo own;
    own.m_bHost = true;
    own.m_nEmpire = 4;
    api.SetOwnClientInfo(own);
    m_Setup.Open(cMPSetupScreen::MODE_SKIRMISH);

    auto* popup = Screen("MPSetupScreen").FindControl<cVellocPopupMenu>("MapPopup");
    const struct
    {
        int m_Entry;
        int m_Seated;
        std::array<int32_t, 3> m_Empires;
    } CASES[] = {{0, 1, {1, 0, 0}}, {1, 3, {1, 2, 3}}};
    for (const auto& test : CASES)
    {
        popup->m_Selected = test.m_Entry;
        m_Setup.OnOptionPopupChoice(cMPSetupScreen::OPTION_MAP);
        ASSERT_TRUE(api.GetOwnClientInfo(own));
        EXPECT_EQ(own.m_nEmpire, 0) << test.m_Entry;
        EXPECT_EQ(own.m_nAIPlayerCount, test.m_Seated) << test.m_Entry;
        for (int k = 0; k < test.m_Seated; ++k)
            EXPECT_EQ(own.m_anAIEmpire[static_cast<size_t>(k)], test.m_Empires[static_cast<size_t>(k)]) << k;
        // As the own record's arrival would: the screen's copy of the level follows it.
        *m_Setup.m_LevelSettings = own.m_Level;
    }
    popup->m_Selected = 0;
    m_Setup.OnOptionPopupChoice(cMPSetupScreen::OPTION_MAP);
    ASSERT_TRUE(api.GetOwnClientInfo(own));
    // The computer players' menu offers only as many as the map has room for: none or one on two empires.
    *m_Setup.m_LevelSettings = own.m_Level;
    m_Setup.ShowOptions(own);
    const auto* computers = Screen("MPSetupScreen").FindControl<cVellocPopupMenu>("AIPlayersPopup");
    ASSERT_EQ(computers->GetItemCount(), 2);
    EXPECT_EQ(computers->GetItemText(1), "1");
    EXPECT_EQ(own.m_anAITeam[0], 1);
    EXPECT_EQ(own.m_anAIRace[0], 2);
    api.CloseSession();
}

TEST_F(MPSetupScreen, AClickOnATeamThatTheMapFixesSaysSoWhereAFreeTeamOrEmpireOpensItsList)
{
    WriteLevel("Duo", "MultiPlayerName = \"Duo\"\nPlayerEmpireName = \"Empire1\", \"Empire2\"\n"
                      "[Empires] { [Empire1] { Team = \"Team2\" } }\n");
    WriteSkirmishList("game_inf\\Levels\\Duo\r\n");
    cMPApi& api = cMPApi::Get();
    OpenAsHost();
    ASSERT_FALSE(m_Setup.m_Opening);
    cKp5ClientInfo own;
    Screen("MPSetupScreen").FindControl<cVellocPopupMenu>("MapPopup")->m_Selected = 0;
    m_Setup.OnOptionPopupChoice(cMPSetupScreen::OPTION_MAP);
    ASSERT_TRUE(api.GetOwnClientInfo(own));
    ASSERT_FALSE(own.m_Level.m_Name.IsEmpty());
    // The own row is drawn once the session has brought the own record back to the roster, and the screen holds the
    // map once the record that chose it has come back: the one sent before the choice may come back after it and
    // take the screen back to no map for a while.
    const std::vector<int>& rows = m_Setup.m_RowClientIDs;
    const auto ownRow = [&] { return std::ranges::find_if(rows, [](int id) { return id >= 0; }); };
    const auto shown = [&] { return ownRow() != rows.end() && m_Setup.m_LevelSettings->m_Name == own.m_Level.m_Name; };
    for (int turn = 0; turn < 200 && !shown(); ++turn)
    {
        TurnNetwork();
        NextFrame();
    }
    ASSERT_TRUE(shown());
    m_Setup.m_OwnClientID = *ownRow();
    const float rowY = cMPSetupScreen::ROW_Y + cMPSetupScreen::ROW_STEP * static_cast<float>(ownRow() - rows.begin());
    MouseState().SetVirtualPosition(500, static_cast<int>(rowY + cMPSetupScreen::ROW_STEP / 2));

    auto* teams = Screen("MPSetupScreen").FindControl<cVellocPopupMenu>("TeamPopup");
    m_Setup.OnPlayerColumnPress(cMPSetupScreen::COLUMN_TEAM);
    EXPECT_FALSE(teams->IsOpen());
    EXPECT_EQ(m_Setup.GetErrorText(), cMPSetupScreen::FIXED_TEAM_TEXT);

    auto* empires = Screen("MPSetupScreen").FindControl<cVellocPopupMenu>("EmpirePopup");
    m_Setup.OnPlayerColumnPress(cMPSetupScreen::COLUMN_EMPIRE);
    EXPECT_TRUE(empires->IsOpen()) << "the empire is the player's to choose";
    empires->Close();

    // On the second empire, which leaves its team free, the list opens.
    // The records sent before it may still be on their way back, and each would take the empire back as it came;
    // the server stamps the number on what it sends back, so the wait ends at this record's return.
    ASSERT_TRUE(api.GetOwnClientInfo(own));
    own.m_nEmpire = 1;
    own.m_nClientID = -1;
    api.SetOwnClientInfo(own);
    cKp5ClientInfo back;
    const auto returned = [&] {
        return cPlayers::Get().GetPlayerInfoByNumber(m_Setup.m_OwnClientID, back) && back.m_nEmpire == 1 &&
               back.m_nClientID == m_Setup.m_OwnClientID;
    };
    for (int turn = 0; turn < 200 && !returned(); ++turn)
        TurnNetwork();
    ASSERT_TRUE(returned());
    m_Setup.OnPlayerColumnPress(cMPSetupScreen::COLUMN_TEAM);
    EXPECT_TRUE(teams->IsOpen());
    api.CloseSession();
}

TEST_F(MPSetupScreen, AnOpenListOfAColumnStandsOverThePlayerRows)
{
    WriteSkirmishList("\r\n");
    cMPApi& api = cMPApi::Get();
    api.HostGame(false, 8);
    cKp5ClientInfo own;
    own.m_bHost = true;
    own.m_szName = "Hostname";
    api.SetOwnClientInfo(own);
    m_Setup.Open(cMPSetupScreen::MODE_SKIRMISH);
    for (int turn = 0; turn < 5; ++turn)
        TurnNetwork();
    // The rows are printed first, the list's entries over them: a column's eight teams, or the host's menu that
    // removes the player whose row it opened on.
    for (const auto& [popup, last] : {std::pair{"TeamPopup", "6\n7\n8"}, {"KickPopup", "Remove"}})
    {
        auto* menu = Screen("MPSetupScreen").FindControl<cVellocPopupMenu>(popup);
        menu->Open(0, 0);
        Draws().clear();
        NextFrame();
        const std::string drawn = Testing::GetDrawnText(Draws());
        EXPECT_THAT(drawn, HasSubstr("Hostname")) << popup;
        EXPECT_THAT(drawn, testing::EndsWith(last)) << popup;
        menu->Close();
    }
    api.CloseSession();
}
} // namespace

namespace
{
/// A pack of those files, as a host offers it.
std::vector<std::byte> OfferedLevel(const std::vector<std::pair<std::string, std::string>>& files)
{
    std::filesystem::remove_all("offered");
    for (const auto& [name, contents] : files)
        Testing::WriteFile("offered/" + name, contents);
    cDirectoryPack pack;
    pack.PackDirectory("offered");
    return pack.Compress();
}

TEST_F(MPSetupScreen, AClientWritesTheHostsLevelOnlyWhenItArrivesWholeAndSoundAndElseDoesNotStart)
{
    std::vector<std::byte> damaged = OfferedLevel({{"level.inf", std::string(3000, 'x')}});
    damaged[damaged.size() / 2] ^= std::byte{0xFF};
    const struct
    {
        const char* m_Case;
        std::vector<std::byte> m_Stream;
        bool m_Written;
    } CASES[] = {
        {"a sound level", OfferedLevel({{"level.inf", "MultiPlayerName = \"Duo\"\n"}, {"map.inf", "x"}}), true},
        {"a damaged stream", damaged, false},
    };
    std::filesystem::create_directories("game_inf/Levels");
    cMPApi& api = cMPApi::Get();
    for (const auto& test : CASES)
    {
        SCOPED_TRACE(test.m_Case);
        api.HostGame(false, 8, cMPApi::eReach::ThisMachine);
        cKp5ClientInfo own;
        own.m_bHost = true;
        api.SetOwnClientInfo(own);
        ASSERT_TRUE(Testing::WaitUntil([&] {
            TurnNetwork();
            return api.GetClientInfoByIndex(0, own) && own.m_nClientID >= 0;
        }));
        cTransferSender sender(0, test.m_Stream, api.GetMembers());
        api.Configure({.m_TransferPort = sender.GetPort()});
        m_Setup.Open(cMPSetupScreen::MODE_CLIENT);
        m_Setup.m_LevelSettings->m_FileName = "level.inf"; // as the host's record tells

        m_Setup.SysChatCB(own.m_nClientID, CString(std::string(1, cMPSetupScreen::START_BYTE)));
        EXPECT_EQ(cMessageScreen::Get().m_Text, "#iMULTI_12#");
        // The clock stands meanwhile, so that only a fault ends the transfer early.
        EXPECT_TRUE(Testing::WaitUntil([&] {
            sender.Step();
            m_Setup.CheckDS();
            return m_Setup.m_DownloadDone || !m_Setup.m_LevelReceiver;
        }));
        const auto received = std::filesystem::path(Os::ResolvePath(cLevelCatalogue::GetReceivedLevelDirectory()));
        EXPECT_EQ(m_Setup.m_DownloadDone, test.m_Written);
        EXPECT_EQ(std::filesystem::exists(received / "map.inf"), test.m_Written);
        EXPECT_EQ(cMessageScreen::Get().IsOpen(), !test.m_Written);

        if (!test.m_Written)
        {
            EXPECT_EQ(cMessageScreen::Get().m_Text, "#iMULTI_14#");
            m_Setup.SessionStartCB();
            EXPECT_FALSE(m_Setup.m_SessionStarted);
            EXPECT_FALSE(api.IsInSession()) << "the client has left rather than start on another level";
        }
        else
        {
            // A later record of the host names a file beside the received folder; the client still builds the
            // one that it checked, which is gone here, so that the box names it.
            Testing::WriteFile("game_inf/Levels/Other/level.inf", "MultiPlayerName = \"Other\"\n");
            std::filesystem::remove(received / "level.inf");
            m_Setup.m_LevelSettings->m_FileName = "../Other/level.inf";
            m_Setup.SessionStartCB();
            EXPECT_THAT(cMessageScreen::Get().m_Text.Str(), HasSubstr("MPStart"));
            EXPECT_THAT(cMessageScreen::Get().m_Text.Str(), testing::Not(HasSubstr("Other")));
        }
        cMessageScreen::Get().Close();
        m_Setup.Close();
        api.CloseSession();
        api.Configure({});
    }
}
} // namespace

namespace
{
TEST_F(MPSetupScreen, StartRefusesADamagedLevelOnTheScreenAndLaunchesASkirmishOnceItsLevelIsPacked)
{
    const char* empires = "PlayerEmpireName = \"Empire1\", \"Empire2\"\nAINumber = 1\n"
                          "[Empires] { [Empire1] { Team = \"Team1\" } [Empire2] { Team = \"Team2\" } }\n";
    WriteLevel("Duo", (std::string("MultiPlayerName = \"Duo\"\n") + empires).c_str());
    WriteLevel("Torn",
               (std::string("MultiPlayerName = \"Torn\"\n") + empires + "[Solar systems] { [X] { = = } }\n").c_str());
    // A value that no map can use, which the catalogue does not read, in a level of a long folder's name.
    WriteLevel("The Long Campaign of the Outer Reaches",
               (std::string("MultiPlayerName = \"Giant\"\n") + empires +
                "[Solar systems] { [X] { [Entities] { [The Giant of the Outer Reaches] { Diameter = 1000000 } } } }\n")
                   .c_str());
    WriteSkirmishList("game_inf\\Levels\\Duo\r\ngame_inf\\Levels\\Torn\r\n"
                      "game_inf\\Levels\\The Long Campaign of the Outer Reaches\r\n");
    cMPApi& api = cMPApi::Get();
    api.HostGame(false, 8, cMPApi::eReach::ThisMachine);
    cKp5ClientInfo own;
    own.m_bHost = own.m_bReady = true;
    api.SetOwnClientInfo(own);
    // The setup screen opens once the start screen has flown out, by when the own client has joined.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        TurnNetwork();
        return api.GetOwnClientInfo(own) && own.m_nClientID >= 0;
    }));
    m_Setup.Open(cMPSetupScreen::MODE_SKIRMISH);
    auto* popup = Screen("MPSetupScreen").FindControl<cVellocPopupMenu>("MapPopup");
    const auto choose = [&](int entry) {
        popup->m_Selected = entry;
        m_Setup.OnOptionPopupChoice(cMPSetupScreen::OPTION_MAP);
        // As the own record's arrival would: the screen takes the level, the roster the computer player.
        ASSERT_TRUE(api.GetOwnClientInfo(own));
        *m_Setup.m_LevelSettings = own.m_Level;
        cKp5ClientInfo computer;
        computer.m_szName = "#iAI_ID#1";
        computer.m_nEmpire = own.m_anAIEmpire[0];
        computer.m_nTeam = own.m_anAITeam[0];
        computer.m_bReady = true;
        cPlayers::Get().AddComputerPlayer(computer);
    };

    // Each is refused within the error text's box, with the line of its fault.
    for (const auto& [entry, named] : {std::pair{1, "TORN"}, std::pair{2, "line 5: [The Giant"}})
    {
        choose(entry);
        m_Setup.OnStartButtonDown();
        EXPECT_THAT(m_Setup.GetErrorText().Str(), HasSubstr(named));
        EXPECT_EQ(ErrorTextBeyondItsBox(), "");
        EXPECT_EQ(m_Setup.m_LevelSender, nullptr);
        EXPECT_FALSE(cMessageScreen::Get().IsOpen());
    }

    choose(0);
    m_Setup.OnStartButtonDown();
    ASSERT_NE(m_Setup.m_LevelSender, nullptr) << m_Setup.GetErrorText().Str();
    EXPECT_EQ(cMessageScreen::Get().m_Text, "#iMULTI_13#");
    int started = 0;
    api.SetCallback<MP_SLOT_GAME_STARTED>([&] { ++started; });
    m_Setup.CheckDS();
    EXPECT_EQ(m_Setup.m_LevelSender, nullptr) << "nobody to wait for";
    EXPECT_FALSE(cMessageScreen::Get().IsOpen());
    EXPECT_TRUE(Testing::WaitUntil([&] {
        TurnNetwork();
        return started == 1;
    }));

    // A start that fails after all leaves for the menu, where a box tells why.
    m_Setup.m_LevelDirectory = "game_inf\\Levels\\Gone\\";
    m_Setup.SessionStartCB();
    EXPECT_FALSE(m_Setup.m_SessionStarted);
    EXPECT_FALSE(Screen("MPSetupScreen").m_Active);
    EXPECT_FALSE(api.IsInSession());
    EXPECT_THAT(cMessageScreen::Get().m_Text.Str(), HasSubstr("Gone"));
    cMessageScreen::Get().Close();

    // A level whose type file is missing names its own file and the line that asks for the type, in the box and
    // on the terminal.
    WriteLevel("Stray", "; a level\n[Races] { }\n[Planet types] { }\n[Solar systems] { }\n[Empires]\n{\n"
                        "    [Empire1] { Base = \"absent\" }\n}\n");
    Testing::WriteFile("game_inf/bases/empire.inf", "[Empire] { ClassID = 140 }\n");
    m_Setup.Open(cMPSetupScreen::MODE_SKIRMISH);
    m_Setup.m_LevelDirectory = "game_inf\\Levels\\Stray\\";
    m_Setup.m_LevelSettings->m_FileName = "level.inf";
    RegisterGameProductClasses();
    testing::internal::CaptureStderr();
    m_Setup.SessionStartCB();
    const std::string told = testing::internal::GetCapturedStderr();
    const char* named = "game_inf/Levels/Stray/level.inf";
    EXPECT_THAT(cMessageScreen::Get().m_Text.Str(), AllOf(HasSubstr(named), HasSubstr("line 7: the type 'absent'")));
    EXPECT_THAT(told, AllOf(HasSubstr(named), HasSubstr("line 7: the type 'absent'")));
    cMessageScreen::Get().Close();
}
} // namespace

namespace
{
TEST_F(MPSetupScreen, AHostWhoseTransferPortIsTakenIsToldAtOnceWhichPortAndWhereItIsSet)
{
    WriteLevel("Duo", "MultiPlayerName = \"Duo\"\n");
    // Another program listens on the port, as an outgoing connection may hold a port of the temporary range.
    const std::shared_ptr<Network::cSocket> holder =
        Network::cRealSocketSystem::Get().Create(Network::eSocketType::Stream);
    holder->Bind({Network::ANY_HOST, 0});
    holder->Listen();
    const uint16_t port = holder->GetSockName().m_Port;
    const cLogCapture log(ServerLog);
    cMPApi& api = cMPApi::Get();
    api.HostGame(false, 8, cMPApi::eReach::ThisMachine);
    api.Configure({.m_TransferPort = port});
    cKp5ClientInfo own = Player("Host", 0, 0, 1);
    own.m_bHost = true;
    api.SetOwnClientInfo(own);
    ASSERT_TRUE(Testing::WaitUntil([&] {
        TurnNetwork();
        return api.GetOwnClientInfo(own) && own.m_nClientID >= 0 && cPlayers::Get().GetPlayerCount() == 1;
    }));
    int chats = 0;
    api.SetCallback<MP_SLOT_CHAT>([&](const Network::Events::cSysChatArrived&) { ++chats; });
    m_Setup.Open(cMPSetupScreen::MODE_NETWORK_HOST);
    const auto start = [&] {
        // As choosing the map would.
        *m_Setup.m_LevelSettings = ThreeEmpires(0);
        m_Setup.m_LevelSettings->m_FileName = "level.inf";
        m_Setup.m_LevelDirectory = "game_inf\\Levels\\Duo\\";
        m_Setup.OnStartButtonDown();
    };

    start();

    const std::string portText = std::to_string(port);
    EXPECT_THAT(m_Setup.GetErrorText().Str(),
                AllOf(HasSubstr("port " + portText), HasSubstr("TRANSFERPORT"), HasSubstr("game_inf/mplayer.inf"),
                      HasSubstr("Address already in use")));
    EXPECT_EQ(ErrorTextBeyondItsBox(), "");
    EXPECT_EQ(m_Setup.m_LevelSender, nullptr);
    EXPECT_FALSE(cMessageScreen::Get().IsOpen()) << "no box that waits for the players";
    EXPECT_THAT(log.GetText(), HasSubstr("The level transfer cannot listen on port " + portText + " (TRANSFERPORT)"));
    for (int turn = 0; turn < 10; ++turn)
        TurnNetwork();
    EXPECT_EQ(chats, 0) << "the clients are not told to fetch it";

    // Once the port is free, the same Start offers the level.
    holder->Close();
    start();
    EXPECT_NE(m_Setup.m_LevelSender, nullptr) << m_Setup.GetErrorText().Str();
    EXPECT_EQ(cMessageScreen::Get().m_Text, "#iMULTI_13#");
    cMessageScreen::Get().Close();
    m_Setup.Close();
    api.CloseSession();
    api.Configure({});
}
} // namespace

namespace
{
/// The session's chat byte by which the host kicks the client whose number follows.
constexpr char KICK_BYTE = 2;

/// The host's session on loopback, with another player that speaks the session's bytes and nothing of the
/// setup screen.
class MPSetupGuest : public MPSetupScreen
{
protected:
    MPSetupGuest()
    {
        m_Api.HostGame(false, 8, cMPApi::eReach::ThisMachine);
        m_Own.m_bHost = true;
        m_Api.SetOwnClientInfo(m_Own);
        const std::string address = m_Api.GetServerAddressText().Str();
        m_Port = static_cast<uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)));
        m_Guest.Connect("127.0.0.1", m_Port, Network::eTransport::Datagram);
        m_Seated =
            Pump([&] { return m_Guest.GetOwnID() >= 0 && m_Api.GetOwnClientInfo(m_Own) && m_Own.m_nClientID >= 0; });
        m_Guest.SendOwnInfo(Player("Guest", 1, 1));
    }
    ~MPSetupGuest() override
    {
        m_Guest.Disconnect();
        m_Api.CloseSession();
    }

    bool Pump(const std::function<bool()>& done)
    {
        return Testing::WaitUntil([&] {
            TurnNetwork();
            m_Guest.Tick();
            return done();
        });
    }

    cMPApi& m_Api = cMPApi::Get();
    cKp5ClientInfo m_Own;
    uint16_t m_Port = 0;
    Network::cGameClient_Frame m_Guest{Network::cRealSocketSystem::Get(), MakeProbeCatalogue()};
    bool m_Seated = false;
};

TEST_F(MPSetupGuest, OnlyTheHostsStartAndKickBytesCountAndAKickedClientIsToldOnItsWayOut)
{
    ASSERT_TRUE(m_Seated);
    // The host's own screen, opened as a client's would be, so that a start byte would begin a download.
    m_Setup.Open(cMPSetupScreen::MODE_CLIENT);
    m_Setup.m_OwnClientID = m_Own.m_nClientID; // as the end of its opening flight takes it
    int chats = 0;
    m_Api.SetCallback<MP_SLOT_CHAT>([&](const Network::Events::cSysChatArrived& chat) {
        ++chats;
        m_Setup.SysChatCB(chat.m_Client, chat.m_Text);
    });

    m_Guest.SendSysChat(std::string(1, cMPSetupScreen::START_BYTE));
    m_Guest.SendSysChat(std::string(1, KICK_BYTE) + std::to_string(m_Own.m_nClientID));
    ASSERT_TRUE(Pump([&] { return chats == 2; }));
    EXPECT_EQ(m_Setup.m_LevelReceiver, nullptr) << "only the host starts";
    EXPECT_FALSE(m_Setup.m_Kicked) << "only the host kicks";

    m_Api.SendChat(std::string(1, KICK_BYTE) + std::to_string(m_Own.m_nClientID));
    ASSERT_TRUE(Pump([&] { return chats == 3; }));
    EXPECT_TRUE(m_Setup.m_Kicked);
    m_Setup.DrawPlayerList();
    EXPECT_EQ(cMessageScreen::Get().m_Text, "#iMP_KICKED#");
    cMessageScreen::Get().Close();
}

TEST_F(MPSetupGuest, ChatLinesNameTheirSenderInTheirColourAndALongOneWrapsWithinTheList)
{
    ASSERT_TRUE(m_Seated);
    m_Own.m_szName = "Host";
    m_Api.SetOwnClientInfo(m_Own);
    cKp5ClientInfo guest;
    ASSERT_TRUE(Pump([&] {
        cKp5ClientInfo own;
        return m_Api.GetOwnClientInfo(own) && own.m_szName == "Host" &&
               m_Api.GetClientInfoByID(m_Guest.GetOwnID(), guest) && guest.m_szName == "Guest";
    }));
    m_Setup.Open(cMPSetupScreen::MODE_CLIENT);
    int chats = 0;
    m_Api.SetCallback<MP_SLOT_CHAT>([&](const Network::Events::cSysChatArrived& chat) {
        ++chats;
        m_Setup.SysChatCB(chat.m_Client, chat.m_Text);
    });
    ASSERT_NE(m_Setup.m_ChatListControl, nullptr);
    cVellocListBox& list = *m_Setup.m_ChatListControl;
    list.Clear();

    m_Guest.SendSysChat("hello");
    ASSERT_TRUE(Pump([&] { return chats == 1; }));
    m_Api.SendChat("hi");
    ASSERT_TRUE(Pump([&] { return chats == 2; }));
    const std::string wide(200, 'w');
    m_Guest.SendSysChat(wide);
    ASSERT_TRUE(Pump([&] { return chats == 3; }));

    ASSERT_GE(list.GetLineCount(), 5);
    EXPECT_EQ(list.GetLineText(0), "#c255,255,255,255#<Guest> hello");
    EXPECT_EQ(list.GetLineText(1), "#c255,255,0,255#<Host> hi") << "the player's own line comes back in yellow";
    EXPECT_EQ(list.GetLineText(2), "#c255,255,255,255#<Guest>") << "a line wider than the list: the name first";
    // Then the text, in as many lines as it needs, each within the list.
    const std::string colour = "#c255,255,255,255#";
    cText::Get().SelectFont(list.GetFont().Str());
    std::string joined;
    for (int line = 3; line < list.GetLineCount(); ++line)
    {
        const std::string text = list.GetLineText(line).Str();
        ASSERT_TRUE(text.starts_with(colour)) << text;
        EXPECT_LE(cText::Get().GetTextWidth(text.substr(colour.size())), list.GetArea().GetRect().width);
        joined += text.substr(colour.size());
    }
    EXPECT_EQ(joined, wide);
    m_Setup.Close();
}

TEST_F(MPSetupGuest, TheChatsArrowsStandWithTheOtherControlsWhateverTheChatHolds)
{
    ASSERT_TRUE(m_Seated);
    cKp5ClientInfo guest;
    ASSERT_TRUE(Pump([&] { return m_Api.GetClientInfoByID(m_Guest.GetOwnID(), guest) && guest.m_szName == "Guest"; }));
    m_Setup.Open(cMPSetupScreen::MODE_CLIENT);
    for (int frame = 0; frame < 100 && m_Setup.m_Opening; ++frame)
        NextFrame();
    ASSERT_FALSE(m_Setup.m_Opening);
    const cVellocScreen& screen = Screen("MPSetupScreen");
    const auto arrowsShown = [&] {
        return screen.FindControl("ScrollBarUpArrow")->m_bVisible &&
               screen.FindControl("ScrollBarDownArrow")->m_bVisible;
    };
    EXPECT_TRUE(arrowsShown()) << "over an empty chat";

    m_Setup.SysChatCB(m_Guest.GetOwnID(), "hello");
    ASSERT_EQ(m_Setup.m_ChatListControl->GetLineCount(), 1);
    EXPECT_TRUE(arrowsShown()) << "over a line";
    EXPECT_FALSE(screen.FindControl("ChatBar")->m_bVisible) << "the knob comes once the lines fill the list";
    m_Setup.Close();
}

TEST_F(MPSetupGuest, TheHostsLevelLeavesOnlyItsTeamsAndEmpiresInTheMenus)
{
    ASSERT_TRUE(m_Seated);
    m_Setup.Open(cMPSetupScreen::MODE_CLIENT);
    const auto& teams = *Screen("MPSetupScreen").FindControl<cVellocPopupMenu>("TeamPopup");
    const auto& empires = *Screen("MPSetupScreen").FindControl<cVellocPopupMenu>("EmpirePopup");
    const struct
    {
        const char* m_Level;
        int m_Empires;
        int m_Teams;
        int m_OfferedTeams;
    } CASES[] = {{"Crossing", 2, 2, 2}, {"Teamless", 5, -1, 8}, {"Eightfold", 8, 8, 8}, {"Crossing", 2, 2, 2}};
    // The level comes with the host's record as the server passes it on, which it believes only of this version.
    // The client's own copy holds the level at once; only the record that comes back shows what the others see.
    m_Own.m_szVersion = m_Api.GetCatalogue().GetVersionText();
    std::vector<CString> arrived; ///< The host's level in each of its records that reached the screen.
    m_Api.SetCallback<MP_SLOT_RECORD_ARRIVED>([&](int client) {
        cKp5ClientInfo record;
        if (client == m_Own.m_nClientID && m_Api.GetClientInfoByID(client, record))
            arrived.push_back(record.m_Level.m_Name);
        m_Setup.ClientInfoCB(client);
    });
    for (const auto& test : CASES)
    {
        m_Own.m_Level.m_Name = test.m_Level;
        m_Own.m_Level.m_EmpireCount = test.m_Empires;
        m_Own.m_Level.m_TeamCount = test.m_Teams;
        m_Own.m_Level.m_Empires.assign(static_cast<size_t>(test.m_Empires), {});
        arrived.clear();
        m_Api.SetOwnClientInfo(m_Own);
        ASSERT_TRUE(Pump([&] { return std::ranges::find(arrived, CString(test.m_Level)) != arrived.end(); }))
            << test.m_Level;
        EXPECT_EQ(empires.GetOfferedCount(), test.m_Empires) << test.m_Level;
        EXPECT_EQ(teams.GetOfferedCount(), test.m_OfferedTeams) << test.m_Level;
    }
    m_Setup.Close();
}

TEST_F(MPSetupGuest, TheSeatOfAPlayerWhoLeftGoesToTheNextWhoJoins)
{
    ASSERT_TRUE(m_Seated);
    cKp5ClientInfo guest;
    ASSERT_TRUE(Pump([&] { return m_Api.GetClientInfoByID(m_Guest.GetOwnID(), guest) && guest.m_szName == "Guest"; }));
    m_Setup.Open(cMPSetupScreen::MODE_NETWORK_HOST);
    m_Own.m_Level = ThreeEmpires();
    m_Own.m_nEmpire = 0;
    m_Own.m_szVersion = m_Api.GetCatalogue().GetVersionText(); // else the server would not believe the settings
    m_Api.SetOwnClientInfo(m_Own);
    cKp5ClientInfo relayed;
    ASSERT_TRUE(Pump([&] {
        return m_Api.GetClientInfoByID(m_Own.m_nClientID, relayed) && relayed.m_Level.m_Name == "Tri" &&
               relayed.m_nRace == 1;
    }));
    // The guest keeps the empire 1 that it chose before a level was: a newcomer finds 2 the only free seat.
    const auto joinAndTakeSeat = [&](Network::cGameClient_Frame& newcomer) {
        newcomer.Connect("127.0.0.1", m_Port, Network::eTransport::Datagram);
        cKp5ClientInfo seen;
        EXPECT_TRUE(Pump([&] { return newcomer.GetOwnID() >= 0; }));
        newcomer.SendOwnInfo(Player("Newcomer", 0, 0));
        EXPECT_TRUE(Pump([&] { return m_Api.GetClientInfoByID(newcomer.GetOwnID(), seen) && seen.m_nClientID >= 0; }));
        return seen.m_nEmpire;
    };
    Network::cGameClient_Frame first(Network::cRealSocketSystem::Get(), MakeProbeCatalogue());
    EXPECT_EQ(joinAndTakeSeat(first), 2);
    first.Disconnect();
    ASSERT_TRUE(Pump([&] { return m_Api.GetNetPlayerCount() == 2; }));
    m_Setup.OnRefresh();
    m_Setup.OnRefresh();

    Network::cGameClient_Frame second(Network::cRealSocketSystem::Get(), MakeProbeCatalogue());
    EXPECT_EQ(joinAndTakeSeat(second), 2) << "the seat that the first newcomer left";
    second.Disconnect();
    m_Setup.Close();
}

TEST_F(MPSetupGuest, TheKickedPlayerHasTheKickBeforeTheHostDropsItAndMayNotComeBack)
{
    ASSERT_TRUE(m_Seated);
    const int guest = m_Guest.GetOwnID();
    m_Setup.m_KickTarget = guest;
    m_Setup.OnKickPopupChoice();

    std::vector<std::string> heard;
    const auto guestLeft = [&] {
        while (const auto event = m_Guest.PopEvent())
        {
            if (const auto* chat = std::get_if<Network::Events::cSysChatArrived>(&*event))
                heard.emplace_back(chat->m_Text.Str());
        }
        return m_Api.GetNetPlayerCount() == 1;
    };
    ASSERT_TRUE(Pump(guestLeft));
    EXPECT_THAT(heard, testing::Contains(std::string(1, KICK_BYTE) + std::to_string(guest)));

    // The call goes out before the connection returns, and the server reads its datagrams in their order: once a
    // line that the host sends later has come back, the call has been answered, and an admission would have been
    // announced to the host before that line.
    Network::cGameClient_Frame again(Network::cRealSocketSystem::Get(), MakeProbeCatalogue());
    again.Connect("127.0.0.1", m_Port, Network::eTransport::Datagram);
    const std::string afterTheCall = "after the call";
    bool lineHasComeBack = false;
    m_Api.SetCallback<MP_SLOT_CHAT>(
        [&](const Network::Events::cSysChatArrived& chat) { lineHasComeBack |= chat.m_Text.Str() == afterTheCall; });
    m_Api.SendChat(afterTheCall);
    ASSERT_TRUE(Pump([&] {
        again.Tick();
        return lineHasComeBack;
    }));
    EXPECT_EQ(m_Api.GetNetPlayerCount(), 1) << "a kicked machine is not admitted again";
    EXPECT_LT(again.GetOwnID(), 0);
    int32_t refusal = -1;
    ASSERT_TRUE(Pump([&] {
        again.Tick();
        while (const auto event = again.PopEvent())
            if (const auto* kicked = std::get_if<Network::Events::cKicked>(&*event))
                refusal = kicked->m_Reason;
        return refusal >= 0;
    })) << "it is told why";
    EXPECT_EQ(refusal, Network::KICK_BANNED);
    again.Disconnect();
}

// Who left or was removed is a system line, which reads above the setup's panels; the chat list holds what the
// players said, and shows it once.
TEST_F(MPSetupGuest, APlayerWhoGoesLeavesWhyInTheChatListAndOtherSystemLinesStayOutOfIt)
{
    ASSERT_TRUE(m_Seated);
    m_Setup.Open(cMPSetupScreen::MODE_NETWORK_HOST);
    cVellocListBox& list = *m_Setup.m_ChatListControl;
    list.Clear();
    cScreensGameUI ui;
    ui.AddSystemMessage("Bea has left.", 0xFFFFFFFF, "");
    ui.AddSystemMessage("Cyd was removed by the host.", 0xFFC8C8FF, "");
    EXPECT_EQ(list.GetLineCount(), 0);
    const auto& lines = cGuiHelper::Get().m_MessageLines;
    EXPECT_EQ(lines[lines.size() - 2].m_Text, "Bea has left.");
    EXPECT_EQ(lines.back().m_Text, "Cyd was removed by the host.");

    // The news of the network front stays in the list, where the host reads it after the corner's line has gone.
    cKp5ClientInfo guest;
    ASSERT_TRUE(Pump([&] { return m_Api.GetClientInfoByID(m_Guest.GetOwnID(), guest); }));
    m_Guest.Disconnect();
    ASSERT_TRUE(Pump([&] { return list.GetLineCount() == 1; }));
    // Without the game's texts the line shows the identifier of "has left.".
    EXPECT_THAT(list.GetLineText(0).Str(), testing::StartsWith("#c255,255,255,255#Guest mp_left_cl"));
    EXPECT_EQ(list.m_TopLine, 0) << "in view: the bar keeps the list's top line within its lines";
    m_Setup.Close();
}

TEST_F(MPSetupGuest, AClientsSetupLeavesAndTellsWhenTheHostClosesTheGameOrRemovesItsPlayer)
{
    ASSERT_TRUE(m_Seated);
    m_Setup.Open(cMPSetupScreen::MODE_CLIENT);
    m_Setup.KickedCB(Network::KICK_BANNED);
    EXPECT_TRUE(m_Setup.m_Kicked) << "the next refresh leaves and tells, as after the host's notice";
    m_Setup.DrawPlayerList();
    EXPECT_EQ(cMessageScreen::Get().m_Text, "#iMP_KICKED#");
    cMessageScreen::Get().Close();

    m_Setup.Open(cMPSetupScreen::MODE_CLIENT);
    m_Setup.KickedCB(Network::KICK_SESSION_CLOSED);
    EXPECT_FALSE(Screen("MPSetupScreen").m_Active);
    EXPECT_EQ(cMessageScreen::Get().m_Text, "#iMP_HOST_LEFT#");
    cMessageScreen::Get().Close();

    // The guest of this host hears it at once when the host backs out of his setup, rather than from ten seconds
    // of silence.
    m_Setup.Open(cMPSetupScreen::MODE_NETWORK_HOST);
    m_Setup.OnBack();
    EXPECT_FALSE(m_Api.IsInSession());
    int32_t reason = -1;
    EXPECT_TRUE(Pump([&] {
        while (const auto event = m_Guest.PopEvent())
            if (const auto* kicked = std::get_if<Network::Events::cKicked>(&*event))
                reason = kicked->m_Reason;
        return reason >= 0;
    }));
    EXPECT_EQ(reason, Network::KICK_SESSION_CLOSED);
}
TEST_F(MPSetupGuest, AClientWhoseHostIsNotHeardReadsThatTheHostIsGoneByNameAndOkLeaves)
{
    ASSERT_TRUE(m_Seated);
    // This machine's record stands in for the host's, whom a client's setup finds among the session's.
    m_Own.m_szName = "Alba";
    m_Api.SetOwnClientInfo(m_Own);
    cKp5ClientInfo arrived;
    ASSERT_TRUE(Pump([&] { return m_Api.GetOwnClientInfo(arrived) && arrived.m_szName == "Alba"; }));
    m_Setup.Open(cMPSetupScreen::MODE_CLIENT);
    m_Setup.WaitingCB(true);
    cMessageScreen& box = cMessageScreen::Get();
    EXPECT_EQ(box.m_Text, "#acenter#Alba, #iMP_HOST_GONE_NAMED# #iC_GAME_03#") << "not that orders have not arrived";
    m_Setup.WaitingCB(false);
    EXPECT_FALSE(Screen("Message").m_Active) << "heard again, the box goes";

    m_Setup.WaitingCB(true);
    box.m_Result = cMessageScreen::RESULT_OK; // as its Ok button answers
    box.Close();
    EXPECT_FALSE(Screen("MPSetupScreen").m_Active) << "Ok leaves the setup";
}
} // namespace

namespace
{
// A host whose program is killed while his guest waits on the setup screen, before any game: his machine refuses the
// guest's knock, and the guest reads at once that he is gone, by name, rather than after ten seconds of silence.
TEST_F(MPSetupScreen, AHostKilledBeforeTheStartIsToldGoneByNameOnTheSetupScreenWithinSeconds)
{
    Testing::cChildProcess hostProgram([this] {
        cMPApi& api = cMPApi::Get();
        api.HostGame(false, 8, cMPApi::eReach::ThisMachine);
        cKp5ClientInfo own;
        own.m_bHost = true;
        own.m_szName = "Alba";
        own.m_szVersion = api.GetCatalogue().GetVersionText();
        api.SetOwnClientInfo(own);
        const std::string address = api.GetServerAddressText().Str();
        Testing::WriteFile("port.part", address.substr(address.rfind(':') + 1));
        std::filesystem::rename("port.part", "port");
        for (;;)
            TurnNetwork();
        return 0;
    });
    ASSERT_TRUE(Testing::WaitUntil([] { return std::filesystem::exists("port"); }));
    cMPApi& api = cMPApi::Get();
    api.Configure({.m_ServerPort = static_cast<uint16_t>(std::stoi(Testing::ReadFile("port")))});
    api.JoinGame("127.0.0.1", 5000, 3);
    cKp5ClientInfo host;
    ASSERT_TRUE(Testing::WaitUntil([&] {
        TurnNetwork();
        return GetHostInfo(api, host) && host.m_szName == "Alba";
    }));
    m_Setup.Open(cMPSetupScreen::MODE_CLIENT);

    hostProgram.Kill();
    const auto killed = std::chrono::steady_clock::now();
    ASSERT_TRUE(Testing::WaitUntil([&] {
        TurnNetwork();
        return Screen("Message").m_Active;
    }));
    EXPECT_LT(std::chrono::steady_clock::now() - killed, 8s) << "his machine's refusal, not his silence, tells it";
    EXPECT_EQ(cMessageScreen::Get().m_Text, "#acenter#Alba, #iMP_HOST_ENDED_NAMED# #iC_GAME_03#");
    api.CloseSession();
}
} // namespace
