#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Entities/Empire/Race.h"
#include "game/GUI/DesignAreas/DesignAreas.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/MessagesScreen.h"
#include "game/GUI/ScreensGameUI.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/ProductClasses.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/COMMON/Sound/Support/SoundStudio.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/game/Entities/Support/AdvisorFiles.h"

#include <functional>

using namespace std::chrono_literals;

namespace
{
constexpr const char* SCREENS = R"(
    [Starmap] { }
    [Editor] { }
    [EffectEditor] { }
    [Messages]
    {
        [Scene] { type = "Scene" TwoDArea = 180, 280, 440, 160 Render_Screen_Model = 1 }
        [OkButton] { type = "Button" TwoDArea = 300, 400, 100, 30 }
        [AcceptButton] { type = "Button" TwoDArea = 200, 400, 100, 30 }
        [DeclineButton] { type = "Button" TwoDArea = 400, 400, 100, 30 }
        [Text] { type = "Text" TwoDArea = 200, 300, 400, 80 }
        [TextNum] { type = "Text" TwoDArea = 600, 300, 40, 20 }
        [Draw] { type = "Button" TwoDArea = 0, 0, 1, 1 }
    })";

/// The advisor's window over an active star map, with the game clock running beside the interface's.
class MessagesScreen : public cVellocTest
{
protected:
    MessagesScreen()
    {
        for (const char* screen : {"Messages", "Editor", "EffectEditor"})
            Screen(screen).Deactivate();
        SetGameUI(&m_UI);
    }
    ~MessagesScreen() override { SetGameUI(nullptr); }

    static bool Prepare()
    {
        Testing::WriteShipModel("gfx/interface/messages/message.bmod");
        Testing::WriteAdvisorMessages({"ING_5", "ING_7"});
        return true;
    }

    void Play(std::chrono::milliseconds duration)
    {
        for (auto passed = 0ms; passed < duration; passed += FRAME_TIME)
        {
            NextFrame();
            GameTimerServer().Refresh();
        }
    }

    CString Text(const char* control) const { return Control<cVellocText>(control).GetText(); }

    bool m_Prepared = (Load(SCREENS), Prepare());
    cMessagesScreen& m_Window = cMessagesScreen::Get();
    cMessages& m_Messages = cMessages::Get();
    cScreensGameUI m_UI;
};
} // namespace

TEST_F(MessagesScreen, OpensOverTheStarmapCountsTheOthersAndClosesOnOk)
{
    m_Messages.Add("ING_5", {"Ada"});
    m_Messages.Add("ING_7", {"Bo"});
    m_Messages.Add("ING_7", {"Cy"});
    Play(200ms);
    EXPECT_TRUE(Screen("Messages").m_Active);
    EXPECT_EQ(Text("Text"), "ING_5 Ada ");
    EXPECT_EQ(Text("TextNum"), "2");
    EXPECT_TRUE(Control("OkButton").m_bVisible);
    EXPECT_FALSE(Control("AcceptButton").m_bVisible);
    EXPECT_NE(m_Messages.m_LogText.Find("ING_5 Ada"), -1);

    Click("OkButton");
    Play(200ms);
    EXPECT_EQ(Text("Text"), "ING_7 Bo ");
    EXPECT_EQ(Text("TextNum"), "1");
    Click("OkButton");
    Play(200ms);
    EXPECT_EQ(Text("TextNum"), "");
    Click("OkButton");
    Play(200ms);
    EXPECT_FALSE(Screen("Messages").m_Active);
}

TEST_F(MessagesScreen, ASilentMessageStaysTwentySecondsOfGameTime)
{
    m_Messages.Add("ING_5", {});
    Play(19s);
    EXPECT_NE(m_Messages.GetCurrent(), nullptr);
    Play(2s);
    EXPECT_EQ(m_Messages.GetCurrent(), nullptr);
    EXPECT_FALSE(Screen("Messages").m_Active);
}

TEST_F(MessagesScreen, TheWindowsAreaOfTheStarmapPlaysOnlyWhileAMessageIsUp)
{
    // The star map builds this area when it is shown; its scan lines are the window's, not the bare map's.
    auto area = std::make_unique<cDesignArea>();
    area->m_Name = "Messages1";
    const cDesignArea& shown = *area;
    cDesignAreas::Get().Add(std::move(area));
    Play(200ms);
    EXPECT_FALSE(shown.m_Active) << "no message is up";

    m_Messages.Add("ING_5", {});
    Play(200ms);
    EXPECT_TRUE(shown.m_Active);
    Click("OkButton");
    Play(200ms);
    EXPECT_FALSE(shown.m_Active) << "the message is answered";
    cDesignAreas::Destroy();
}

TEST_F(MessagesScreen, WaitsWhileTheStarmapIsHidden)
{
    Screen("Starmap").Deactivate();
    m_Messages.Add("ING_5", {});
    Play(200ms);
    EXPECT_FALSE(Control("Text").m_bVisible);
    EXPECT_EQ(Screen("Messages").GetControlAt(190, 290), nullptr) << "the screen below takes the clicks there";
    Screen("Starmap").Activate();
    Play(1s);
    EXPECT_TRUE(Control("Text").m_bVisible) << "once the frame has opened";
    EXPECT_EQ(Screen("Messages").GetControlAt(190, 290), &Control("Scene")) << "the open window takes them";
}

TEST_F(MessagesScreen, WaitsWhileAnInformationScreenOrAnEditorLiesOverTheStarmap)
{
    // The star map stays active under them all: the window would run under an information screen's page, and its
    // text over the editors' panels.
    cGuiHelper& helper = cGuiHelper::Get();
    const std::function<void(bool)> covers[] = {
        [&](bool on) { helper.m_CurrentScreen = helper.m_RequestedScreen = on ? SCREEN_EMPIRE_INFO : SCREEN_STARMAP; },
        [&](bool on) { on ? Screen("Editor").Activate() : Screen("Editor").Deactivate(); },
        [&](bool on) { on ? Screen("EffectEditor").Activate() : Screen("EffectEditor").Deactivate(); },
    };
    m_Messages.Add("ING_5", {});
    for (const auto& cover : covers)
    {
        cover(true);
        Play(200ms);
        EXPECT_FALSE(Control("Text").m_bVisible);
        cover(false);
        Play(1s);
        EXPECT_TRUE(Control("Text").m_bVisible) << "once the frame has opened";
    }
}

TEST_F(MessagesScreen, AnOfferWhoseHeroDiedIsAnsweredWithoutIt)
{
    Testing::WriteIndexedFile("game_inf/messages/messages.inf",
                              "[OFFER] { Text = \"Take ^0?\" Model = \"\" Type = \"Hero_Offer\" Voice = \"x.mp2\" }");
    m_Messages.LoadDefinitions();
    RegisterGameProductClasses();
    auto hero = tProductPtr<cRace>(new cRace);
    hero->AssignNewID();
    m_Messages.AddForEntity("OFFER", hero.get(), {"Ada"});
    Play(200ms);
    EXPECT_TRUE(Control("AcceptButton").m_bVisible);
    EXPECT_FALSE(Control("OkButton").m_bVisible);

    hero.reset();
    Click("AcceptButton");
    Play(200ms);
    EXPECT_EQ(m_Messages.GetCurrent(), nullptr);
    EXPECT_FALSE(Screen("Messages").m_Active);
}

TEST_F(MessagesScreen, AHeadThatCannotBeLoadedLeavesTheMessageWithoutOne)
{
    Testing::WriteIndexedFile("game_inf/messages/messages.inf",
                              "[HEADLESS] { Text = \"Hello\" Model = \"gfx/heads/missing.bmod\" }");
    m_Messages.LoadDefinitions();
    m_Messages.Add("HEADLESS", {});
    EXPECT_NO_THROW(Play(200ms));
    EXPECT_TRUE(Screen("Messages").m_Active);
    EXPECT_EQ(Text("Text"), "Hello");
    Click("OkButton");
    Play(200ms);
    EXPECT_EQ(m_Messages.GetCurrent(), nullptr);
}

// A message with a head opens its frame from the middle: the text and the count of those waiting, which stand on the
// frame's full size, show once it is open, and not over the map above and beside the opening frame.
TEST_F(MessagesScreen, TheTextAndTheCountWaitForTheFrameToOpen)
{
    Testing::WriteShipModel("gfx/heads/advisor.bmod");
    Testing::WriteIndexedFile("game_inf/messages/messages.inf",
                              "[HEADED] { Text = \"Hello\" Model = \"gfx/heads/advisor.bmod\" }");
    m_Messages.LoadDefinitions();
    m_Messages.Add("HEADED", {});
    m_Messages.Add("HEADED", {});
    Play(150ms);
    ASSERT_TRUE(Screen("Messages").m_Active);
    EXPECT_EQ(Text("TextNum"), "1");
    EXPECT_FALSE(Control("Text").m_bVisible) << "the frame is still opening";
    EXPECT_FALSE(Control("TextNum").m_bVisible);
    Play(1s);
    EXPECT_TRUE(Control("Text").m_bVisible);
    EXPECT_TRUE(Control("TextNum").m_bVisible);

    Click("OkButton");
    Play(150ms);
    EXPECT_EQ(Text("Text"), "Hello");
    EXPECT_FALSE(Control("Text").m_bVisible) << "the next head's frame opens again";
    Play(1s);
    EXPECT_TRUE(Control("Text").m_bVisible);
}

TEST_F(MessagesScreen, AHeldSpeechKeepsItsMessageUntilItGoesOnAndEnds)
{
    // The options screen holds the advisor's speech while it lies over the game; an ended speech closes a message
    // that hides itself, a held one must not. The studio's clock is the one that runs now.
    Testing::cSoundStudio studio;
    const auto play = [&studio](int frames) {
        for (int i = 0; i < frames; ++i)
        {
            studio.Listen(0.02);
            RunInterfaceFrame();
            GameTimerServer().Refresh();
        }
    };
    Testing::WriteTone("speech.wav", 440, 0.5);
    Testing::WriteAdvisorMessages({"ING_5"}, "    Voice = \"speech.wav\"\n    AutoHide = 1\n");
    m_Messages.Add("ING_5", {});
    play(10);
    ASSERT_TRUE(m_Window.IsSpeechPlaying());

    m_Window.PauseSpeech();
    play(50);
    EXPECT_NE(m_Messages.GetCurrent(), nullptr) << "a held speech has not ended";
    EXPECT_TRUE(m_Window.m_Speech->IsPaused());

    m_Window.ResumeSpeech();
    EXPECT_TRUE(m_Window.IsSpeechPlaying());
    play(50);
    EXPECT_EQ(m_Messages.GetCurrent(), nullptr) << "once it has been heard to its end";
}
