#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "content/Generator/Layout/Layout.h"
#include "content/Generator/Layout/Look.h"
#include "tests/Support/Sandbox.h"

#include <algorithm>
#include <gmock/gmock.h>

using testing::HasSubstr;

namespace
{
/// A layout of one screen, named A, in the folder "layout".
void WriteLayout(std::string_view screen)
{
    Testing::WriteFile("layout/Interface.layout", R"([Screens] { Screen = "A" })");
    Testing::WriteFile("layout/A.layout", screen);
}

const cIASection& ScreenOf(const cInfAnalyzer& description)
{
    return description.GetRootSection().RequireSection("A");
}

TEST(Layout, WritesTheLooksOfItsControlsAndLeavesOutWhatOnlyItReads)
{
    WriteLayout(R"([A]
    {
        [Ok]     { type = "Button" Look = "Button" TwoDArea = 10, 10, 120, 30 }
        [Cancel] { type = "Button" Look = "Button" TwoDArea = 140, 10, 120, 30 OnClickSound = "quiet.wav" }
        [Frame]  { type = "Image" Look = "Panel" Area = 5, 6, 300, 50 }
        [Make]   { File = "gfx/a/a.bmod" Plate = "Back", 0, 0, 10, 10 }
    })");
    const cLayout layout("layout");
    const cInfAnalyzer description = cInfAnalyzer::FromText(layout.Describe().Str());
    const cIASection& screen = ScreenOf(description);

    ASSERT_EQ(screen.GetSectionCount(), 3) << "The model is no control";
    const cIASection& ok = screen.RequireSection("Ok");
    EXPECT_FALSE(ok.HasItem("Look"));
    EXPECT_EQ(ok.GetString("BackgroundImage"), "gfx/interface/looks/button_120x30_normal.tga");
    EXPECT_EQ(ok.GetString("PressImage"), "gfx/interface/looks/button_120x30_pressed.tga");
    EXPECT_EQ(ok.GetString("OnMouseOverSound"), "sounds/interface/hover.wav");
    EXPECT_EQ(screen.RequireSection("Cancel").GetString("OnClickSound"), "quiet.wav");
    EXPECT_EQ(screen.RequireSection("Cancel").GetString("MouseOverImage"), ok.GetString("MouseOverImage"));

    const cIASection& frame = screen.RequireSection("Frame");
    EXPECT_FALSE(frame.HasItem("Area"));
    EXPECT_EQ(frame.RequireItem("Pos").GetInt(1), 6);
    EXPECT_EQ(frame.GetString("Filename"), "gfx/interface/looks/panel_300x50.tga");

    EXPECT_EQ(layout.GetPictures().size(), 5u) << "Four states of the one button size, and the panel";
    ASSERT_EQ(layout.GetModels().size(), 1u);
    EXPECT_EQ(layout.GetModels()[0].m_File, "gfx/a/a.bmod");
}

TEST(Layout, RefusesWhatDoesNotAgreeAndSaysWhere)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"([A] { [X] { type = "Buton" } })", "\"Buton\" is no type"},
        {R"([A] { [X] { type = "Text" } [X] { type = "Text" } })", "another control of the screen has that name"},
        {R"([A] { [X] { type = "Button" Children = "Y" } })", "it names Y, which the screen lacks"},
        {R"([A] { [X] { type = "ListBox" ScrollBar = "Bar" } })", "it names Bar"},
        {R"([A] { [X] { type = "Image" Look = "Panel" Pos = 1, 2 } })", "Area = x, y, width, height"},
        {R"([A] { [X] { type = "Image" Look = "Label" Area = 1, 2, 3, 4 } })", "a label needs a Caption"},
        {R"([A] { [X] { type = "Button" Look = "Shiny" TwoDArea = 1, 2, 3, 4 } })", "\"Shiny\" is no look"},
        {R"([A] { OnActivateTrack = "open" })", "the screen has no model made here"},
        {R"([A] { Model = "gfx/a/a.bmod" OnActivateTrack = "shut"
                  [Make] { File = "gfx/a/a.bmod" Plate = "P", 0, 0, 9, 9 Track = "open", "P", "Scale", 0, 1, 1, 1 } })",
         "plays shut, which gfx/a/a.bmod lacks"},
        {R"([A] { [Make] { File = "gfx/a/a.bmod" Plate = "P", 0, 0, 9, 9 Track = "open", "Q", "Scale", 0, 1, 1, 1 } })",
         "moves \"Q\", which the model lacks"},
        {R"([A] { [Make] { File = "gfx/a/a.bmod" Plate = "P", 0, 0, 9, 9 Track = "t", "P", "Move", 1, 0, 0, 0, 0, 1, 1, 1 } })",
         "not in the order of their times"},
        {R"([A] { [Make] { File = "gfx/a/p.tga" Look = "Panel" Size = 10, 10 Window = 5, 5, 6, 2 } })",
         "a Window must lie inside the picture's Size"},
        {R"([A] { [Make] { File = "gfx/a/p.tga" Look = "Panel" Size = 10, 10 Window = 5, 5 } })",
         "a Window is x, y, width, height"},
        {R"([B] { })", "must hold the screen A"},
        {R"([A] { shortcut = "Save", 17, 83 shortcut = "Store", 83, 17 })", "Store has the keys of another"},
        {R"([A] { shortcut = "Save", 17, 83 shortcut = "Save", 83 })", "Save is there twice"},
    };
    for (const auto& [screen, fault] : cases)
    {
        SCOPED_TRACE(screen);
        WriteLayout(screen);
        try
        {
            cLayout{"layout"};
            ADD_FAILURE() << "It was taken";
        }
        catch (const std::exception& error)
        {
            EXPECT_THAT(error.what(), HasSubstr(fault));
            EXPECT_THAT(error.what(), HasSubstr("A.layout"));
        }
    }
}
// The description names every picture as a TGA file; a large soft one is stored in blocks beside that name.
TEST(Layout, StoresLargeGlassInBlocksAndKeepsEveryPixelOfWhatBlocksWouldSpoil)
{
    struct cCase
    {
        eLook m_Look;
        int m_Width, m_Height;
        const char* m_Stored;
    };
    const cCase cases[] = {
        {eLook::Panel, 300, 200, "gfx/p.dds"},    {eLook::Field, 460, 65, "gfx/p.dds"},
        {eLook::Backdrop, 800, 600, "gfx/p.dds"}, {eLook::Panel, 300, 64, "gfx/p.tga"},
        {eLook::Field, 64, 400, "gfx/p.tga"},     {eLook::Button, 300, 200, "gfx/p.tga"},
        {eLook::Label, 300, 200, "gfx/p.tga"},    {eLook::Glow, 300, 200, "gfx/p.tga"},
        {eLook::Ring, 300, 200, "gfx/p.tga"},     {eLook::Check, 300, 200, "gfx/p.tga"},
    };
    for (const cCase& order : cases)
        EXPECT_EQ(StoredLookFile("gfx/p.tga", order.m_Look, order.m_Width, order.m_Height), order.m_Stored)
            << static_cast<int>(order.m_Look) << " " << order.m_Width << "x" << order.m_Height;
}

TEST(Layout, AWindowHidesThePanelsUnderItWhereAPanelsGlassLetsTheMapGlimmerThrough)
{
    // Light text under a glass of 0.94 still reads on its dark body: a window that opens over a panel must hide it.
    const auto leastOpacityInside = [](eLook look) {
        const cCanvas picture = DrawLook({.m_Look = look, .m_Width = 120, .m_Height = 80});
        float least = 1;
        for (int y = 10; y < 70; ++y)
            for (int x = 10; x < 110; ++x)
                least = std::min(least, picture.At(x, y).a);
        return least;
    };
    EXPECT_EQ(leastOpacityInside(eLook::Window), 1.0f);
    EXPECT_LT(leastOpacityInside(eLook::Panel), 0.95f);
    EXPECT_EQ(StoredLookFile("gfx/p.tga", eLook::Window, 510, 222), "gfx/p.dds");
}
} // namespace
