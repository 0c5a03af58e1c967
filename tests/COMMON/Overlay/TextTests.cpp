#include "COMMON/Overlay/Text.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Overlay/Translator.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Graphics/Support/RealGraphics.h"
#include "tests/COMMON/Overlay/Support/OverlayFiles.h"

#include <gmock/gmock.h>

#include <random>
#include <set>
#include <utility>

using namespace Testing;

namespace
{
using cPoint = tVec2<float>;

class Text : public cNullGraphicsTest
{
protected:
    explicit Text(int width = 800, int height = 600) : cNullGraphicsTest(width, height) { LoadOverlay(); }

    /// What has been drawn since the last call, as "a0,0 b8,0".
    static std::string TakePlaces()
    {
        CString places;
        for (const cDrawnGlyph& glyph : GetDrawnGlyphs(std::exchange(Draws(), {})))
            places += CStringFormat("%c%g,%g ", glyph.m_Character, glyph.m_Position.x, glyph.m_Position.y);
        return places.Trim().Str();
    }

    cText& m_Printer = cText::Get();
};

class TextAtDoubleSize : public Text
{
protected:
    TextAtDoubleSize() : Text(1600, 1200) {}
};

using TextPicture = cRealGraphicsTest;
} // namespace

TEST_F(Text, PrintingCountingAndMeasuringAgreeOnTheLayout)
{
    const struct
    {
        const char* m_Text;
        const char* m_Places;
        int m_Lines;
        cPoint m_Size;
    } cases[] = {
        {"", "", 0, {0, 0}},
        {"a b", "a0,0 b16,0", 1, {24, 12}},
        {"a#b##b#b#b#", "a0,0 b0,24", 3, {8, 36}},
        {"#w8#ab c", "a0,0 b8,0 c24,0", 1, {32, 12}},

        // Wrapping.
        {"#aleft##w40#ab cd", "a0,0 b8,0 c24,0 d32,0", 1, {40, 12}},
        {"#w39##aleft#ab cd", "a0,0 b8,0 c0,12 d8,12", 2, {16, 24}},
        {"#aleft##w16#abc", "a0,0 b8,0 c0,12", 2, {16, 24}},
        {"#aleft##w-5#ab", "a0,0 b0,12", 2, {8, 24}},
        {"#aleft##w16#ab  #b#c", "a0,0 b8,0 c0,12", 2, {16, 24}},
        {"#aleft##w32#a #fjob#bc", "a0,0 b0,12 c12,12", 2, {24, 27}},

        // Alignment.
        {"#aright##w100#ab#b#c", "a84,0 b92,0 c92,12", 2, {100, 24}},
        {"ab#acenter##w100#", "a42,0 b50,0", 1, {58, 12}},
        {"#aj##w50#a b c d e", "a0,0 b21,0 c42,0 d0,12 e16,12", 2, {50, 24}},

        // The pen.
        {"a#t40#b#t40#c", "a0,0 b40,0 c53,0", 1, {61, 12}},
        {"a#h+4#b#h-10##v3#c#b#d", "a0,0 b12,0 c10,3 d0,12", 2, {20, 24}},
        {"a#fjob#b#b#c", "a0,0 b8,0 c0,15", 2, {20, 30}},

        // What players may type.
        {"a###x##t##wide##c1,2##fNone##bb##iKEY#b", "a0,0 b8,0", 1, {16, 12}},
        {"a#b", "a0,0 #8,0 b16,0", 1, {24, 12}},
        {"\xFF\xC1\x80z", "A0,0 z8,0", 1, {16, 12}},
        {"\xFF\xFF\xFFz", "?0,0 z8,0", 1, {16, 12}}, // a character that the font lacks shows as a mark
        {"\xFFz",
         "\xFF"
         "0,0 z8,0",
         1,
         {16, 12}},
    };
    for (const auto& [text, places, lines, size] : cases)
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(m_Printer.PrintAt(text), lines);
        EXPECT_EQ(m_Printer.MeasureText(text), size);
        EXPECT_EQ(m_Printer.Print(text, 5, 5, true, true), lines);
        EXPECT_EQ(m_Printer.Print(text, 0, 0), lines);
        EXPECT_EQ(TakePlaces(), places);
    }
    // What shortens a text to a width measures a character that the font lacks as the mark that is drawn.
    for (const char* lacking : {"\xFF\xFF\xFFz", "\xFF\x96\x88\xFF\x96\x88"})
        EXPECT_EQ(m_Printer.GetTextWidth(lacking), m_Printer.MeasureText(lacking).x) << lacking;
}

TEST_F(Text, ColorsLastToTheEndOfTheCallAndAreDimmedByTheOpacity)
{
    m_Printer.m_Color = 0x80010203;
    m_Printer.Print("a#cred#b#c  9,300,-1, 200#c#b##cvkek#d#c1,2,3,4,5#e", 0, 0);
    m_Printer.m_Opacity = 0.5f;
    m_Printer.Print("f", 0, 0);

    std::vector<uint32_t> colors;
    for (const cDrawnGlyph& glyph : GetDrawnGlyphs(Draws()))
        colors.push_back(glyph.m_Color.value);
    EXPECT_THAT(colors, testing::ElementsAre(0x80010203, 0x80FF6464, 0xC809FF00, 0xC8C8C8FF, 0xC8C8C8FF, 0x40010203));
}

TEST_F(Text, AShadowIsEachGlyphInBlackAUnitOffTowardsEachCornerDrawnFirst)
{
    m_Printer.m_Color = 0xC8102030;
    m_Printer.m_Shadow = 0.5f;
    m_Printer.Print("ab", 10, 20);
    const std::vector<cDrawnGlyph> shadowed = GetDrawnGlyphs(std::exchange(Draws(), {}));
    m_Printer.m_Shadow = 0;
    m_Printer.Print("ab", 10, 20);
    const std::vector<cDrawnGlyph> plain = GetDrawnGlyphs(std::exchange(Draws(), {}));

    ASSERT_EQ(plain.size(), 2U);
    ASSERT_EQ(shadowed.size(), 10U);
    for (size_t i = 0; i < plain.size(); ++i)
    {
        std::set<std::pair<int, int>> offsets;
        for (size_t corner = 0; corner < 4; ++corner)
        {
            const cDrawnGlyph& shadow = shadowed[corner * 2 + i];
            EXPECT_EQ(shadow.m_Character, plain[i].m_Character);
            EXPECT_EQ(shadow.m_Color, argb(100, 0, 0, 0));
            offsets.emplace(static_cast<int>(shadow.m_Position.x - plain[i].m_Position.x),
                            static_cast<int>(shadow.m_Position.y - plain[i].m_Position.y));
        }
        EXPECT_EQ(offsets, (std::set<std::pair<int, int>>{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}));
        EXPECT_EQ(shadowed[8 + i].m_Position, plain[i].m_Position);
        EXPECT_EQ(shadowed[8 + i].m_Color, plain[i].m_Color);
    }
}

// A line's box spans its letters, blanks at either end left out, and has the alpha of its most opaque letter; a line of
// blanks, or of nothing, has none.
TEST_F(Text, EachLineWithLettersHasTheBoxOfItsLettersAndTheirAlpha)
{
    std::vector<cText::cLineBox> boxes;
    m_Printer.MeasureLines("#c10,20,30,40#a #c10,20,30,90#bc #b#   #b##b##c1,2,3,255# d", 100, 50, boxes);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].m_Position, cPoint(100, 50));
    EXPECT_EQ(boxes[0].m_Size, cPoint(32, 12));
    EXPECT_EQ(boxes[0].m_Alpha, 90);
    EXPECT_EQ(boxes[1].m_Position, cPoint(108, 86));
    EXPECT_EQ(boxes[1].m_Size, cPoint(8, 12));
    EXPECT_EQ(boxes[1].m_Alpha, 255);

    m_Printer.MeasureLines("  #b#", 0, 0, boxes);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Text, DrawsFromTheFirstLineWhileWholeLinesFit)
{
    const std::tuple<int, float, const char*> cases[] = {
        {1, 24, "b10,20 c10,32"}, {1, 23, "b10,20"}, {3, 0, "d10,20"}, {4, 99, ""}, {-2, 12, "a10,20"}};
    for (const auto& [firstLine, maxHeight, places] : cases)
    {
        EXPECT_EQ(m_Printer.Print("a#b#b#b#c#b#d", 10, 20, true, false, firstLine, maxHeight), 4);
        EXPECT_EQ(TakePlaces(), places);
    }
}

TEST_F(Text, WidthOfThePrecedingBytesIsWhereTheGlyphStands)
{
    m_Printer.SelectFont("job");
    m_Printer.SelectFont("SIMA");
    m_Printer.m_Alignment = ALIGN_RIGHT;
    const std::string text = "a \x01\xFF\xC2\x80z";
    m_Printer.PrintLine(text, 0, 0);

    EXPECT_EQ(TakePlaces(), "a0,0 B27,0 z39,0");
    EXPECT_EQ(m_Printer.GetTextWidth(text, 3), 27);
    EXPECT_EQ(m_Printer.GetTextWidth(text, 6), 39);
    EXPECT_EQ(m_Printer.GetTextWidth(text), 51);
    EXPECT_EQ(m_Printer.GetTextWidth(text, -1), 0);
    EXPECT_EQ(m_Printer.m_Alignment, ALIGN_RIGHT);
}

TEST_F(Text, GameTextsAreExpandedOnceAndOnlyWhileThatIsOn)
{
    cTranslator::Get().Set([](std::string_view text) {
        CString translated = text;
        translated.Replace("#iHI#", "x#b#y#iHI#");
        return translated;
    });
    m_Printer.Print("#iHI#z", 0, 0);
    EXPECT_EQ(TakePlaces(), "x0,0 y0,12 z8,12");
    EXPECT_EQ(m_Printer.GetTextWidth("#iHI#"), 80);

    m_Printer.m_ExpandGameTexts = false;
    m_Printer.Print("#iHI#z", 0, 0);
    EXPECT_EQ(TakePlaces(), "z0,0");
    EXPECT_EQ(m_Printer.GetTextWidth("#iHI#"), 40);
}

TEST_F(Text, AKeptLayoutIsUsedUntilTheGameTextsOrTheStyleChange)
{
    int translations = 0;
    CString word = "ab";
    cTranslator::Get().Set([&](std::string_view text) {
        ++translations;
        CString translated = text;
        translated.Replace("#iW#", word);
        return translated;
    });

    m_Printer.Print("#iW#", 0, 0);
    EXPECT_EQ(TakePlaces(), "a0,0 b8,0");
    m_Printer.Print("#iW#", 0, 20);
    EXPECT_EQ(TakePlaces(), "a0,20 b8,20");
    EXPECT_EQ(m_Printer.PrintAt("#iW#"), 1);
    EXPECT_EQ(translations, 1);

    word = "c#b#d";
    cTranslator::Get().TextsChanged();
    m_Printer.Print("#iW#", 0, 0);
    EXPECT_EQ(TakePlaces(), "c0,0 d0,12");
    EXPECT_EQ(translations, 2);

    m_Printer.m_Alignment = ALIGN_RIGHT;
    m_Printer.m_BoxWidth = 40;
    m_Printer.Print("#iW#", 0, 0);
    EXPECT_EQ(TakePlaces(), "c32,0 d32,12");
    EXPECT_EQ(translations, 3);
}

TEST_F(Text, AKeptLayoutLongUnusedGivesItsPlaceToANewText)
{
    int translations = 0;
    cTranslator::Get().Set([&](std::string_view text) {
        ++translations;
        return CString(text);
    });

    m_Printer.PrintAt("#iOld#");
    for (uint64_t use = 0; use <= cText::STALE_LAYOUT_USES; ++use)
        m_Printer.PrintAt("#iOften#");
    m_Printer.PrintAt("#iNew#");
    EXPECT_EQ(translations, 3);

    m_Printer.PrintAt("#iOften#");
    m_Printer.PrintAt("#iNew#");
    EXPECT_EQ(translations, 3) << "both are kept";
    m_Printer.PrintAt("#iOld#");
    EXPECT_EQ(translations, 4) << "the new text took its place";
}

TEST_F(Text, AnyPlainTextKeepsItsCharactersAndStaysInItsBox)
{
    std::minstd_rand random(7);
    for (int round = 0; round < 500; ++round)
    {
        std::string text(random() % 60, ' ');
        for (char& character : text)
            character = random() % 4 ? static_cast<char>('a' + random() % 26) : ' ';
        m_Printer.m_Alignment = static_cast<eTextAlignment>(1 + random() % 4);
        m_Printer.m_BoxWidth = static_cast<float>(8 + random() % 100);
        m_Printer.Print(text, 0, 0);

        const cPoint size = m_Printer.MeasureText(text);
        std::string drawn;
        for (const cDrawnGlyph& glyph : GetDrawnGlyphs(std::exchange(Draws(), {})))
        {
            drawn += glyph.m_Character;
            ASSERT_LE(glyph.m_Position.x + 8, size.x) << text;
            ASSERT_LE(glyph.m_Position.y + 12, size.y) << text;
        }
        ASSERT_LE(size.x, m_Printer.m_BoxWidth) << text;
        std::erase(text, ' ');
        ASSERT_EQ(drawn, text);
    }
}

TEST_F(Text, ALetterThatTheFontLacksShowsAsOneMark)
{
    // The test fonts hold the codes from a blank to 287; 0x141 lies beyond them, a wide character as game texts write
    // it.
    m_Printer.Print("Lodz \xFF\xC1\x82!", 0, 0);
    std::string drawn;
    for (const cDrawnGlyph& glyph : GetDrawnGlyphs(std::exchange(Draws(), {})))
        drawn += glyph.m_Character;
    EXPECT_EQ(drawn, "Lodz?!");
    EXPECT_EQ(m_Printer.MeasureText("\xFF\xC1\x82").x, m_Printer.MeasureText("?").x);
}

TEST_F(Text, ALiteralTextShowsEveryMarkAsTypedAndKeepsTheColour)
{
    m_Printer.m_Color = 0xFF010203;
    const std::string typed = "#cred#x#iC_START_02##b#";
    EXPECT_EQ(m_Printer.PrintAt(LiteralText(typed)), 1);
    m_Printer.Print(LiteralText(typed), 0, 0);
    std::string drawn;
    for (const cDrawnGlyph& glyph : GetDrawnGlyphs(std::exchange(Draws(), {})))
    {
        drawn += glyph.m_Character;
        EXPECT_EQ(glyph.m_Color.value, 0xFF010203u);
    }
    EXPECT_EQ(drawn, typed);
    // Measured as it is drawn: a glyph of 8 units for each character typed.
    const float width = 8.0f * static_cast<float>(typed.size());
    EXPECT_EQ(m_Printer.MeasureText(LiteralText(typed)).x, width);
    EXPECT_EQ(m_Printer.GetTextWidth(LiteralText(typed), INT_MAX), width);
}

TEST_F(Text, WithoutFontsNothingIsDrawnAndABadListKeepsTheOldOnes)
{
    WriteIndexedFile("bad.inf", R"([other] { File = "font/sima.inf" } [none] { Size = 1 })");
    EXPECT_THROW(m_Printer.LoadFonts("bad.inf"), cException);
    EXPECT_EQ(m_Printer.GetFontHeight("job"), 15);
    EXPECT_EQ(m_Printer.GetFontHeight("other"), 0);

    cText bare;
    EXPECT_EQ(bare.Print("a#b#b", 0, 0), 0);
    EXPECT_EQ(bare.MeasureText("a"), Vec2Zero);
    EXPECT_EQ(bare.GetTextWidth("a b"), 0);
    EXPECT_EQ(TakePlaces(), "");
}

TEST_F(TextAtDoubleSize, UnscaledTextKeepsItsPixelSizeInAVirtualBox)
{
    m_Printer.m_Alignment = ALIGN_LEFT;
    m_Printer.m_BoxWidth = 8;

    m_Printer.Print("abcde", 10, 20, false, false, 0, 12);
    EXPECT_EQ(GetDrawnGlyphs(Draws()).at(0).m_Size, cPoint(7, 12));
    EXPECT_EQ(TakePlaces(), "a20,40 b28,40 c20,52 d28,52");

    m_Printer.Print("ab", 10, 20);
    EXPECT_EQ(GetDrawnGlyphs(Draws()).at(0).m_Size, cPoint(14, 24));
    EXPECT_EQ(TakePlaces(), "a20,40 b20,64");

    m_Printer.PrintAtPixel("ab", 10, 20);
    EXPECT_EQ(TakePlaces(), "a10,20 b10,32");
}

TEST_F(TextPicture, InkCoversWhatWasMeasured)
{
    LoadOverlay();
    const char* text = "#aj##w200#Words that #cred#wrap around#cyellow# in a box, #fjob#in two fonts.";
    cText::Get().Print(text, 100, 50);

    const cPoint size = cText::Get().MeasureText(text);
    const cPixelRect ink = TakePicture("text").BoundsOfAllBut(ArgbBlack);
    EXPECT_NEAR(ink.Left, 100, 1);
    EXPECT_NEAR(ink.Top, 50, 1);
    EXPECT_NEAR(ink.Right, 100 + size.x, 1);
    EXPECT_NEAR(ink.Bottom, 50 + size.y, 1);
}
