#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/GUI/MessageScreen.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/game/GUI/Support/MessageBoxScreen.h"

namespace
{
std::string Screens()
{
    return R"(
    [Starmap] { [Map] { type = "Button" TwoDArea = 0, 0, 800, 600 } })" +
           Testing::MessageBoxScreen("        shortcut = \"Enter\", 13\n");
}

class MessageScreen : public cVellocTest
{
protected:
    MessageScreen()
    {
        Screen("Message").Deactivate();
        NextFrame();
    }

    void Ask(const CString& text, int kind)
    {
        m_Box.Show(text, kind, Answer());
        NextFrame();
    }

    cMessageScreen::cCallback Answer()
    {
        return [this](int result) { m_Answers += CStringFormat("%d ", result); };
    }

    /// The answers so far, which it forgets.
    std::string TakeAnswers() { return std::exchange(m_Answers, {}).Trim().Str(); }

    cMessageScreen& m_Box = (Load(Screens()), cMessageScreen::Get());
    CString m_Answers;
};
} // namespace

TEST_F(MessageScreen, EachKindAnswersByItsButtonsAndEnter)
{
    struct sCase
    {
        int m_Kind;
        const char* m_Press; ///< "Enter", or the button clicked.
        const char* m_Answer;
    };
    const sCase cases[] = {
        {cMessageScreen::KIND_OK, "Enter", "0"},          {cMessageScreen::KIND_CANCEL, "Button1", "1"},
        {cMessageScreen::KIND_OK_CANCEL, "Button2", "1"}, {cMessageScreen::KIND_YES_NO, "Enter", "2"},
        {cMessageScreen::KIND_YES_NO, "Button2", "3"},
    };
    for (const sCase& test : cases)
    {
        Ask("Really?", test.m_Kind);
        if (CString(test.m_Press) == "Enter")
            Press(13);
        else
            Click(test.m_Press);
        EXPECT_EQ(TakeAnswers(), test.m_Answer) << test.m_Kind << " " << test.m_Press;
        EXPECT_FALSE(m_Box.IsOpen());
    }
}

TEST_F(MessageScreen, AnErrorOrWarningIsAlsoToldOnTheTerminalAQuestionOrProgressIsNot)
{
    testing::internal::CaptureStderr();
    Ask("#acenter#The level cannot be read:#b#level.inf, line 4", cMessageScreen::KIND_OK);
    m_Box.Close();
    Ask("Going online", cMessageScreen::KIND_NONE);
    m_Box.Close();
    Ask("Do you really want to quit?", cMessageScreen::KIND_YES_NO);
    m_Box.Close();
    Ask("Load over the game?", cMessageScreen::KIND_OK_CANCEL);
    m_Box.Close();
    Ask("Receiving the level", cMessageScreen::KIND_CANCEL);
    m_Box.Close();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Brellomont: The level cannot be read: level.inf, line 4\n")
        << "neither a notice that waits for the program nor a question";
}

TEST_F(MessageScreen, TheTerminalReadsAPlayersNameAsTheBoxShowsIt)
{
    // A name as it came over the network, in UTF-8: its "#" held so that it prints as typed, a letter beyond ASCII, and
    // an escape that would clear a terminal.
    testing::internal::CaptureStderr();
    Ask(CString(ShownAsTyped("Other#9 Jos\xC3\xA9 \x1B[2J")) + " has lost the connection.", cMessageScreen::KIND_OK);
    m_Box.Close();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Brellomont: Other#9 Jos\xC3\xA9 \\x1B[2J has lost the connection.\n");
}

TEST_F(MessageScreen, LocksTheOtherScreensAndPlacesItsButtons)
{
    Ask("#acenter##iC_GAME_01# #iC_GAME_02#", cMessageScreen::KIND_YES_NO);
    EXPECT_TRUE(Screen("Starmap").m_InputLock);
    EXPECT_FALSE(Screen("Message").m_InputLock);
    EXPECT_EQ(Control("Message/Text").GetArea().GetRect().GetPosition(), (tVec2<float>{164, 200}));
    EXPECT_EQ(Control("Button1").GetArea().GetRect(), (cVellocRect{236, 348, 150, 37}));
    EXPECT_EQ(Control("Button2").GetArea().GetRect(), (cVellocRect{421, 348, 150, 37}));
    EXPECT_TRUE(Control("Yes").m_bVisible);
    EXPECT_FALSE(Control("Ok").m_bVisible);

    // Exactly 25 characters are a short text, and one button stands in the middle.
    Ask("1234567890123456789012345", cMessageScreen::KIND_OK);
    EXPECT_EQ(Control("Message/Text").GetArea().GetRect().GetPosition(), (tVec2<float>{164, 250}));
    EXPECT_EQ(Control("Button1").GetArea().GetRect().GetPosition(), (tVec2<float>{331, 348}));
    EXPECT_FALSE(Control("Button2").m_bVisible);

    Press(13);
    EXPECT_FALSE(Screen("Starmap").m_InputLock);
}

TEST_F(MessageScreen, CallsBackOnceWhateverClosesIt)
{
    Ask("Wait", cMessageScreen::KIND_NONE);
    Press(13);
    EXPECT_TRUE(m_Box.IsOpen());

    // Refilling the open box drops its first question unanswered.
    Ask("Go on?", cMessageScreen::KIND_OK);
    Press(13);
    m_Box.Close();
    m_Box.Close();
    EXPECT_EQ(TakeAnswers(), "0");

    Ask("Waiting for the host", cMessageScreen::KIND_NONE);
    m_Box.Close();
    m_Box.Close();
    EXPECT_EQ(TakeAnswers(), "4");
}

TEST_F(MessageScreen, QuestionAskedFromTheCallbackStaysOpen)
{
    m_Box.Show("First", cMessageScreen::KIND_OK,
               [this](int) { m_Box.Show("Second", cMessageScreen::KIND_OK, Answer()); });
    NextFrame();
    Press(13);
    EXPECT_TRUE(m_Box.IsOpen());
    EXPECT_EQ(m_Box.m_Text, "Second");
    EXPECT_TRUE(Screen("Starmap").m_InputLock);
    Press(13);
    EXPECT_EQ(TakeAnswers(), "0");
    EXPECT_FALSE(m_Box.IsOpen());
}
