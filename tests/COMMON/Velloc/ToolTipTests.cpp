#include "COMMON/Overlay/Mouse.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Overlay/Translator.h"
#include "COMMON/Platform/Gpu/Vertices.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Velloc/Support/FrameTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

using namespace std::chrono_literals;

namespace
{
class cToolTipTest : public cFrameTest
{
protected:
    /// The first glyph of the tool tip in the next frame, as "x,y"; empty if none shows.
    std::string Look()
    {
        const std::vector<Testing::cDrawnGlyph> glyphs = DrawGlyphs();
        return glyphs.empty() ? "" : CStringFormat("%g,%g", glyphs[0].m_Position.x, glyphs[0].m_Position.y).Str();
    }

    std::string RestAt(tVec2<int> point)
    {
        Move(point);
        Wait(700ms);
        return Look();
    }
};

class ToolTip : public cToolTipTest
{
protected:
    cVelloc& m_Velloc = Load(R"(
        [ToolTip] { Font = "job" Color = 1, 2, 3, 4 [BorderDrawer] { } }
        [Menu]
        {
            [A] { type = "Button" TwoDArea = 0, 0, 800, 600 ToolTip = "Hint" }
            [Unwritten] { type = "Button" ToolTip = "*" }
        })");
    cVellocToolTip& m_Tip = Control("A").GetToolTip();
};
} // namespace

TEST_F(ToolTip, AppearsAfterTheDelayAndGoesWithAMoveAPressOrTheCursor)
{
    Wait(400ms);
    EXPECT_EQ(Look(), "");
    EXPECT_EQ(RestAt({100, 100}), "114,100");
    EXPECT_EQ(Testing::GetDrawnGlyphs(Draws())[0].m_Color, argb(4, 1, 2, 3));

    Move({101, 100});
    Wait(400ms);
    EXPECT_EQ(Look(), "");
    EXPECT_EQ(RestAt({101, 100}), "115,100");

    Down(KEY_LEFT_BUTTON);
    EXPECT_EQ(RestAt({101, 100}), "");
    m_Tip.SetText("Other", false);
    EXPECT_EQ(Look(), "115,100");
    cMouse::Get().Hide();
    EXPECT_EQ(Look(), "");
}

TEST_F(ToolTip, WithNoDelayFollowsTheMouse)
{
    Move({100, 100});
    m_Velloc.m_ToolTipDelay = 0;
    Wait(200ms);
    Move({200, 100});
    EXPECT_EQ(Look(), "214,100");
}

TEST_F(ToolTip, StaysOnTheSideToWhichAnEdgeFlippedItUntilItsTextChanges)
{
    EXPECT_EQ(RestAt({790, 590}), "742,575");
    EXPECT_EQ(RestAt({20, 300}), "1,285") << "its frame within the screen";
    EXPECT_EQ(RestAt({400, 5}), "352,5");

    m_Tip.SetText("Hint");
    m_Tip.SetPosition(300, 200);
    EXPECT_EQ(Look(), "252,200");
    m_Tip.SetText("Next");
    EXPECT_EQ(Look(), "414,5");

    // A tip that fits neither above nor below the cursor moves up until its frame is on the screen.
    m_Tip.SetText("Fits neither way#b##b##b##b##b##b##b##b##b##b##b##b##b##b##b##b##b##b##b##b##b#");
    EXPECT_EQ(RestAt({100, 300}), "114,284");
}

TEST_F(ToolTip, IsTranslatedAndFramed)
{
    cTranslator::Get().Set([](std::string_view text) { return text == "Hint" ? "Go" : text; });
    RestAt({100, 100});
    EXPECT_EQ(m_Tip.GetText(), "Go");

    const auto fill = Draws().at(4).Vertices<cScreenVertex>();
    EXPECT_EQ(std::tuple(fill[0].x, fill[0].y, fill[2].x, fill[2].y), std::tuple(113, 99, 139, 116));
    EXPECT_THAT(Control("Unwritten").GetToolTip().GetText().Str(), testing::EndsWith("Name:'Unwritten' ****"));
}

// A screen that sets its hint again on every frame, as the star map does, hands over the text before translation.
TEST_F(ToolTip, ATextSetAgainAsItWasBeforeItsTranslationKeepsItsPlaceAndIsTranslatedOnce)
{
    int translations = 0;
    cTranslator::Get().Set([&translations](std::string_view text) {
        ++translations;
        return text == "Hint" ? "Go" : text;
    });
    EXPECT_EQ(RestAt({790, 590}), "766,575");
    EXPECT_EQ(m_Tip.GetText(), "Go");
    const int first = translations;
    for (int frame = 0; frame < 3; ++frame)
    {
        m_Tip.SetText("Hint");
        EXPECT_EQ(Look(), "766,575") << "still on the side that the edge flipped it to";
    }
    EXPECT_EQ(translations, first) << "translated at its first draw alone";
}

namespace
{
class ToolTipBesideAPixelCursor : public cFrameTest
{
protected:
    ToolTipBesideAPixelCursor() : cFrameTest(1600, 1200) { Testing::LoadOverlay(false); }
};
} // namespace

TEST_F(ToolTipBesideAPixelCursor, MeetsTheEdgesWithItsSizeOnTheVirtualScreen)
{
    Load(R"([ToolTip] { Font = "job" } [Menu] { [A] { type = "Button" TwoDArea = 0, 0, 800, 600 ToolTip = "Hint" } })");
    Move({790, 590});
    Wait(700ms);

    // "Hint" is 48 by 15 pixels, 24 by 7.5 units: it ends at the cursor, and still fits above the bottom edge.
    const std::vector<Testing::cDrawnGlyph> glyphs = DrawGlyphs();
    ASSERT_FALSE(glyphs.empty());
    EXPECT_EQ(glyphs[0].m_Position, tVec2<float>(1532, 1180));
}

namespace
{
/// A tip that wraps at the printer's box width, as the starter interface's does.
class ToolTipThatWraps : public cFrameTest
{
protected:
    cVelloc& m_Velloc = Load(R"(
        [ToolTip] { Font = "job" Align = 1 [BorderDrawer] { } }
        [Menu] { [A] { type = "Button" TwoDArea = 0, 0, 800, 600 ToolTip = "Mine layer - Upkeep: 31" } })");
};
} // namespace

TEST_F(ToolTipThatWraps, KeepsItsTextOnOneLineWhateverBoxWidthTheLastDrawerLeft)
{
    Move({100, 100});
    Wait(700ms);
    cText::Get().m_BoxWidth = 30;
    std::vector<float> rows;
    for (const Testing::cDrawnGlyph& glyph : DrawGlyphs())
        if (std::ranges::find(rows, glyph.m_Position.y) == rows.end())
            rows.push_back(glyph.m_Position.y);
    EXPECT_EQ(rows.size(), 1u) << "a text that wrapped at another drawer's width would run below its frame";
}

namespace
{
/// Buttons at the right edge, where a tip goes to the left of the cursor.
class ToolTipAtTheRightEdge : public cToolTipTest
{
protected:
    cVelloc& m_Velloc = Load(R"(
        [ToolTip] { Font = "job" }
        [Menu]
        {
            [Middle] { type = "Button" TwoDArea = 700, 300, 100, 20 ToolTip = "Hint" }
            [Bottom] { type = "Button" TwoDArea = 700, 580, 100, 20 ToolTip = "Hint" }
            [Column] { type = "Button" TwoDArea = 700, 20, 100, 260 ToolTip = "Hint" }
        })");
};
} // namespace

TEST_F(ToolTipAtTheRightEdge, LeavesTheHoveredControlsCaptionClear)
{
    // "Hint" is 48 by 15: below the button where there is room, else above it.
    EXPECT_EQ(RestAt({790, 310}), "742,322");
    EXPECT_EQ(RestAt({790, 590}), "742,563");

    // Over an area taller than a button, as a column that one invisible button covers, it stands beside the cursor
    // at its height, not below the area hundreds of units away.
    EXPECT_EQ(RestAt({790, 100}), "742,100");
    EXPECT_EQ(RestAt({760, 250}), "712,250");

    // A position that the screen set is kept, at the right edge as anywhere.
    cVellocToolTip& tip = Control("Middle").GetToolTip();
    tip.SetText("Note", true);
    tip.SetPosition(790, 250);
    EXPECT_EQ(RestAt({720, 305}), "742,250");
}

namespace
{
/// A tip whose frame is of pictures, which lie outside its box.
class ToolTipInAFrameOfPictures : public cToolTipTest
{
protected:
    cVelloc& LoadFramed(
        const char* controls =
            R"([A] { type = "Button" TwoDArea = 0, 0, 800, 600 ToolTip = "A hint of two lines:#b#the second one longer" })")
    {
        for (const char* rim : {"corner", "across", "down"})
            Testing::WriteTga(CStringFormat("gfx/%s.tga", rim).Str(), 8, 8);
        return Load(R"(
            [ToolTip]
            {
                Font = "job"
                [BorderDrawer]
                {
                    SimpleBorder = 0
                    TopLeft = "gfx/corner.tga" TopRight = "gfx/corner.tga"
                    BottomLeft = "gfx/corner.tga" BottomRight = "gfx/corner.tga"
                    Top = "gfx/across.tga" Bottom = "gfx/across.tga" Left = "gfx/down.tga" Right = "gfx/down.tga"
                }
            }
            [Menu] { )" +
                    std::string(controls) + " }");
    }
};
} // namespace

TEST_F(ToolTipInAFrameOfPictures, KeepsItsWholeFrameOnTheScreenAtEveryEdge)
{
    LoadFramed();
    // Around the letters lie the margin of 1 and the rims of 8; on the right and at the bottom the last letter's cell
    // may reach into the margin, and the box may grow to whole tiles.
    constexpr float BEFORE = 1 + 8;
    constexpr float AFTER = 8;
    for (const tVec2<int> point : {tVec2<int>{400, 92}, {795, 300}, {5, 300}, {400, 2}, {400, 596}, {796, 597}})
    {
        Move(point);
        Wait(700ms);
        const std::vector<Testing::cDrawnGlyph> glyphs = DrawGlyphs();
        ASSERT_FALSE(glyphs.empty());
        for (const Testing::cDrawnGlyph& glyph : glyphs)
        {
            const tVec2<float> end = glyph.m_Position + glyph.m_Size;
            EXPECT_GE(glyph.m_Position.x, BEFORE) << point.x << "," << point.y;
            EXPECT_GE(glyph.m_Position.y, BEFORE) << point.x << "," << point.y;
            EXPECT_LE(end.x, 800 - AFTER) << point.x << "," << point.y;
            EXPECT_LE(end.y, 600 - AFTER) << point.x << "," << point.y;
        }
    }
}

TEST_F(ToolTipInAFrameOfPictures, KeepsItsWholeFrameOffTheButtonThatItClears)
{
    LoadFramed(R"([Edge] { type = "Button" TwoDArea = 700, 300, 100, 20 ToolTip = "Hint" })");
    // The rim of 8 and the margin of 1 lie above the letters, and a unit parts the frame from the button.
    EXPECT_EQ(RestAt({790, 310}), "742,330");
}
