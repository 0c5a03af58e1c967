#include "tools/Quillmere/Tracks/KeyFrameEditor.h"

#include "tools/Quillmere/Tracks/PlotLayout.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;

namespace
{
constexpr std::string_view START = "10:0,100,200,250 30:100,100,0,50";

class KeyFrameEditor : public testing::Test
{
protected:
    KeyFrameEditor()
    {
        m_Editor.OpenTrack({.m_nTag = KEY_TAG_RGB,
                            .m_pfnTrack = [this](const cKeyFrameList& keys) { Write(keys); },
                            .m_fValueMax = 255,
                            .m_fTimeSpan = 50});
        m_Editor.AddKey(30, std::array{100.0, 100.0, 0.0, 50.0});
        m_Editor.AddKey(10, std::array{0.0, 100.0, 200.0, 250.0});
    }

    void Write(const cKeyFrameList& keys)
    {
        m_Written.Empty();
        for (const cKeyFrame& key : keys)
            m_Written += CStringFormat(" %g:%g,%g,%g,%g", key.m_fTime, key.GetValue(0), key.GetValue(1),
                                       key.GetValue(2), key.GetValue(3));
        m_Written.Trim();
    }

    void Drag(cTrackPoint from, cTrackPoint to, bool wholeKey = false, cKeyFrameEditor::cMoment duration = 101ms)
    {
        m_Editor.BeginDrag(from, true, 5s);
        m_Editor.DragTo(to, wholeKey, 5s + duration);
        m_Editor.EndDrag();
    }

    CString m_Written;
    cKeyFrameEditor m_Editor;
};
} // namespace

TEST_F(KeyFrameEditor, DragMovesOnlyWhatItMay)
{
    Drag({10.5, 203}, {20, 20}, false, 100ms);
    EXPECT_EQ(m_Written, START);
    Drag({10.5, 203}, {30, 20});
    EXPECT_EQ(m_Written, START);
    Drag({10.5, 203}, {-5, 300});
    EXPECT_EQ(m_Written, "0:0,100,255,250 30:100,100,0,50");
    Drag({30, 50}, {40, 70}, true);
    EXPECT_EQ(m_Written, "0:0,100,255,250 40:120,120,20,70");
    Drag({40, 70}, {40, 255}, true);
    EXPECT_EQ(m_Written, "0:0,100,255,250 40:255,255,155,205");
}

TEST_F(KeyFrameEditor, ClickInsertsAKeyWhereThereIsNone)
{
    m_Editor.BeginDrag({20, 30}, false, 0ms);
    m_Editor.BeginDrag({10, 30}, true, 0ms);
    EXPECT_FALSE(m_Editor.CanUndo());

    Drag({40, 30}, {40, 30});
    Drag({20, 30}, {25, 7});
    EXPECT_EQ(m_Written, "10:0,100,200,250 25:7,100,100,150 30:100,100,0,50 40:30,30,30,30");
    m_Editor.Undo();
    EXPECT_EQ(m_Written, "10:0,100,200,250 20:50,100,100,150 30:100,100,0,50 40:30,30,30,30");
    m_Editor.Undo();
    EXPECT_EQ(m_Written, CString(START) + " 40:30,30,30,30");
}

TEST_F(KeyFrameEditor, EveryEditIsUndoneAndRedone)
{
    std::vector<CString> states{START};
    const auto note = [&](std::string_view expected) { EXPECT_EQ(states.emplace_back(m_Written), expected); };
    m_Editor.SetComponentValue(1, 256);
    m_Editor.SetKeyTime(30);
    m_Editor.SetComponentValue(1, 7.9);
    note("10:0,7,200,250 30:100,100,0,50");
    m_Editor.SetKeyTime(29);
    note("29:0,7,200,250 30:100,100,0,50");
    m_Editor.DeleteKey();
    note("30:100,100,0,50");
    m_Editor.BeginDrag({30, 0}, false, 0ms);
    note("30:100,100,0,50");
    m_Editor.DeleteKey();
    note("");
    EXPECT_FALSE(m_Editor.GetSelectedKey() || m_Editor.IsDragging());

    for (size_t step = states.size() - 1; step-- > 0;)
    {
        m_Editor.Undo();
        EXPECT_EQ(m_Written, states[step]);
    }
    EXPECT_FALSE(m_Editor.CanUndo());
    for (const CString& state : std::span(states).subspan(1))
    {
        m_Editor.Redo();
        EXPECT_EQ(m_Written, state);
    }
}

TEST_F(KeyFrameEditor, HistoryForgetsItsOldestAndItsUndoneRecords)
{
    for (int value = 1; value <= 101; ++value)
        m_Editor.SetComponentValue(0, value);
    while (m_Editor.CanUndo())
        m_Editor.Undo();
    EXPECT_EQ(m_Editor.GetSelectedKey()->GetValue(0), 1);

    m_Editor.SetComponentValue(0, 0);
    EXPECT_FALSE(m_Editor.CanRedo());
}

TEST_F(KeyFrameEditor, RandomRangesBelongToTheKeyOrToTheTrack)
{
    m_Editor.SetRandomRange(2, 5);
    m_Editor.SetGlobal(true);
    m_Editor.SetRandomRange(2, 9);
    EXPECT_EQ(m_Editor.GetRandomRange(2), 9);
    m_Editor.SetGlobal(false);
    EXPECT_EQ(m_Editor.GetRandomRange(2), 5);
}

TEST_F(KeyFrameEditor, ToolTipNamesTheComponentUnderThePointer)
{
    EXPECT_EQ(m_Editor.DescribePoint({10.5, 199}), "mode:NONE x:10.500 y:199.000 key:10.0000 subkey:2");
    EXPECT_EQ(m_Editor.DescribePoint({11, -9}), "mode:NONE x:11.000 y:0.000");
}

TEST(TrackAxis, ViewStaysOnTheAxis)
{
    cTrackAxis axis(-2, 5);
    axis.SetZoom(9);
    axis.ScrollTo(100);
    EXPECT_EQ(std::pair(axis.GetViewStart(), axis.GetViewEnd()), std::pair(2.0, 3.0));
    EXPECT_EQ(axis.GetZoom(), 8);

    axis.SetRange(-3);
    EXPECT_EQ(std::pair(axis.GetViewStart(), axis.GetViewEnd()), std::pair(-2.0, -1.0));
    EXPECT_EQ(axis.GetZoom(), 0);
}

TEST(PlotLayout, MapsAndClipsToThePlot)
{
    cPlotLayout layout;
    layout.SetLayout(800, 600);
    ASSERT_TRUE(layout.SetRange(1, -1, 2, 1));
    EXPECT_FALSE(layout.SetRange(0, 1, 1, 1));
    EXPECT_EQ(layout.GetFontHeight(), 17);

    const cPlotPoint corner = layout.ToPixel({2, 1});
    const cPlotPoint middle = layout.ToData({400, 280});
    EXPECT_EQ(std::tuple(corner.x, corner.y, middle.x, middle.y), std::tuple(700, 60, 1.5, 0));

    const auto line = layout.Clip({0, 100}, {2000, 100});
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->first.x, 100, 0.01);
    EXPECT_NEAR(line->second.x, 689, 0.01);
    EXPECT_FALSE(layout.Clip({0, 10}, {2000, 10}));
}

TEST(PlotLayout, LabelsHaveNoTrailingZeros)
{
    for (const auto& [value, label] : std::initializer_list<std::pair<double, const char*>>{
             {1.5, "1.5"}, {200, "200"}, {0.25, "0.25"}, {0.999, "1"}, {0.004, "0"}, {-0.004, "0"}})
        EXPECT_EQ(FormatNumber(2, value), label);
    EXPECT_EQ(FormatNumber(0, 200), "200");
    EXPECT_EQ(FormatNumber(4, -1234567890.123456), "-1234567890.12");
}
