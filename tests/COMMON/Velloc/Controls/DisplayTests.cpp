#include "COMMON/Graphics/Images/Image3dServer.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Overlay/Translator.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/Velloc/Controls/VellocImage.h"
#include "COMMON/Velloc/Controls/VellocLongText.h"
#include "COMMON/Velloc/Controls/VellocModel.h"
#include "COMMON/Velloc/Controls/VellocScene.h"
#include "COMMON/Velloc/Controls/VellocScrollBar.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/COMMON/Velloc/Support/FrameTest.h"

namespace
{
class DisplayControls : public cFrameTest
{
protected:
    DisplayControls() : cFrameTest(1600, 1200) {}

    argb DrawTextColor() { return DrawGlyphs().at(0).m_Color; }
};
} // namespace

TEST_F(DisplayControls, TextIsTranslatedOnceWhenItIsSet)
{
    cTranslator::Get().Set([](std::string_view text) { return "<" + CString(text) + ">"; });
    Load(R"([S] { [A] { type = "Text" TwoDArea = 0, 0, 90, 12 Text = "old" } })");
    EXPECT_EQ(DrawText(), "<old>");
    Control<cVellocText>("A").SetText("new");
    EXPECT_EQ(DrawText(), "<new>");
}

TEST_F(DisplayControls, AShadowedTextDrawsItsLettersOverTheirShadowsAndLeavesThePrinterAsItWas)
{
    Load(R"([S] { [A] { type = "Text" TwoDArea = 0, 0, 90, 12 Text = "ab" Shadow = 1 }
                  [B] { type = "Text" TwoDArea = 0, 20, 90, 12 Text = "cd" } })");
    const std::vector<Testing::cDrawnGlyph> glyphs = DrawGlyphs();
    std::string letters;
    for (const Testing::cDrawnGlyph& glyph : glyphs)
        letters += glyph.m_Character;
    // Four shadows of the shadowed letters, one towards each corner, then the letters themselves.
    EXPECT_EQ(letters, "abababababcd");
    for (size_t shadow = 0; shadow < 8; ++shadow)
        EXPECT_EQ(glyphs.at(shadow).m_Color.WithAlpha(255), ArgbBlack) << "glyph " << shadow << " is a shadow";
    EXPECT_EQ(cText::Get().m_Shadow, 0);
}

TEST_F(DisplayControls, CaptionFadesInAfterEachActivationAndChangesColourUnderTheMouse)
{
    Load(R"([S] { [A] { type = "TextButton" TwoDArea = 0, 0, 90, 12 Text = "x" Fade = 2 Color = 255, 0, 0, 35
                        MouseOverColor = 0, 0, 255, 255 } })");
    Control("A").Hide();
    Control("A").Show();
    for (const int alpha : {10, 20, 30, 35, 35})
        EXPECT_EQ(DrawTextColor().Alpha(), alpha);

    Move("A");
    EXPECT_EQ(DrawTextColor(), argb(0xFF0000FF));
    Screen("S").m_Opacity = 0.5f;
    EXPECT_EQ(DrawTextColor().Alpha(), 127);
}

TEST_F(DisplayControls, LongTextScrollsWithinWhatItsLinesAllow)
{
    Load(R"([S] { [A] { type = "LongText" TwoDArea = 0, 0, 90, 30 Text = "a" ScrollBar = "Bar" }
                  [Bar] { type = "ScrollBar" TwoDArea = 90, 0, 9, 30 UpButton = "Up" } [Up] { type = "Button" } })");
    auto& text = Control<cVellocLongText>("A");
    EXPECT_FALSE(Control("Bar").m_bVisible);
    EXPECT_FALSE(Control("Up").m_bVisible);

    text.SetText("a#b#b#b#c#b#d#b#e");
    text.SetTopLine(99);
    EXPECT_EQ(DrawText(), "d\ne");
    text.SetText("a#b#b#b#c");
    EXPECT_EQ(DrawText(), "b\nc");
    text.SetText("a#b#b");
    EXPECT_EQ(DrawText(), "a\nb");
    EXPECT_TRUE(Control("Bar").m_bVisible);
}

TEST_F(DisplayControls, LongTextCountsTheLinesAsItDrawsThem)
{
    // A translation that adds a line each time shows whether the text is translated again when it is counted.
    cTranslator::Get().Set([](std::string_view text) { return CString(text) + "#b#z"; });
    Load(R"([S] { [A] { type = "LongText" TwoDArea = 0, 0, 90, 24 ScrollBar = "Bar" }
                  [Bar] { type = "ScrollBar" TwoDArea = 90, 0, 9, 24 } })");
    auto& text = Control<cVellocLongText>("A");
    text.SetText("a");
    EXPECT_EQ(Control<cVellocScrollBar>("Bar").m_Steps, 1);
    text.SetTopLine(1);
    EXPECT_EQ(DrawText(), "a\nz");
}

TEST_F(DisplayControls, ImageShowsItsFirstPictureAtADistanceInPixelsFromItsAnchor)
{
    Testing::WriteTga("gfx/small.tga", 8, 8);
    Testing::WriteTga("gfx/large.tga", 32, 32);
    Load(R"([S] { [A] { type = "Image" Scales = 0 NonScalingCenter = 800, 600 RelativePos = -10, 0 Pos = 700, 500
                        filename = "gfx/large.tga" Filename = "gfx/small.tga" Filename = "gfx/large.tga", "Big" } })");
    auto& image = Control<cVellocImage>("A");
    EXPECT_EQ(DrawFirstQuad(), (cVellocRect{1490, 1100, 8, 8}));

    image.SetImage("Big");
    image.SetPosition(100, 50);
    EXPECT_EQ(DrawFirstQuad(), (cVellocRect{200, 100, 32, 32}));
}

TEST_F(DisplayControls, ImageLoadsItsPicturesWhenFirstShownOrWhenItsScreenLoadsThemAhead)
{
    Testing::WriteTga("gfx/first.tga", 8, 8);
    Testing::WriteTga("gfx/second.tga", 8, 8);
    Load(R"([S] { [Shown] { type = "Image" Filename = "gfx/first.tga" }
                  [Hidden] { type = "Image" Visible = 0 Filename = "gfx/second.tga" } }
            [Later] { [Ahead] { type = "Image" Visible = 0 Filename = "gfx/second.tga" } })");
    Screen("S").Activate();
    const size_t shown = cImage3dServer::Get().GetCount();

    Screen("Later").LoadDeferredPictures();
    EXPECT_EQ(cImage3dServer::Get().GetCount(), shown + 1);
    Control("S/Hidden").Show();
    EXPECT_EQ(cImage3dServer::Get().GetCount(), shown + 1);
}

TEST_F(DisplayControls, SceneControlDrawsItsScreensSceneItsOwnOrTheOneItIsGiven)
{
    Testing::WriteBoxModel("box.bmod");
    Load(R"([S] { [Box] { type = "Model" Filename = "box.bmod" Pos = 1, 2, 3 }
                  [Screen] { type = "Scene" Render_Screen_Model = 0 Create = 0 }
                  [Own] { type = "Scene" } [Given] { type = "Scene" Create = 0 } })");
    const cModel& box = *Control<cVellocModel>("Box").GetModel();
    EXPECT_EQ(box.GetPosition(), tVec3<float>(1, 2, 3));
    EXPECT_EQ(Control<cVellocScene>("Screen").GetScene(), box.GetScene());
    EXPECT_NE(Control<cVellocScene>("Own").GetScene()->GetCamera(), Screen("S").m_Camera.get());

    Watch("Given", {EventDraw, EventPostDraw});
    NextFrame();
    EXPECT_EQ(TakeEvents(), "Given:24 Given:25");

    cScene given;
    given.SetCamera(Screen("S").m_Camera.get());
    Control<cVellocScene>("Given").SetScene(&given);
    NextFrame();
    EXPECT_GT(given.GetFrameCounter(), 0u);
}
