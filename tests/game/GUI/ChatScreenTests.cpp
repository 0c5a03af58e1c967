#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/System/FileName.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/GUI/ChatScreen.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/Recorders/MouseAnimator.h"
#include "game/GUI/Start/CameraAnimator.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/game/GUI/Support/StarmapStage.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using namespace std::chrono_literals;

namespace
{
/// Whether a line of the system messages, since they were last cleared, is the text.
bool Said(const CString& text)
{
    for (const cGuiHelper::sMessageLine& line : cGuiHelper::Get().m_MessageCopy)
        if (line.m_Text == text)
            return true;
    return false;
}

constexpr const char* SCREENS = R"(
    [Floating] { [SystemMessage] { type = "Text" } }
    [Chat]
    {
        [ConsoleField] { type = "EditField" TwoDArea = 60, 545, 600, 20 MaxLength = 120 }
        [Button1] { type = "Button" TwoDArea = 60, 500, 40, 20 }
        [Button2] { type = "Button" TwoDArea = 110, 500, 40, 20 }
        [Button3] { type = "Button" TwoDArea = 160, 500, 40, 20 }
        [FieldButton] { type = "Button" TwoDArea = 210, 500, 40, 20 }
        [Draw] { type = "Text" TwoDArea = 24, 380, 440, 110 Font = "sima" }
    })";

class ChatScreen : public cVellocTest
{
protected:
    ChatScreen()
    {
        Screen("Chat").Deactivate();
        cLanguageServer::Get().ReadTexts("[C_OTHER_07][%s: %s]");
    }

    void Open()
    {
        Screen("Chat").Activate();
        Wait(300ms);
    }

    /// Types the line into the field and confirms it.
    void Say(std::string_view line)
    {
        Type(line);
        Press(13);
        NextFrame();
    }

    std::vector<CString> Lines() const
    {
        std::vector<CString> lines;
        for (const cGuiHelper::sMessageLine& line : cGuiHelper::Get().m_MessageCopy)
            if (!line.m_Text.IsEmpty())
                lines.push_back(line.m_Text);
        return lines;
    }

    bool m_Loaded = (Load(SCREENS), true);
    cChatScreen& m_Chat = cChatScreen::Get();
};
} // namespace

TEST_F(ChatScreen, OpensInThirteenTicksAndClosesInTwenty)
{
    Screen("Chat").Activate();
    EXPECT_TRUE(m_Chat.m_Opening);
    Wait(180ms);
    EXPECT_TRUE(m_Chat.m_Opening);
    Wait(100ms);
    EXPECT_FALSE(m_Chat.m_Opening);
    EXPECT_EQ(m_Chat.m_OpenProgress, 100);
    EXPECT_EQ(cVelloc::Get()->GetFocus(), &Control("ConsoleField"));

    m_Chat.Hide();
    Wait(300ms);
    EXPECT_TRUE(Screen("Chat").m_Active);
    Wait(100ms);
    EXPECT_FALSE(Screen("Chat").m_Active);
}

TEST_F(ChatScreen, EnterOnAnEmptyLineClosesAndALineIsShownHereInASinglePlayerGame)
{
    Open();
    Say("hello there");
    EXPECT_TRUE(Screen("Chat").m_Active);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], ": hello there") << "the name of the own empire, of which there is none here";
    EXPECT_EQ(cGuiHelper::Get().m_MessageCopy.back().m_Colour, 0xFFFF64FF);
    EXPECT_EQ(Control<cVellocEditField>("ConsoleField").GetText(), "");

    Say("");
    Wait(500ms);
    EXPECT_FALSE(Screen("Chat").m_Active);
}

TEST_F(ChatScreen, ConsoleWordsAreCommandsAndTheRestIsChat)
{
    struct sCase
    {
        const char* m_Line;
        bool m_Command;
        const char* m_Message; ///< What the command said before its echo, if anything.
    };
    const sCase cases[] = {
        {"over", true, "Music level overrider:0"},
        {"over 3", true, "Music level overrider:3"},
        {"OVER 3", false, nullptr},
        {"CREC", false, nullptr},
        {"zebra", true, nullptr},
        {"seten 99", true, nullptr},
        {"log  Two  Blanks", true, nullptr},
        {"!m Ada hi", false, nullptr},
    };
    for (const sCase& test : cases)
    {
        cGuiHelper::Get().ClearSystemMessages();
        const cLogCapture log(DebugLog);
        EXPECT_EQ(m_Chat.RunConsoleCommand(test.m_Line), test.m_Command) << test.m_Line;
        std::vector<CString> expected;
        if (test.m_Message)
            expected.push_back(test.m_Message);
        if (test.m_Command)
            expected.push_back(CString("#iC_OTHER_08# ") + test.m_Line);
        EXPECT_EQ(Lines(), expected) << test.m_Line;
        // The logged text is lower-cased like every argument but those of "seten" and "over".
        if (CString(test.m_Line).StartsWith("log"))
        {
            EXPECT_THAT(log.GetLines(), testing::ElementsAre(" two  blanks")) << test.m_Line;
        }
    }
}

TEST_F(ChatScreen, RecorderWordsReachTheRecordersAndARenderClosesTheWindowAtOnceWithoutEcho)
{
    cCameraAnimator& player = cCameraAnimator::Get();
    player.m_ShowCursor = false;
    Open();
    const auto run = [&](const char* line) {
        cGuiHelper::Get().ClearSystemMessages();
        EXPECT_TRUE(m_Chat.RunConsoleCommand(line)) << line;
        return Lines();
    };

    EXPECT_THAT(run("cmouse"),
                testing::ElementsAre("Egerkurzor lathatosag .CAM lejatszaskor: 1", "#iC_OTHER_08# cmouse"));
    EXPECT_TRUE(player.m_ShowCursor);
    player.m_ShowCursor = false;

    EXPECT_THAT(run("cplayk Orbit"),
                testing::ElementsAre("Nincs ilyen file: Cameras/orbit.cam", "#iC_OTHER_08# cplayk Orbit"));
    EXPECT_TRUE(player.m_StopAtKeys);
    EXPECT_FALSE(player.m_Movie);
    EXPECT_TRUE(Screen("Chat").m_Active);

    cMouseAnimator& input = cMouseAnimator::Get();
    EXPECT_THAT(run("mrec Take"), testing::ElementsAre("#iC_OTHER_08# mrec Take"));
    EXPECT_TRUE(input.m_Recording);
    EXPECT_EQ(input.m_FileName, "take.mou");
    input.StopRecording();
    std::ofstream("broken.mou") << "short";
    const std::vector<CString> refused = run("mplay broken");
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_THAT(refused[0].Str(), testing::HasSubstr("broken.mou"));
    EXPECT_FALSE(input.m_Playing);
    EXPECT_THAT(run("mmouse"),
                testing::ElementsAre("Egerkurzor lathatosag .MOU lejatszaskor: 0", "#iC_OTHER_08# mmouse"));
    cMouseAnimator::Destroy();

    EXPECT_THAT(run("crender Orbit"), testing::ElementsAre("Nincs ilyen file: Cameras/orbit.cam"));
    EXPECT_TRUE(player.m_Movie);
    EXPECT_EQ(m_Chat.m_OpenProgress, 0);
    Wait(50ms);
    EXPECT_FALSE(Screen("Chat").m_Active) << "no slide of twenty ticks";

    std::filesystem::create_directories("Cameras");
    EXPECT_THAT(run("crec Orbit"), testing::ElementsAre("#iC_OTHER_08# crec Orbit"));
    EXPECT_TRUE(player.m_Recording);
    EXPECT_TRUE(std::filesystem::exists("Cameras/orbit.cam"));
    player.StopRecording();
    if (cGame* game = cGame::GetIfExists())
        game->ResumeFromMenu();
}

// A recorder's word without a name asks for one rather than going out as chat; a name that the line may have cut is
// refused with the length it may have, and nothing is recorded.
TEST_F(ChatScreen, ARecorderWordWithoutANameAsksForOneAndATooLongNameIsRefused)
{
    const struct
    {
        const char* m_Line;
        const char* m_Said;
    } asked[] = {{"crec", "crec needs a name: crec NAME"},
                 {"crec ", "crec needs a name: crec NAME"},
                 {"cplay  ", "cplay needs a name: cplay NAME"},
                 {"mrec", "mrec needs a name: mrec NAME"}};
    for (const auto& [line, said] : asked)
    {
        cGuiHelper::Get().ClearSystemMessages();
        EXPECT_TRUE(m_Chat.RunConsoleCommand(line)) << line;
        EXPECT_THAT(Lines(), testing::ElementsAre(CString(said))) << line;
    }

    // The field holds 120 characters: a longer name is cut at the line's end, and a line that fills it is refused.
    Open();
    cCameraAnimator& recorder = cCameraAnimator::Get();
    std::filesystem::create_directories("Cameras");
    cGuiHelper::Get().ClearSystemMessages();
    Say("crec " + std::string(300, 'a'));
    EXPECT_TRUE(Said("Bad file name: it is too long, and a name holds at most 114 characters here"));
    EXPECT_FALSE(recorder.m_Recording);
    EXPECT_TRUE(std::filesystem::is_empty("Cameras"));

    EXPECT_TRUE(m_Chat.RunConsoleCommand("crec " + std::string(114, 'a')));
    EXPECT_TRUE(recorder.m_Recording);
    EXPECT_TRUE(std::filesystem::exists("Cameras/" + std::string(114, 'a') + ".cam"));
    recorder.StopRecording();
    if (cGame* game = cGame::GetIfExists())
        game->ResumeFromMenu();
    cCameraAnimator::Destroy();
}

TEST_F(ChatScreen, TheWindowsLinesShowTheNewestThatFitItsBoxAboveTheField)
{
    Open();
    for (int line = 0; line < 20; ++line)
        m_Chat.AddChatLine(CStringFormat("line %d is long enough to wrap within the box of the lines", line), "Ada",
                           cChatScreen::KIND_EVERYBODY);
    Click("FieldButton");
    ASSERT_TRUE(m_Chat.m_ShowMessages);
    // The map's own lines, which the window's history copies, go out of the way.
    for (cGuiHelper::sMessageLine& line : cGuiHelper::Get().m_MessageLines)
        line.m_Text = "";
    NextFrame();
    Draws().clear();
    NextFrame();

    // The box runs from y 380 to the field, whose frame stands 8 above its top at 545, and x 72 to 464. The field's
    // caret is not the window's.
    std::vector<Testing::cDrawnGlyph> glyphs = Testing::GetDrawnGlyphs(Draws());
    std::erase_if(glyphs, [](const Testing::cDrawnGlyph& glyph) { return glyph.m_Character == '|'; });
    ASSERT_FALSE(glyphs.empty());
    for (const Testing::cDrawnGlyph& glyph : glyphs)
    {
        EXPECT_GE(glyph.m_Position.y, 380) << glyph.m_Character;
        EXPECT_LE(glyph.m_Position.y + glyph.m_Size.y, 537) << glyph.m_Character;
        EXPECT_GE(glyph.m_Position.x, 72) << glyph.m_Character;
        EXPECT_LE(glyph.m_Position.x + glyph.m_Size.x, 464) << glyph.m_Character;
    }
    std::string text;
    for (const Testing::cDrawnGlyph& glyph : glyphs)
        text += glyph.m_Character;
    EXPECT_NE(text.find("line19"), std::string::npos) << text;
    EXPECT_EQ(text.find("line0is"), std::string::npos) << text;
}

TEST_F(ChatScreen, AReceivedLineShowsItsMarkAsACharacterEvenWhenClosed)
{
    m_Chat.AddChatLine("look #c255,0,0,255#red", "Ada#b#", cChatScreen::KIND_EVERYBODY);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].Find('#'), -1);
    EXPECT_THAT(Lines()[0].Str(), testing::StartsWith("<Ada"));
    EXPECT_EQ(cGuiHelper::Get().m_MessageCopy.back().m_Colour, 0xFFFFFFFF);

    m_Chat.AddChatLine("psst", "Bo", cChatScreen::KIND_PRIVATE);
    EXPECT_EQ(Lines()[1], "<Bo> psst");
    EXPECT_EQ(cGuiHelper::Get().m_MessageCopy.back().m_Colour, 0xFF64FF64);
}

TEST(Console, CommandsThatOneMachineAloneWouldRunAreRefusedInANetworkGame)
{
    Testing::cStarmapStage stage(
        R"([GameViewport] { } [Starmap] { } [Floating] { [SystemMessage] { type = "Text" } })");
    cShip& ship = *stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1).GetFirstShip();
    ship.m_Name = "Target";
    const int id = ship.GetID();
    const cEmpire* own = cWorld::Get().GetOwnEmpire();
    cChatScreen& console = cChatScreen::Get();

    cGame::Get().m_SinglePlayer = 0;
    for (const char* line : {"kill target", "nomorale target", "scc x = 1", "lose", "seten 0"})
    {
        cGuiHelper::Get().ClearSystemMessages();
        EXPECT_TRUE(console.RunConsoleCommand(line)) << line;
        EXPECT_EQ(cGuiHelper::Get().m_MessageCopy[18].m_Text,
                  "Not in a network game: it would act on this machine alone.")
            << line;
        EXPECT_EQ(cGuiHelper::Get().m_MessageCopy[19].m_Text, CString("#iC_OTHER_08# ") + line);
    }
    // The recorders that would pause the game or clamp its clocks on one machine alone.
    const int time = GameTimerServer().m_Time;
    for (const char* line : {"crec path", "cplayk path", "crender path", "mrender take"})
    {
        cGuiHelper::Get().ClearSystemMessages();
        EXPECT_TRUE(console.RunConsoleCommand(line)) << line;
        EXPECT_TRUE(Said("Not in a network game: it would act on this machine alone.")) << line;
    }
    EXPECT_FALSE(cCameraAnimator::Get().m_Recording || cCameraAnimator::Get().m_Playing);
    EXPECT_FALSE(cCameraAnimator::Get().m_Movie);
    EXPECT_FALSE(cMouseAnimator::Get().m_Playing);
    EXPECT_FALSE(cGame::Get().m_MenuPaused);
    EXPECT_FALSE(std::filesystem::exists("Cameras/path.cam"));
    EXPECT_EQ(GameTimerServer().m_Time, time);
    EXPECT_FALSE(GameTimerServer().m_Paused);
    cCameraAnimator::Destroy();
    cMouseAnimator::Destroy();

    const cShip* before = FindProductByID<cShip>(id);
    EXPECT_TRUE(before && before->IsAlive());
    EXPECT_EQ(cWorld::Get().GetOwnEmpire(), own);

    cGame::Get().m_SinglePlayer = 1;
    console.RunConsoleCommand("kill target");
    const cShip* after = FindProductByID<cShip>(id);
    EXPECT_TRUE(!after || !after->IsAlive());
}

TEST(Console, RecorderNamesReachOnlyTheirOwnFolderAndHashPrintsTheStateAsTheHeadlessPlayerDoes)
{
    Testing::cStarmapStage stage(
        R"([GameViewport] { } [Starmap] { } [Floating] { [SystemMessage] { type = "Text" } })");
    cChatScreen& console = cChatScreen::Get();
    const auto lastLines = [] {
        return std::pair(cGuiHelper::Get().m_MessageCopy[18].m_Text, cGuiHelper::Get().m_MessageCopy[19].m_Text);
    };
    std::filesystem::create_directories("Cameras");
    for (const char* line :
         {"crec ../up", "cplay a/b", "cplayk ..", "crender /abs", "mrec ../up", "mplay a/b", "mrender .."})
    {
        cGuiHelper::Get().ClearSystemMessages();
        EXPECT_TRUE(console.RunConsoleCommand(line)) << line;
        const std::string_view text(line);
        EXPECT_TRUE(Said("Bad file name: " + CString(text.substr(text.find(' ') + 1)))) << line;
    }
    EXPECT_FALSE(cCameraAnimator::Get().m_Recording || cCameraAnimator::Get().m_Playing);
    EXPECT_FALSE(cMouseAnimator::Get().m_Recording || cMouseAnimator::Get().m_Playing);
    EXPECT_FALSE(std::filesystem::exists("up.cam") || std::filesystem::exists("up.mou") ||
                 std::filesystem::exists("../up.mou"));

    cGuiHelper::Get().ClearSystemMessages();
    console.RunConsoleCommand("hash");
    const CString first = lastLines().first;
    EXPECT_THAT(first.Str(), testing::MatchesRegex("t=[0-9]+ hash=[0-9a-f]{16}"));
    console.RunConsoleCommand("hash");
    EXPECT_EQ(lastLines().first, first) << "the same state, the same line";
    stage.MakeGroup(stage.Blue(), {100, 0, 0}, 1);
    console.RunConsoleCommand("hash");
    EXPECT_NE(lastLines().first, first);
    cCameraAnimator::Destroy();
    cMouseAnimator::Destroy();
}
