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
        {R"(BackgroundImage = "gfx/velloc/field.tga")", "1234567890", "12345678"}, // within its frame's rim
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

// A field that draws its own frame printed its text from the frame's left rim, on which the first letter stood. Its
// text keeps a margin within the rim on both sides, typed, set or scrolled, and the caret and the input method's
// window keep to the letters. Without a frame the text stands where the box begins, as over a list's line.
TEST_F(EditField, AFieldsOwnFrameKeepsItsTextCaretAndInputMethodOffTheRim)
{
    static tVec2<int> caret;
    cVellocInputMethod::Get().m_SetCaret = [](int x, int y) { caret = {x, y}; };
    constexpr float PIXELS = 2; // of a virtual unit on this display
    const struct
    {
        const char* m_Keys;
        float m_Left; ///< Where the text may begin and must end, in virtual units.
        float m_Right;
    } CASES[] = {
        {"MaxLength = 60", 100, 180},
        {R"(MaxLength = 60 BackgroundImage = "gfx/velloc/field.tga")", 105, 175},
    };
    for (const auto& test : CASES)
    {
        SCOPED_TRACE(test.m_Keys);
        auto& field = LoadField(test.m_Keys);
        Play("abc");
        std::vector<Testing::cDrawnGlyph> glyphs = DrawGlyphs();
        EXPECT_NEAR(glyphs.front().m_Position.x, test.m_Left * PIXELS, 2) << "the first letter at the margin";

        // Typed past the box, the text moves left; its caret stays within the margin, the input method's with it.
        field.m_Text.Empty();
        Play("[" + std::string(40, 'w'));
        for (int frame = 0; frame < 33; ++frame)
        {
            glyphs = DrawGlyphs();
            if (glyphs.back().m_Character == '|')
                break;
        }
        ASSERT_EQ(glyphs.back().m_Character, '|');
        const Testing::cDrawnGlyph& drawnCaret = glyphs.back();
        EXPECT_LE(drawnCaret.m_Position.x + drawnCaret.m_Size.x, test.m_Right * PIXELS + 1);
        EXPECT_GT(drawnCaret.m_Position.x, (test.m_Right - 10) * PIXELS) << "at the right end of the box";
        EXPECT_NEAR(caret.x, drawnCaret.m_Position.x, 2);

        // Set while not being edited, a long text shows its beginning at the margin.
        Play("!");
        field.SetText("a text far longer than the box");
        EXPECT_NEAR(DrawGlyphs().front().m_Position.x, test.m_Left * PIXELS, 2);
    }
}
