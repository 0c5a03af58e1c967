#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/GUI/YesNoWindow.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"

namespace
{
constexpr const char* SCREENS = R"(
    [Planet] { [Map] { type = "Button" TwoDArea = 0, 0, 800, 600 } }
    [YesNoWindow]
    {
        [Background] { type = "Button" TwoDArea = 200, 220, 400, 160 Visible = 0 }
        [TitleText] { type = "Text" TwoDArea = 220, 240, 360, 60 }
        [YesButton] { type = "Button" TwoDArea = 236, 320, 150, 37 Visible = 0 }
        [NoButton] { type = "Button" TwoDArea = 414, 320, 150, 37 Visible = 0 }
        [Button1Text] { type = "Text" TwoDArea = 236, 328, 150, 30 }
        [Button2Text] { type = "Text" TwoDArea = 414, 328, 150, 30 }
    })";

class YesNoWindow : public cVellocTest
{
protected:
    YesNoWindow()
    {
        Screen("YesNoWindow").Deactivate();
        NextFrame();
    }

    std::unique_ptr<cYesNoWindow> Ask()
    {
        auto window = std::make_unique<cYesNoWindow>(
            &Screen("Planet"),
            [this](int answer) {
                // The screen beneath is still locked when the asker hears the answer.
                m_Answers += CStringFormat("%d%s ", answer, Screen("Planet").m_InputLock ? "" : "!");
            },
            "Scrap the ship?", "Scrap", "Keep");
        NextFrame();
        return window;
    }

    bool m_Loaded = (Load(SCREENS), true);
    CString m_Answers;
};
} // namespace

TEST_F(YesNoWindow, EachButtonAnswersOnceBeforeTheScreenBeneathIsFreed)
{
    for (const char* button : {"YesButton", "NoButton"})
    {
        const auto window = Ask();
        EXPECT_EQ(Control<cVellocText>("TitleText").GetText(), "#acenter#Scrap the ship?");
        EXPECT_EQ(Control<cVellocText>("Button2Text").GetText(), "#acenter#Keep");
        EXPECT_TRUE(Screen("Planet").m_InputLock);
        Click("Background");
        EXPECT_TRUE(window->IsActive()) << "the background answers nothing";
        Click(button);
        Click(button);
        EXPECT_FALSE(window->IsActive());
        EXPECT_FALSE(Screen("Planet").m_InputLock);
    }
    EXPECT_EQ(m_Answers.Trim(), "1 2");
}

TEST_F(YesNoWindow, AWindowDestroyedWhileOpenFreesTheScreenBeneathAndItsButtonsCallNothing)
{
    Ask().reset();
    EXPECT_FALSE(Screen("Planet").m_InputLock);
    EXPECT_FALSE(Screen("YesNoWindow").m_Active);
    // The interface screen stays; shown again by other means, its buttons reach no freed window.
    Screen("YesNoWindow").Activate();
    for (const char* name : {"YesButton", "NoButton"})
        Control(name).Show();
    NextFrame();
    Click("YesButton");
    Click("NoButton");
    EXPECT_EQ(m_Answers, "");
}

TEST_F(YesNoWindow, AnAskerThatDestroysTheWindowInItsAnswerMayAskAgainAtOnce)
{
    std::unique_ptr<cYesNoWindow> window;
    std::unique_ptr<cYesNoWindow> followUp;
    window = std::make_unique<cYesNoWindow>(
        &Screen("Planet"),
        [&](int answer) {
            m_Answers += CStringFormat("%d ", answer);
            window.reset();
            followUp = std::make_unique<cYesNoWindow>(
                &Screen("Planet"), [&](int second) { m_Answers += CStringFormat("then %d", second); }, "Sure?", "Yes",
                "No");
        },
        "Scrap the ship?", "Scrap", "Keep");
    NextFrame();
    Click("YesButton");
    EXPECT_EQ(m_Answers, "1 ");
    ASSERT_TRUE(followUp);
    EXPECT_TRUE(followUp->IsActive()) << "the answered window closes nothing after it is gone";
    EXPECT_TRUE(Screen("Planet").m_InputLock);
    EXPECT_EQ(Control<cVellocText>("TitleText").GetText(), "#acenter#Sure?");
}
