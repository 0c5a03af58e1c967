#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Network/Lobby/OnlineService.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/VellocToolTip.h"
#include "game/GUI/ScreensGameUI.h"
#include "game/GUI/Start/StartScreen.h"
#include "tests/COMMON/Overlay/Support/OverlayFiles.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/GUI/Support/StarterInterface.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

using namespace Network::Lobby;
using testing::ElementsAre;
namespace fs = std::filesystem;

namespace
{
constexpr const char* SCREENS = R"(
    [GameViewport] { }
    [Start]
    {
        [Draw] { type = "Text" TwoDArea = 0, 0, 1, 1 }
        [lstLobbyGames] { type = "ListBox" TwoDArea = 40, 100, 360, 120 Font = "sima" ScrollBar = "LobbyGamesBar" }
        [LobbyGamesBar] { type = "ScrollBar" TwoDArea = 400, 100, 14, 120 }
        [lstLobbyPlayers] { type = "ListBox" TwoDArea = 420, 100, 340, 120 Font = "sima" }
        [lstLobbyChat] { type = "ListBox" TwoDArea = 40, 300, 160, 120 Font = "sima" }
        [lstRoomPlayers] { type = "ListBox" TwoDArea = 420, 300, 340, 36 Font = "sima" ScrollBar = "RoomPlayersBar" }
        [RoomPlayersBar] { type = "ScrollBar" TwoDArea = 760, 300, 14, 36 }
        [lstRoomChat] { type = "ListBox" TwoDArea = 420, 400, 340, 120 Font = "sima" }
    }
    [Credits] { [Window] { type = "Button" TwoDArea = 0, 0, 800, 600 } }
    [MPSetupScreen] { }
    [Message] { [Text] { type = "Text" TwoDArea = 164, 250, 472, 90 } })";

/// The start screen's lobby lists, in the starter fonts.
class StartScreenOnlineLists : public cVellocTest
{
protected:
    StartScreenOnlineLists() { SetGameUI(&m_UI); }
    ~StartScreenOnlineLists() override { SetGameUI(nullptr); }

    static bool Prepare()
    {
        // The interface of the test is written into "inf", which must not be the program's own.
        Testing::UseStarterContentWithOwnInterface();
        return true;
    }

    static cVellocListBox& List(const char* name)
    {
        return *KindCast<cVellocListBox>(Screen("Start").FindControl(name));
    }

    static std::vector<std::string> Lines(const char* name)
    {
        std::vector<std::string> lines;
        for (const CString& line : List(name).m_Lines)
            lines.emplace_back(line.Str());
        return lines;
    }

    void List(const char* name, uint32_t room, int ping, int message = LISTING_ADD)
    {
        m_Start.OnListingGames(true, {room, name, 0x7F000001, static_cast<uint16_t>(ping)}, message);
    }

    void Clear() { m_Start.OnListingGames(true, {}, LISTING_CLEAR); }

    bool m_Prepared = (Prepare(), Load(SCREENS), true);
    cScreensGameUI m_UI;
    cStartScreen& m_Start = cStartScreen::Get();
};
} // namespace

TEST_F(StartScreenOnlineLists, AGameSurvivesOneClearOfTheListingAndGoesAtTheSecond)
{
    List("Ada's Room", 1, 40);
    List("Bo's Room", 2, 70);
    // A second report of a name is the same entry, with the new ping.
    List("Ada's Room", 1, 45, LISTING_UPDATE);
    List("Ada's Room", 1, 50);
    EXPECT_THAT(Lines("lstLobbyGames"), ElementsAre("Ada's Room#t270#50 ms", "Bo's Room#t270#70 ms"));
    ASSERT_NE(m_Start.FindOnlineGame("Ada's Room"), nullptr);
    EXPECT_EQ(m_Start.FindOnlineGame("Ada's Room")->m_nRoom, 1u);
    EXPECT_EQ(m_Start.FindOnlineGame("ada's room"), nullptr);

    Clear();
    List("Bo's Room", 2, 60);
    EXPECT_EQ(Lines("lstLobbyGames").size(), 2u);
    Clear();
    EXPECT_THAT(Lines("lstLobbyGames"), ElementsAre("Bo's Room#t270#60 ms"));
    Clear();
    EXPECT_TRUE(Lines("lstLobbyGames").empty());
    EXPECT_TRUE(m_Start.m_aOnlineGames.empty());
}

// The service tells of a ping that changes by an update; the list shows each as it comes, as a new report would.
TEST_F(StartScreenOnlineLists, TheGameListFollowsThePingsThatTheServiceUpdates)
{
    List("Ada's Room", 1, 5);
    List("Bo's Room", 2, 70);
    List("lstLobbyGames").m_Cursor = 1;
    List("Ada's Room", 1, 612, LISTING_UPDATE);
    EXPECT_THAT(Lines("lstLobbyGames"), ElementsAre("Ada's Room#t270#612 ms", "Bo's Room#t270#70 ms"));
    List("Bo's Room", 2, 580, LISTING_UPDATE);
    List("Ada's Room", 1, 33, LISTING_UPDATE);
    EXPECT_THAT(Lines("lstLobbyGames"), ElementsAre("Ada's Room#t270#33 ms", "Bo's Room#t270#580 ms"));
    EXPECT_EQ(List("lstLobbyGames").GetSelectedText(), "Bo's Room#t270#580 ms") << "the selection stays";
    EXPECT_EQ(m_Start.m_aOnlineGames.size(), 2u) << "an update is no new entry";

    // An update is a report: the game that it names survives the next clear as an added one would.
    Clear();
    List("Bo's Room", 2, 600, LISTING_UPDATE);
    Clear();
    EXPECT_THAT(Lines("lstLobbyGames"), ElementsAre("Bo's Room#t270#600 ms"));
}

TEST_F(StartScreenOnlineLists, TheGameListStaysWhereItWasScrolledWhileGamesComeAndGo)
{
    constexpr uint32_t GAMES = 20;
    for (uint32_t room = 1; room <= GAMES; ++room)
        List(("Room " + std::to_string(room)).c_str(), room, 10);
    cVellocListBox& list = List("lstLobbyGames");
    const int lastTop = list.GetLineCount() - list.GetVisibleLines();
    ASSERT_GT(lastTop, 2) << "the games overflow the list";
    list.SetTopLine(lastTop);

    List("Room 21", 21, 10);
    EXPECT_EQ(list.m_TopLine, lastTop) << "a game that comes";
    List("Room 2", 2, 30, LISTING_UPDATE);
    EXPECT_EQ(list.m_TopLine, lastTop) << "a game that answers again";
    List("Room 21", 21, 10, LISTING_REMOVE);
    List("Room 20", 20, 10, LISTING_REMOVE);
    EXPECT_EQ(list.m_TopLine, list.GetLineCount() - list.GetVisibleLines()) << "games that go: the last top that fits";
}

TEST_F(StartScreenOnlineLists, TheSelectedGameStaysSelectedWhileOneOfItsNameIsListedAndARemovalOrFailureRedraws)
{
    List("Ada's Room", 1, 40);
    List("Bo's Room", 2, 70);
    List("lstLobbyGames").m_Cursor = 1;
    EXPECT_EQ(List("lstLobbyGames").GetSelectedText(), "Bo's Room#t270#70 ms");
    List("Cy's Room", 3, 10);
    List("Bo's Room", 2, 90);
    EXPECT_EQ(List("lstLobbyGames").GetSelectedText(), "Bo's Room#t270#90 ms");
    List("Ada's Room", 1, 40, LISTING_REMOVE);
    EXPECT_THAT(Lines("lstLobbyGames"), ElementsAre("Bo's Room#t270#90 ms", "Cy's Room#t270#10 ms"));
    EXPECT_EQ(List("lstLobbyGames").m_Cursor, 0);
    List("Bo's Room", 2, 90, LISTING_REMOVE);
    EXPECT_EQ(List("lstLobbyGames").GetSelectedText(), "");

    // A failed listing changes no entry, and only redraws.
    m_Start.OnListingGames(false, {}, LISTING_CLEAR);
    EXPECT_THAT(Lines("lstLobbyGames"), ElementsAre("Cy's Room#t270#10 ms"));
    EXPECT_FALSE(m_Start.m_aOnlineGames.front()->m_bStale);
}

TEST_F(StartScreenOnlineLists, PlayerLinesCarryTheirFlagsAndTheReadyValueAndARefillKeepsTheFirstLineShown)
{
    m_Start.m_strOnlineNick = "Bo";
    const auto fill = [&](int count, int ready = 0) {
        for (int index = 0; index < count; ++index)
            m_Start.OnEnumPlayer(true, ROOM_STAGING, index, index == 1 ? "Bo" : ("P" + std::to_string(index)).c_str(),
                                 MEMBER_STAGING | (index == 0 ? MEMBER_HOST : 0) | (index == ready ? MEMBER_READY : 0));
        m_Start.OnEnumPlayer(true, ROOM_STAGING, -1, "", 0);
    };
    fill(2);
    EXPECT_THAT(Lines("lstRoomPlayers"), ElementsAre("#c255,255,255,255#P0#t80#Staging#t120#Ready#t165##t210#Host",
                                                     "#c255,255,0,255#Bo#t80#Staging#t120##t165##t210#"));
    EXPECT_EQ(List("lstRoomPlayers").GetLineValue(0).GetNumber(), MEMBER_READY);
    EXPECT_EQ(List("lstRoomPlayers").GetLineValue(1).GetNumber(), 0);

    fill(8);
    List("lstRoomPlayers").SetTopLine(3);
    const int shown = List("lstRoomPlayers").m_TopLine;
    ASSERT_GT(shown, 0);
    // Another player gets ready: the list is filled anew and stays where it was scrolled.
    fill(8, 7);
    ASSERT_THAT(Lines("lstRoomPlayers")[7], testing::HasSubstr("Ready"));
    EXPECT_EQ(List("lstRoomPlayers").m_TopLine, shown);
    m_Start.OnEnumPlayer(false, ROOM_STAGING, 0, "X", 0);
    EXPECT_EQ(Lines("lstRoomPlayers").size(), 8u);
    EXPECT_TRUE(Lines("lstLobbyPlayers").empty());
}

TEST_F(StartScreenOnlineLists, APlayerListIsRefilledOnlyWhenAnEnumerationBringsAChange)
{
    std::vector<std::pair<CString, int>> players;
    for (int index = 0; index < 6; ++index)
        players.emplace_back(("P" + std::to_string(index)).c_str(), MEMBER_STAGING);
    const auto enumerate = [&] {
        for (size_t index = 0; index < players.size(); ++index)
            m_Start.OnEnumPlayer(true, ROOM_TITLE, static_cast<int>(index), players[index].first,
                                 players[index].second);
        m_Start.OnEnumPlayer(true, ROOM_TITLE, -1, "", 0);
    };
    cVellocListBox& list = List("lstLobbyPlayers");
    enumerate();
    ASSERT_EQ(Lines("lstLobbyPlayers").size(), 6u);

    // A refill would drop the selection; the same players leave the list alone.
    list.m_Cursor = 2;
    enumerate();
    EXPECT_EQ(list.m_Cursor, 2);

    const struct
    {
        const char* m_Case;
        std::function<void()> m_Change;
        size_t m_Lines;
    } CASES[] = {
        {"a player is ready", [&] { players[4].second |= MEMBER_READY; }, 6},
        {"a player has another nick", [&] { players[1].first = "Q1"; }, 6},
        {"a player leaves", [&] { players.pop_back(); }, 5},
        {"a player comes", [&] { players.emplace_back("New", 0); }, 6},
        {"the list was emptied", [&] { list.Clear(); }, 6},
    };
    for (const auto& test : CASES)
    {
        test.m_Change();
        list.m_Cursor = 2;
        enumerate();
        EXPECT_EQ(Lines("lstLobbyPlayers").size(), test.m_Lines) << test.m_Case;
        EXPECT_NE(list.m_Cursor, 2) << test.m_Case << ": refilled";
        for (size_t index = 0; index < players.size(); ++index)
            EXPECT_THAT(Lines("lstLobbyPlayers")[index], testing::HasSubstr(players[index].first.Str())) << test.m_Case;
    }
    EXPECT_THAT(Lines("lstLobbyPlayers")[4], testing::HasSubstr("Ready"));

    // An enumeration of an empty room changes nothing, as before.
    m_Start.OnEnumPlayer(true, ROOM_TITLE, -1, "", 0);
    EXPECT_EQ(Lines("lstLobbyPlayers").size(), 6u);
}

TEST_F(StartScreenOnlineLists, ANickThatWouldRunIntoTheFlagsIsCutShort)
{
    constexpr int ALL_FLAGS = MEMBER_STAGING | MEMBER_READY | MEMBER_PLAYING | MEMBER_HOST;
    // As some other text may have left the printer.
    cText::Get().m_Alignment = ALIGN_CENTER;
    m_Start.OnEnumPlayer(true, ROOM_STAGING, 0, std::string(MAX_NICK_LENGTH, 'W').c_str(), ALL_FLAGS);
    m_Start.OnEnumPlayer(true, ROOM_STAGING, 1, "Ada", ALL_FLAGS);
    // Short enough for the list, too long for its column.
    m_Start.OnEnumPlayer(true, ROOM_STAGING, 2, "Bartholomew of the Far Reaches", MEMBER_STAGING);
    m_Start.OnEnumPlayer(true, ROOM_STAGING, -1, "", 0);

    const std::vector<std::string> lines = Lines("lstRoomPlayers");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0],
                testing::MatchesRegex("#c255,255,255,255#W+\\.\\.\\.#t80#Staging#t120#Ready#t165#Playing#t210#Host"));
    EXPECT_THAT(lines[2],
                testing::MatchesRegex("#c255,255,255,255#Bartholo[a-z ]*\\.\\.\\.#t80#Staging#t120##t165##t210#"));
    const cVellocListBox& list = List("lstRoomPlayers");
    EXPECT_EQ(cText::Get().m_Alignment, ALIGN_CENTER) << "left as it was";
    cText::Get().m_Alignment = ALIGN_NONE;
    cText::Get().SelectFont(list.GetFont().Str());
    for (const std::string& line : {lines[0], lines[2]})
    {
        const std::string nick = line.substr(0, line.find("#t80#"));
        EXPECT_LT(cText::Get().MeasureText(nick).x, 80) << nick << " runs into the first flag's column";
    }
    EXPECT_EQ(lines[1], "#c255,255,255,255#Ada#t80#Staging#t120#Ready#t165#Playing#t210#Host")
        << "a short nick is whole";
}

TEST_F(StartScreenOnlineLists, AChatLineWiderThanTheListBecomesTheNickAndTheTextWithinItAndOwnLinesAreYellow)
{
    const std::string colour = "#c255,255,255,255#";
    const float width = List("lstLobbyChat").GetArea().GetRect().width;
    cText::Get().SelectFont(List("lstLobbyChat").GetFont().Str());
    // A text that fits the list only without the nick in front.
    std::string fits = "w";
    while (cText::Get().GetTextWidth("<Bo> " + fits + "w") <= width)
        fits += 'w';
    fits += 'w';
    ASSERT_LE(cText::Get().GetTextWidth(fits), width);

    m_Start.m_strOnlineNick = "Ada";
    m_Start.AddChatLine(ROOM_TITLE, "Ada", "hi");
    m_Start.AddChatLine(ROOM_TITLE, "Bo", fits.c_str());
    m_Start.AddChatLine(ROOM_STAGING, "Bo", "in the room");
    EXPECT_THAT(Lines("lstLobbyChat"), ElementsAre("#c255,255,0,255#<Ada> hi", colour + "<Bo>", colour + fits));
    EXPECT_THAT(Lines("lstRoomChat"), ElementsAre(colour + "<Bo> in the room"));

    // A text wider than the list on its own goes on in as many lines as it needs, broken at its blanks, or within a
    // word that is wider still.
    for (const auto& [said, blank] : {std::pair<std::string, std::string>{"Hello all, this is a rather long line of "
                                                                          "lobby chat that goes on past the edge of "
                                                                          "the list and then some more, twice over.",
                                                                          " "},
                                      {std::string(200, 'm'), ""}})
    {
        const size_t first = Lines("lstLobbyChat").size() + 1;
        m_Start.AddChatLine(ROOM_TITLE, "Cy", said.c_str());
        const std::vector<std::string> lines = Lines("lstLobbyChat");
        ASSERT_GE(lines.size(), first + 3) << said;
        EXPECT_EQ(lines[first - 1], colour + "<Cy>");
        std::string joined;
        for (size_t line = first; line < lines.size(); ++line)
        {
            ASSERT_TRUE(lines[line].starts_with(colour)) << lines[line];
            const std::string text = lines[line].substr(colour.size());
            EXPECT_LE(cText::Get().GetTextWidth(text), width) << text;
            joined += (joined.empty() ? "" : blank) + text;
        }
        EXPECT_EQ(joined, said);
    }

    // The list follows its newest line: the first line shown leaves it in view.
    cVellocListBox& room = List("lstRoomChat");
    EXPECT_EQ(room.m_TopLine, 0);
    for (int line = 0; line < 30; ++line)
        m_Start.AddChatLine(ROOM_STAGING, "Bo", "more");
    ASSERT_GT(room.GetVisibleLines(), 0);
    EXPECT_EQ(room.m_TopLine, room.GetLineCount() - room.GetVisibleLines());
}

TEST_F(StartScreenOnlineLists, NamesInUtf8ShowInTheFontsCharactersAndALongRoomNameKeepsOffItsPing)
{
    m_Start.m_strOnlineNick = "Ada";
    m_Start.OnEnumPlayer(true, ROOM_TITLE, 0, "Zo\xC3\xAB", 0);
    m_Start.OnEnumPlayer(true, ROOM_TITLE, -1, "", 0);
    EXPECT_THAT(Lines("lstLobbyPlayers"), ElementsAre("#c255,255,255,255#Zo\xEB#t80##t120##t165##t210#"));
    m_Start.AddChatLine(ROOM_TITLE, "Zo\xC3\xAB", "h\xC3\xA9");
    EXPECT_THAT(Lines("lstLobbyChat"), ElementsAre("#c255,255,255,255#<Zo\xEB> h\xE9"));

    // Sixty-three bytes, as a room's name may have: cut before the ping's column, whole as the line's key.
    const std::string name(63, 'W');
    List(name.c_str(), 4, 25);
    const cVellocListBox& games = List("lstLobbyGames");
    EXPECT_EQ(games.GetLineKey(0), name.c_str());
    List("lstLobbyGames").m_Cursor = 0;
    List("Other", 5, 30);
    EXPECT_EQ(List("lstLobbyGames").GetSelectedKey(), name.c_str()) << "the selection follows the whole name";
}

TEST_F(StartScreenOnlineLists, LongRoomNamesThatDifferNearTheirEndLookApartAndKeepOffTheirPing)
{
    const std::string common = "The Long Night of the Seven Reaches and the Last Jump Node ";
    const struct
    {
        std::string m_Name;
        const char* m_End; ///< What the line shows of the name's end.
    } CASES[] = {
        {common + "Run!", "Node Run!"},
        {common + "Run?", "Node Run?"},
        {common + "Ran!", "Node Ran!"},
        // Two bytes a character: the cut never falls inside one.
        {std::string(30, 'x') + "\xC3\xA9\xC3\xA9\xC3\xA9 caf\xC3\xA9 \xC3\xA9t\xC3\xA9 zw\xC3\xB6lf",
         "t\xE9 zw\xF6lf"},
    };
    uint32_t room = 1;
    for (const auto& test : CASES)
        List(test.m_Name.c_str(), room++, 25);
    const cVellocListBox& games = List("lstLobbyGames");
    cText::Get().SelectFont(games.GetFont().Str());
    std::vector<std::string> names;
    for (int line = 0; line < games.GetLineCount(); ++line)
    {
        const std::string text = games.GetLineText(line).Str();
        const std::string& whole = CASES[line].m_Name;
        ASSERT_EQ(text.substr(text.find("#t270#")), "#t270#25 ms") << whole;
        const std::string shown = text.substr(0, text.find("#t270#"));
        EXPECT_LE(cText::Get().GetTextWidth(shown), 270.0f - 8) << shown << " runs into the ping";
        EXPECT_THAT(shown, testing::StartsWith(ShownAsTyped(whole.substr(0, 12)))) << "the name's beginning";
        EXPECT_THAT(shown, testing::HasSubstr("..."));
        EXPECT_THAT(shown, testing::EndsWith(CASES[line].m_End)) << "the name's end";
        if (whole.find('?') == std::string::npos)
        {
            EXPECT_EQ(shown.find('?'), std::string::npos) << shown << ": a character cut in two";
        }
        EXPECT_EQ(games.GetLineKey(line), whole.c_str());
        names.push_back(shown);
    }
    std::ranges::sort(names);
    EXPECT_EQ(std::ranges::adjacent_find(names), names.end()) << "two rooms look alike";

    List("Tarrow duel", room, 9);
    EXPECT_EQ(games.GetLineText(games.GetLineCount() - 1), "Tarrow duel#t270#9 ms") << "a short name is whole";
}

// Where the pointer rests on a game or a player whose name its list cuts, the tip holds the whole name, as typed; it
// stands right of the line's last column, and wraps before the screen's edge.
TEST_F(StartScreenOnlineLists, TheNameUnderThePointerShowsWholeWhereItsListCutsIt)
{
    const std::string game = "The Long Night of the Seven #Reaches and the Last Jump Node R\xC3\xBCn!";
    const std::string nick = "Bartholomew of the Far Reaches";
    List("Tarrow duel", 1, 9);
    List(game.c_str(), 2, 25);
    m_Start.OnEnumPlayer(true, ROOM_STAGING, 0, "Ada", MEMBER_STAGING);
    m_Start.OnEnumPlayer(true, ROOM_STAGING, 1, nick.c_str(), MEMBER_STAGING | MEMBER_HOST);
    m_Start.OnEnumPlayer(true, ROOM_STAGING, -1, "", 0);
    Screen("Credits").Deactivate(); // Its window would take the pointer.
    const struct
    {
        const char* m_List;
        const std::string& m_Name;
        const char* m_LastColumn; ///< What the line shows last, from where its column begins.
        float m_LastColumnX;
    } CASES[] = {
        {"lstLobbyGames", game, "25 ms", 270},
        {"lstRoomPlayers", nick, "Host", 210},
    };
    for (const auto& test : CASES)
    {
        cVellocListBox& list = List(test.m_List);
        const cVellocRect area = list.GetArea().GetRect();
        const auto tipAt = [&](int line) {
            Move({static_cast<int>(area.x) + 20, static_cast<int>(list.GetLineTop(line)) + 3});
            m_Start.TipWholeName(test.m_List);
            return std::string(list.GetToolTip().GetText().Str());
        };
        ASSERT_EQ(list.GetLineAt(list.GetLineTop(1) + 3), 1) << test.m_List;

        EXPECT_THAT(tipAt(1), testing::EndsWith(ShownAsTyped(test.m_Name))) << "whole, as typed";
        cText::Get().SelectFont(list.GetFont().Str());
        const float lineEnd = area.x + test.m_LastColumnX + cText::Get().GetTextWidth(test.m_LastColumn);
        Wait(std::chrono::seconds(1));
        Draws().clear();
        NextFrame();
        // The lines end before the last column's end: every letter beyond it is the tip's. (The starter fonts are
        // not the test fonts, whose glyphs tell their letters, so an odd glyph may read as a blank and go uncounted.)
        const auto letters =
            std::ranges::count_if(test.m_Name, [](char byte) { return byte != ' ' && (byte & 0xC0) != 0x80; });
        int beyond = 0;
        float nearest = 800;
        for (const Testing::cDrawnGlyph& glyph : Testing::GetDrawnGlyphs(Draws()))
        {
            EXPECT_LE(glyph.m_Position.x + glyph.m_Size.x, 800);
            beyond += glyph.m_Position.x >= lineEnd ? 1 : 0;
            if (glyph.m_Position.x >= lineEnd)
                nearest = std::min(nearest, glyph.m_Position.x);
        }
        EXPECT_GE(beyond, letters - 2) << test.m_List << ": the tip stands right of the line's last column";
        EXPECT_LE(nearest, lineEnd + 40) << test.m_List << ": and next to it, leaving the most room";

        EXPECT_EQ(tipAt(0), "") << test.m_List << ": a name shown whole";
        tipAt(1);
        Move({5, 5});
        m_Start.TipWholeName(test.m_List);
        EXPECT_EQ(list.GetToolTip().GetText(), "") << test.m_List << ": the pointer away from the list";
    }
}

// The wheel scrolls the list on which the pointer rests, or on whose bar, and no other; a list's ends hold it.
TEST_F(StartScreenOnlineLists, TheWheelScrollsTheListUnderThePointerOrItsBarAndNoOther)
{
    Screen("Credits").Deactivate(); // Its window would take the pointer.
    for (uint32_t room = 1; room <= 20; ++room)
        List(("Room " + std::to_string(room)).c_str(), room, 10);
    for (int index = 0; index < 20; ++index)
        m_Start.OnEnumPlayer(true, ROOM_TITLE, index, ("P" + std::to_string(index)).c_str(), 0);
    m_Start.OnEnumPlayer(true, ROOM_TITLE, -1, "", 0);
    for (int line = 0; line < 20; ++line)
        List("lstLobbyChat").AddLine(CStringFormat("Line %d", line));
    const char* const LISTS[] = {"lstLobbyGames", "lstLobbyPlayers", "lstLobbyChat"};
    const auto tops = [&] {
        std::vector<int> lines;
        for (const char* name : LISTS)
            lines.push_back(List(name).m_TopLine);
        return lines;
    };
    const struct
    {
        const char* m_Where;
        tVec2<int> m_Point;
        std::vector<int> m_Tops; ///< After a notch towards the player.
    } CASES[] = {
        {"the games", {60, 120}, {3, 0, 0}},
        {"the games' bar", {407, 120}, {3, 0, 0}},
        {"the players, which have no bar", {440, 120}, {0, 3, 0}},
        {"the chat", {60, 320}, {0, 0, 3}},
        {"no list", {300, 250}, {0, 0, 0}},
    };
    for (const auto& test : CASES)
    {
        SCOPED_TRACE(test.m_Where);
        for (const char* name : LISTS)
            List(name).SetTopLine(0);
        Move(test.m_Point);
        Wheel(-1);
        EXPECT_EQ(tops(), test.m_Tops);
    }

    cVellocListBox& players = List("lstLobbyPlayers");
    Move({440, 120});
    Wheel(2);
    EXPECT_EQ(players.m_TopLine, 0) << "the first line is the top";
    Wheel(-20);
    EXPECT_EQ(players.m_TopLine, players.GetLineCount() - players.GetVisibleLines()) << "the last line is the bottom";
}
