#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/DirFinder.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/GUI/DesignAreas/DesignAreas.h"
#include "game/GUI/GuiHelper.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/Support/Paths.h"

#include <cstdlib>
#include <filesystem>

namespace
{
using enum cDesignAreaTrigger::eEvent;

/// The mouse where it is asked, with the left button held or not, as the areas read it.
void Mouse(float x, float y, bool left = false)
{
    MouseState().m_Position = {x, y};
    MouseState().m_Held = {.m_Left = left};
}

std::unique_ptr<cDesignArea> MakeArea(const char* name, std::vector<cDesignAreaTrigger> triggers = {})
{
    auto area = std::make_unique<cDesignArea>();
    area->m_Name = name;
    area->m_X = 100;
    area->m_Y = 100;
    area->m_Width = 50;
    area->m_Height = 40;
    area->m_Triggers = std::move(triggers);
    return area;
}

void Updates(cDesignArea& area, int count)
{
    for (int i = 0; i < count; ++i)
        area.Update();
}

int CountStartedNow(const cDesignArea& area)
{
    return static_cast<int>(std::ranges::count(area.m_Animations, 0.0f, &cDesignAreaAnimation::m_Progress));
}

TEST(DesignArea, TheMouseIsInsideFromTheTopLeftEdgesAndClicksOnlyWhenPressedThere)
{
    struct sStep
    {
        float m_X, m_Y;
        bool m_Left;
        bool m_Inside, m_Entered, m_Gone, m_Click;
    };
    const sStep steps[] = {
        {10, 10, true, false, false, false, false}, // held outside...
        {100, 100, true, true, true, false, false}, // ...and moved in over the top left edge: no click
        {120, 120, false, true, false, false, false},
        {149.9f, 139.9f, true, true, false, false, true}, // pressed inside
        {150, 120, false, false, false, true, false},     // the right edge is outside
        {120, 140, false, false, false, false, false},    // and so is the bottom one
        {101, 101, true, true, true, false, true},        // in and pressed at once
    };
    cDesignArea& area = *MakeArea("A").release();
    const std::unique_ptr<cDesignArea> owner(&area);
    for (const sStep& step : steps)
    {
        SCOPED_TRACE(testing::Message() << step.m_X << ", " << step.m_Y);
        Mouse(step.m_X, step.m_Y, step.m_Left);
        area.Update();
        EXPECT_EQ(area.m_Inside, step.m_Inside);
        EXPECT_EQ(area.m_Entered, step.m_Entered);
        EXPECT_EQ(area.m_Left, step.m_Gone);
        EXPECT_EQ(area.m_LeftClick, step.m_Click);
        EXPECT_EQ(area.m_AnyClick, step.m_Click);
        EXPECT_FALSE(area.m_RightClick);
    }
}

TEST(DesignArea, SecondsPassAtEverySixtyFirstUpdateAndStartOneAnimationAtATime)
{
    std::srand(5);
    Mouse(0, 0);
    const std::unique_ptr<cDesignArea> even = MakeArea("Even", {{EVENT_EVEN_SECOND, 0, 1}});
    Updates(*even, 121);
    EXPECT_EQ(even->m_Seconds, 1);
    EXPECT_TRUE(even->m_Animations.empty()) << "The first second is odd";
    even->Update();
    EXPECT_EQ(even->m_Seconds, 2);
    EXPECT_EQ(CountStartedNow(*even), 1);

    // At the tenth second every second event fires, and still only one of their triggers starts.
    const std::unique_ptr<cDesignArea> all =
        MakeArea("All", {{EVENT_EACH_SECOND, 0, 1}, {EVENT_EVEN_SECOND, 0, 1}, {EVENT_FIFTH_SECOND, 0, 1}});
    Updates(*all, 61 * 10);
    EXPECT_EQ(all->m_Seconds, 10);
    EXPECT_EQ(CountStartedNow(*all), 1);
}

TEST(DesignArea, AnimationsAdvanceFromTheNextUpdateEndAtAHundredAndFreezeWithTheirArea)
{
    Mouse(0, 0);
    const std::unique_ptr<cDesignArea> area =
        MakeArea("A", {{EVENT_ENTERED, cDesignAreaAnimation::CROSSHAIR, 25}, {EVENT_LEFT, 0, 0}});
    area->Update();
    Mouse(120, 120);
    area->Update();
    ASSERT_EQ(area->m_Animations.size(), 1u);
    EXPECT_EQ(area->m_Animations[0].m_Progress, 0);
    Updates(*area, 3);
    EXPECT_EQ(area->m_Animations[0].m_Progress, 75);

    area->m_Active = false;
    Mouse(0, 0);
    Updates(*area, 10);
    EXPECT_EQ(area->m_Animations[0].m_Progress, 75) << "An inactive area stands still";

    // It still thinks the mouse inside, so that leaving starts the animation that never ends, at speed 0.
    area->m_Active = true;
    area->Update();
    ASSERT_EQ(area->m_Animations.size(), 1u) << "The crosshair has reached a hundred";
    EXPECT_EQ(area->m_Animations[0].m_Kind, 0);
    Updates(*area, 1000);
    EXPECT_EQ(area->m_Animations.size(), 1u);
}

class DesignAreas : public cVellocTest
{
protected:
    DesignAreas()
    {
        Load(R"([Starmap] { } [Win] { })");
        Screen("Win").Deactivate();
    }
    ~DesignAreas() override { cDesignAreas::Destroy(); }

    cDesignAreas& m_Areas = cDesignAreas::Get();
};

TEST_F(DesignAreas, RemovingOneMovesTheLastIntoItsPlace)
{
    for (const char* name : {"First", "Second", "Third"})
        m_Areas.Add(MakeArea(name));
    m_Areas.RemoveArea("First");
    m_Areas.RemoveArea("Fourth");
    ASSERT_EQ(m_Areas.GetAreas().size(), 2u);
    EXPECT_EQ(m_Areas.GetAreas()[0]->m_Name, "Third");
    EXPECT_EQ(m_Areas.GetAreas()[1]->m_Name, "Second");
    m_Areas.DeactivateArea("Second");
    EXPECT_FALSE(m_Areas.GetAreas()[1]->m_Active);
    m_Areas.RemoveAll();
    EXPECT_TRUE(m_Areas.GetAreas().empty());
}

TEST_F(DesignAreas, StandStillWhileDisabledOrOverTheMissionEnd)
{
    const cDesignArea& area = m_Areas.Add(MakeArea("A"));
    m_Areas.Refresh();
    EXPECT_EQ(area.m_Updates, 1);

    m_Areas.m_Enabled = false;
    m_Areas.Refresh();
    m_Areas.m_Enabled = true;
    Screen("Win").Activate();
    m_Areas.Refresh();
    EXPECT_EQ(area.m_Updates, 1);

    Screen("Win").Deactivate();
    m_Areas.Refresh();
    EXPECT_EQ(area.m_Updates, 2);
}

// Lines are drawn as pairs of screen vertices.
class DesignAreaDrawing : public DesignAreas
{
protected:
    DesignAreaDrawing()
    {
        m_Area->m_Owner = &Screen("Starmap");
        Draws().clear();
    }
    ~DesignAreaDrawing() override { m_Area.reset(); }

    std::vector<cScreenVertex> Draw(int kind, float progress)
    {
        m_Area->m_Animations.clear();
        m_Area->m_Animations.push_back({.m_Kind = kind, .m_Random = 95, .m_Progress = progress});
        m_Area->Draw();
        std::vector<cScreenVertex> vertices;
        for (const cRecordedDraw& draw : Draws())
        {
            if (draw.m_Primitive == ePrimitive::LineList)
                std::ranges::copy(draw.Vertices<cScreenVertex>(), std::back_inserter(vertices));
        }
        Draws().clear();
        return vertices;
    }

    std::unique_ptr<cDesignArea> m_Area = MakeArea("A");
};

TEST_F(DesignAreaDrawing, TheBorderRunsClockwiseFromTheTopLeft)
{
    const std::pair<float, tVec2<float>> points[] = {
        {0, {100, 100}},  {12.5f, {125, 100}}, {25, {150, 100}},  {50, {150, 140}},
        {75, {100, 140}}, {87.5f, {100, 120}}, {100, {100, 100}},
    };
    for (const auto& [p, point] : points)
    {
        EXPECT_FLOAT_EQ(m_Area->BorderPoint(p).x, point.x) << p;
        EXPECT_FLOAT_EQ(m_Area->BorderPoint(p).y, point.y) << p;
    }
}

TEST_F(DesignAreaDrawing, EachKindDrawsItsLinesAtItsProgress)
{
    struct sCase
    {
        int m_Kind;
        float m_Progress;
        size_t m_Lines;
        int m_FirstAlpha; ///< Of the first line's first vertex, or -1.
    };
    const sCase cases[] = {
        {cDesignAreaAnimation::EDGES_IN, 50, 4, 255},
        {cDesignAreaAnimation::EDGES_OUT, 0, 8, 0},
        {cDesignAreaAnimation::CROSSHAIR, 50, 6, 255},
        {cDesignAreaAnimation::BRACKETS, 70, 8, 100},
        {cDesignAreaAnimation::BRACKETS, 75, 8, 0},
        {cDesignAreaAnimation::TRIANGLES, 30, 24, 0},
        {cDesignAreaAnimation::SCAN_LINES, 0, 0, -1},
        {cDesignAreaAnimation::SCAN_LINES, 4.5f, 10, 0},
        {0, 50, 0, -1},
        {9, 50, 0, -1},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.m_Kind << " at " << c.m_Progress);
        const std::vector<cScreenVertex> lines = Draw(c.m_Kind, c.m_Progress);
        ASSERT_EQ(lines.size(), 2 * c.m_Lines);
        if (c.m_FirstAlpha >= 0)
        {
            EXPECT_EQ(lines[0].color.Alpha(), c.m_FirstAlpha);
        }
    }

    // At 10 the top edge lies on the rectangle, while the right one still comes in from outside.
    const std::vector<cScreenVertex> edges = Draw(cDesignAreaAnimation::EDGES_IN, 10);
    EXPECT_FLOAT_EQ(edges[0].x, 100);
    EXPECT_FLOAT_EQ(edges[1].x, 150);
    EXPECT_FLOAT_EQ(edges[0].y, 100);
    EXPECT_GT(edges[2].x, 150);

    m_Area->m_Active = false;
    EXPECT_TRUE(Draw(cDesignAreaAnimation::CROSSHAIR, 50).empty());
}

TEST_F(DesignAreaDrawing, GlowsTravelInTheScreensSceneUnderTheirPointAndHideWhileSuspended)
{
    for (const char* name :
         {cDesignArea::GLOW_MODEL, "gfx/interface/designareas/glow_16x16.tga", "shaders/materials/InterfaceLight.mat"})
    {
        std::filesystem::create_directories(std::filesystem::path(name).parent_path());
        std::filesystem::copy_file(Testing::DistDirectory() / name, name);
    }
    cDirFinder::Get().Rescan();

    // The middle of the screen lies straight ahead; a unit of the virtual screen is 2.485 there, as the plates have it.
    const tVec3<float> middle = m_Area->ScreenToScene(400, 300);
    EXPECT_NEAR(middle.x, 0, 0.01f);
    EXPECT_NEAR(middle.z, 0, 0.01f);
    const tVec3<float> corner = m_Area->ScreenToScene(0, 0);
    EXPECT_NEAR(corner.x, -994.1f, 0.5f);
    EXPECT_NEAR(corner.z, 745.6f, 0.5f);
    EXPECT_FLOAT_EQ(corner.y, 1400);

    cDesignArea& area = m_Areas.Add(MakeArea("Glow", {{EVENT_ENTERED, cDesignAreaAnimation::SLOW_GLOW_PAIR, 1}}));
    area.m_Owner = &Screen("Starmap");
    Mouse(120, 120);
    m_Areas.Refresh();
    ASSERT_EQ(area.m_Animations.size(), 1u);
    cDesignAreaAnimation& pair = area.m_Animations[0];
    ASSERT_TRUE(pair.m_GlowA && pair.m_GlowB);
    EXPECT_TRUE(pair.m_GlowA->IsHiddenInTree()) << "Hidden until it is drawn";

    // A random place of 95 and a progress of 60 is just right of the top left corner.
    pair.m_Random = 95;
    pair.m_Progress = 60;
    m_Areas.Draw();
    const tVec3<float> expected = area.ScreenToScene(area.BorderPoint(1).x, 100);
    EXPECT_NEAR(pair.m_GlowA->GetPosition().x, expected.x, 0.01f);
    EXPECT_NEAR(pair.m_GlowB->GetPosition().z, expected.z, 0.01f);
    EXPECT_FALSE(pair.m_GlowA->IsHiddenInTree());

    m_Areas.m_Enabled = false;
    m_Areas.Draw();
    EXPECT_TRUE(pair.m_GlowA->IsHiddenInTree());
    EXPECT_TRUE(pair.m_GlowB->IsHiddenInTree());
}
} // namespace
