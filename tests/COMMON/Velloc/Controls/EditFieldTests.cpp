#include "COMMON/Velloc/Controls/InputMethod.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "tests/COMMON/Velloc/Support/FrameTest.h"

namespace
{
const std::string WIDE = "\xFF\x81\xFF";

class EditField : public cFrameTest
{
protected:
    EditField() : cFrameTest(1600, 1200) {}

    /// As wide as ten characters, and with the focus.
    cVellocEditField& LoadField(const std::string& keys = {})
    {
        Load(R"([S] { [F] { type = "EditField" TwoDArea = 100, 100, 80, 50 )" + keys + " } }");
        Click("F");
        return Control<cVellocEditField>("F");
    }

    /// Types it, but for these keys: < Left, > Right, [ Home, ] End, ^ Up, ~ Backspace, _ Delete, ! Enter, % Escape.
    void Play(std::string_view script)
    {
        constexpr int Keys[] = {KEY_LEFT,      KEY_RIGHT,  KEY_HOME,  KEY_END,   KEY_UP,
                                KEY_BACKSPACE, KEY_DELETE, KEY_ENTER, KEY_ESCAPE};
        for (const char character : script)
        {
            const size_t key = std::string_view("<>[]^~_!%").find(character);
            key == script.npos ? Type({&character, 1}) : Press(Keys[key]);
        }
    }
};
} // namespace

TEST_F(EditField, EditsWholeCharactersWithinItsLimits)
{
    const std::array<std::string, 3> cases[] = {
        {"", "acd<<b]e[_>~", "cde"},
        {"", "~_<a>>_b", "ab"},
        {"DefaultText = \"ab\"", "c", "abc"},
        {"", "1234567890", "123456789"},
        {"Scales = 0", "1234567890", "123456789"},
        {"MaxLength = 3", "abcd~e", "abe"},
        {"ValidChars = \"0123\"", "1a" + WIDE + "2", "12"},
        {"MaxLength = 4", "ab" + WIDE + "c", "abc"},
        {"MaxLength = 4", "a" + WIDE + "c", "a" + WIDE},
        {"", WIDE + WIDE + "<a[>b", WIDE + "ba" + WIDE},
        {"", "a" + WIDE + WIDE + "b<~<_", "ab"},
        {"", "\xFFxy\xE9", "xy\xE9"},
        {"RetainsInputFocus = 1", "a!!b!c!^^^", "a"},
        {"RetainsInputFocus = 1", "a!b!^^^", "ab"},
        {"RetainsInputFocus = 1", "^a!b!^^c%", "ab"},
    };
    for (const auto& [keys, script, text] : cases)
    {
        const auto& field = LoadField(keys);
        Play(script);
        EXPECT_EQ(field.GetText(), text) << keys << " " << script;
    }
}

TEST_F(EditField, CaretThatANewTextLeavesAstrayComesBackToACharacter)
{
    auto& field = LoadField("DefaultText = \"abcdef\"");
    field.SetText("xy");
    Play("~");
    EXPECT_EQ(field.GetText(), "x");
    field.SetText(WIDE);
    Play("a");
    EXPECT_EQ(field.GetText(), "a" + WIDE);
}

TEST_F(EditField, EventsComeInOrderAndOnlyAcceptedCharactersSound)
{
    LoadField("MaxLength = 4");
    Watch("F");
    TakeSounds();
    Type(WIDE + "ab");
    EXPECT_EQ(TakeEvents(), "F:20 F:20 F:20 F:20 F:20");
    EXPECT_EQ(TakeSounds(), "F:OnKeyDownSound F:OnKeyDownSound");

    Play("!");
    EXPECT_EQ(TakeEvents(), "F:33 F:31 F:20");
    cVelloc::Get()->SetFocus(&Control("F"));
    Play("%");
    EXPECT_EQ(TakeEvents(), "F:30 F:35 F:31 F:20");
}

TEST_F(EditField, AutoRepeatEditsButHoldingAloneDoesNot)
{
    const auto& field = LoadField("DefaultText = \"abcd\"");
    Down(KEY_BACKSPACE);
    NextFrame(5);
    Down(KEY_BACKSPACE);
    EXPECT_EQ(field.GetText(), "ab");
}

TEST_F(EditField, TakesEveryStrokeOfAFrameInTheOrderItCame)
{
    const auto stroke = [](int keyCode, int repeats = 0) {
        for (int down = 0; down <= repeats; ++down)
            OnKeyDown(keyCode);
        OnKeyUp(keyCode);
    };
    const auto& field = LoadField("DefaultText = \"abcdefgh\"");
    stroke(KEY_BACKSPACE);
    stroke(KEY_BACKSPACE);
    stroke(KEY_BACKSPACE);
    OnChar('x');
    OnChar('y');
    stroke(KEY_BACKSPACE);
    NextFrame();
    EXPECT_EQ(field.GetText(), "abcdex");

    stroke(KEY_BACKSPACE, 3);
    stroke(KEY_LEFT);
    OnChar('z');
    NextFrame();
    EXPECT_EQ(field.GetText(), "azb") << "a key held with three repeats within one frame takes four";
}

TEST_F(EditField, CaretBlinksWhereTheNextGlyphIsAndTheInputMethodFollowsIt)
{
    static tVec2<int> caret;
    static bool composing;
    cVellocInputMethod::Get().m_SetCaret = [](int x, int y) { caret = {x, y}; };
    cVellocInputMethod::Get().m_SetComposing = [](bool on) { composing = on; };

    for (const char* keys : {"Align = 2", "Scales = 0 Font = \"job\""})
    {
        SCOPED_TRACE(keys);
        LoadField(keys);
        Play("a bc<");
        int framesWithCaret = 0;
        for (int frame = 0; frame < 33; ++frame)
        {
            const auto glyphs = DrawGlyphs();
            if (glyphs.back().m_Character != '|')
                continue;
            ++framesWithCaret;
            EXPECT_EQ(glyphs.back().m_Position, glyphs.at(2).m_Position);
            EXPECT_NEAR(caret.x, glyphs.back().m_Position.x, 1);
        }
        EXPECT_EQ(framesWithCaret, 22);
        EXPECT_TRUE(composing);
        Play("!");
        EXPECT_FALSE(composing);
        EXPECT_EQ(DrawText(), "abc");
    }

    LoadField("ValidChars = \"1\"");
    EXPECT_FALSE(composing);
}

TEST_F(EditField, TextThatIsSetCanBeClickedBeyondTheBox)
{
    auto& field = LoadField();
    field.SetText("a text far longer than the box");
    NextFrame();
    EXPECT_EQ(Screen("S").GetControlAt(300, 105), &field);
    EXPECT_EQ(Screen("S").GetControlAt(110, 113), nullptr) << "The box is as high as the font";
}
