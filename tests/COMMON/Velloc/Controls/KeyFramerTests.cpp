#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocKeyFramer.h"
#include "COMMON/Velloc/Controls/VellocScrollBar.h"
#include "tests/COMMON/Velloc/Support/FrameTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using cKeys = std::vector<cChannelKey>;

namespace
{
constexpr argb RED = 0xFFFF0000;

/// Two channels on a square of 256 at the origin, with times and values from 0 to 256: x is the time, 256 - y the
/// value.
class KeyFramer : public cFrameTest
{
protected:
    void SetUp() override
    {
        Load(R"([S] { [Curves] { type = "KeyFramer" TwoDArea = 0, 0, 256, 256 ScrollBar = "Bar" TimeEditField = "Time"
                                 ValueEditField = "Value" MinValueEditField = "Min" MaxValueEditField = "Max" }
                      [Time] { type = "EditField" MaxLength = 20 } [Value] { type = "EditField" MaxLength = 20 }
                      [Min] { type = "EditField" MaxLength = 20 } [Max] { type = "EditField" MaxLength = 20 }
                      [Bar] { type = "ScrollBar" } })");
        Fill({});
        Watch("Curves", {EventValueChanged});
    }

    static cVellocKeyFramer& Editor() { return Control<cVellocKeyFramer>("Curves"); }
    static cVellocEditField& Field(std::string_view name) { return Control<cVellocEditField>(name); }

    static void Fill(const cKeys& keys)
    {
        Editor().Setup(256, 0, 256, 0, 16, {{"Red", RED, 999}, {"Blue", 0xFF0000FF, 0}});
        for (const auto& [time, values] : keys)
        {
            const int key = Editor().InsertKey(time);
            for (const int channel : {0, 1})
                Editor().SetKeyValue(key, channel, values[channel]);
        }
    }

    void Enter(std::string_view field, const CString& text)
    {
        Field(field).SetText(text);
        cVelloc::Get()->SetFocus(&Field(field));
        Press(KEY_ENTER);
    }

    /// The far end of every red line but the markers', as a time and a value.
    std::vector<tVec2<float>> DrawRedCurve()
    {
        std::vector<tVec2<float>> points;
        for (const cRecordedDraw& draw : DrawFrame())
        {
            const auto ends = draw.Vertices<cScreenVertex>();
            if (ends.size() == 2 && ends[1].color == RED)
                points.emplace_back(ends[1].x, 256 - ends[1].y);
        }
        points.resize(points.size() - 4 * Editor().GetKeys().size());
        return points;
    }
};
} // namespace

TEST(ChannelKeys, EveryChannelRunsThroughItsKeysAndHoldsItsEnds)
{
    const cKeys line = {{0, {0, 4}}, {1, {10, 4}}};
    const cKeys hill = {{0, {0, 0}}, {1, {10, -10}}, {2, {0, 0}}};
    const cKeys jump = {{0, {0, 0}}, {1, {1, 1}}, {1, {5, 5}}, {2, {9, 9}}};
    const cKeys uneven = {{-9, {99, 99}}, {0, {0, 0}}, {2, {8, 0}}, {3, {8, 0}}, {7, {0, 16}}, {8, {99, 99}}};
    const std::tuple<cKeys, float, std::vector<float>> cases[] = {
        {cKeys(), 0, std::vector<float>()},
        {{{3, {7}}}, -5, {7}},
        {line, 0.5f, {5, 4}},
        {line, -1, {0, 4}},
        {line, 9, {10, 4}},
        {hill, 0.5f, {6.25, -6.25}},
        {jump, 1, {5, 5}},
        {uneven, 2.5f, {8.375, -0.25}},
    };
    for (const auto& [keys, time, values] : cases)
        EXPECT_EQ(EvaluateChannelKeys(keys, time), values) << keys.size() << " keys at " << time;
}

TEST_F(KeyFramer, OwnersKeysAreClampedSortedAndFireNothing)
{
    EXPECT_EQ(Editor().InsertKey(999), 0);
    EXPECT_EQ(Editor().InsertKey(5), 0);
    EXPECT_EQ(Editor().InsertKey(5), 1);
    Editor().SetKeyValue(1, 0, -7);
    Editor().SetKeyValue(3, 0, 1);
    Editor().SetKeyValue(0, 2, 1);
    EXPECT_EQ(Editor().GetKeys(), (cKeys{{5, {256, 0}}, {5, {0, 0}}, {256, {256, 0}}}));
    EXPECT_EQ(Field("Max").GetText(), "256.0000");
    EXPECT_EQ(Field("Time").GetText(), "");
    EXPECT_EQ(TakeEvents(), "");

    Editor().SetCursorTime(128);
    EXPECT_EQ(Control<cVellocScrollBar>("Bar").GetStep(), 2500);
}

TEST_F(KeyFramer, NewKeysLeaveTheOtherChannelsInShape)
{
    Click({64, 192});
    EXPECT_EQ(Editor().GetKeys(), (cKeys{{64, {64, 64}}}));

    Fill({{64, {0, 40}}, {192, {0, 80}}});
    for (const int x : {96, 16, 224})
        Click({x, 128});
    EXPECT_EQ(Editor().GetKeys(),
              (cKeys{{16, {128, 40}}, {64, {0, 40}}, {96, {128, 50}}, {192, {0, 80}}, {224, {128, 80}}}));
}

TEST_F(KeyFramer, DraggedKeyStopsAtItsNeighbourAndTheEdge)
{
    Fill({{64, {128, 1}}, {128, {64, 2}}});
    Editor().m_NotifyWhileDragging = false;
    Drag({69, 123}, {700, 500});
    EXPECT_EQ(Editor().GetKeys(), (cKeys{{128, {0, 1}}, {128, {64, 2}}}));
    EXPECT_EQ(TakeEvents(), "Curves:33");
    EXPECT_EQ(Field("Time").GetText(), "128.0000");
}

TEST_F(KeyFramer, RightButtonRemovesAKeyButSwitchesTheChannelDuringADrag)
{
    Fill({{32, {128, 0}}, {64, {128, 0}}, {96, {128, 0}}});
    Click({96, 128});
    Click({32, 128}, KEY_RIGHT_BUTTON);
    EXPECT_EQ(Editor().GetSelectedKey(), 1);
    Click({96, 128}, KEY_RIGHT_BUTTON);
    EXPECT_EQ(Field("Value").GetText(), "");

    Move({64, 128});
    Down(KEY_LEFT_BUTTON);
    Press(KEY_RIGHT_BUTTON);
    Up(KEY_LEFT_BUTTON);
    EXPECT_EQ(Editor().GetKeys(), (cKeys{{64, {128, 128}}}));
    Press(KEY_MIDDLE_BUTTON);
    EXPECT_EQ(Editor().GetChannel(), 0);
}

TEST_F(KeyFramer, FieldsEditTheSelectedKeyAndStretchTheCurve)
{
    // A text that is not wholly a number changes nothing, and the framer keeps it for its owner to tell.
    const std::tuple<const char*, const char*, bool, cKeys> cases[] = {
        {"Time", "999", false, {{128, {128, 0}}, {128, {192, 64}}}},
        {"Value", "word", false, {{64, {128, 0}}, {128, {192, 64}}}},
        {"Value", "12abc", false, {{64, {128, 0}}, {128, {192, 64}}}},
        {"Max", "1e39", false, {{64, {128, 0}}, {128, {192, 64}}}},
        {"Value", "300", true, {{64, {256, 256}}, {128, {192, 64}}}},
        {"Max", "64", false, {{64, {64, 0}}, {128, {128, 64}}}},
        {"Max", "96", true, {{64, {64, 0}}, {128, {96, 32}}}},
    };
    for (const auto& [field, text, allChannels, keys] : cases)
    {
        const bool isNumber = ReadWholeFloat(text).m_Kind == eFloatText::Number;
        Fill({{64, {128, 0}}, {128, {192, 64}}});
        Editor().m_EditAllChannels = false;
        Click({64, 128});
        Editor().m_EditAllChannels = allChannels;
        Editor().UpdateFields();
        TakeEvents();
        Enter(field, text);
        EXPECT_EQ(Editor().GetKeys(), keys) << field << " " << text;
        EXPECT_EQ(TakeEvents(), "Curves:33");
        EXPECT_EQ(Editor().TakeRefusedText(), isNumber ? std::nullopt : std::optional(CString(text))) << text;
    }

    Field("Min").SetText("400");
    Enter("Max", "500");
    EXPECT_EQ(Editor().GetKeys(), (cKeys{{64, {256, 256}}, {128, {256, 256}}}));
}

TEST_F(KeyFramer, EachModeDrawsItsCurve)
{
    using cPoint = tVec2<float>;
    Fill({{40, {10, 0}}, {200, {90, 0}}});
    Editor().m_DrawMode = cVellocKeyFramer::DRAW_STEPS;
    EXPECT_THAT(DrawRedCurve(), ElementsAre(cPoint(40, 10), cPoint(200, 10), cPoint(200, 90), cPoint(256, 90)));
    Editor().m_DrawMode = cVellocKeyFramer::DRAW_LINES;
    EXPECT_THAT(DrawRedCurve(), ElementsAre(cPoint(40, 10), cPoint(200, 90), cPoint(256, 90)));
    Editor().m_DrawMode = cVellocKeyFramer::DRAW_SPLINE;
    EXPECT_THAT(DrawRedCurve(),
                testing::IsSupersetOf({cPoint(16, 10), cPoint(40, 10), cPoint(80, 30), cPoint(256, 90)}));

    Move({200, 166});
    EXPECT_THAT(DrawText(), testing::StartsWith("Red\n90.0"));

    Editor().Setup(1e7f, 1e7f + 2, 0, 1, 1, {{"Red", RED}});
    Editor().InsertKey(1e7f);
    EXPECT_THAT(DrawRedCurve(), testing::IsEmpty()) << "No step of time is small enough";
}

TEST_F(KeyFramer, FittedViewHasAMarginAndStaysInTheRange)
{
    const struct
    {
        float m_Low, m_High, m_Bottom, m_Top;
    } cases[] = {{80, 160, 70, 170}, {100, 100, 92, 108}, {0, 80, 0, 100}, {176, 256, 166, 256}};
    Editor().m_AutoFitView = true;
    for (const auto& [low, high, bottom, top] : cases)
    {
        Fill({{0, {low, high}}});
        NextFrame();
        EXPECT_EQ(Editor().ToScreen(0, bottom).y, 256) << low;
        EXPECT_EQ(Editor().ToScreen(0, top).y, 0) << low;
    }
}
