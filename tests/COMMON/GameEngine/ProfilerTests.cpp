#include "COMMON/GameEngine/CodeProfiler.h"
#include "COMMON/GameEngine/ProfilerReport.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/System/ProfileScope.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;
using testing::Contains;
using testing::EndsWith;

namespace
{
/// Every character is 8 pixels wide.
struct cFakePrinter : cReportPrinter
{
    void SetUp(std::string_view) override {}
    float GetTextWidth(std::string_view text) override { return 8.0f * static_cast<float>(text.size()); }
    void Print(std::string_view text, int x, int y) override
    {
        m_Lines.push_back(CStringFormat("%d,%d %s", x, y, text).Str());
    }

    std::vector<std::string> m_Lines;
};

/// The profiler keeps its samples for good, so each test has groups of its own.
struct ProfilerReport : testing::Test
{
    static cProfileSample& Sample(std::string_view name, std::string_view group, bool rateMode = true)
    {
        return cProfiler::Get().GetSample(cProfiler::Get().RegisterSample(name, group, rateMode));
    }

    void Spend(cProfileSample& sample, std::chrono::milliseconds time)
    {
        const cProfileScope scope(sample);
        m_Clock.Advance(time);
    }

    std::vector<std::string> Draw(std::string_view group)
    {
        cFakePrinter printer;
        m_Report.SelectGroup(group);
        m_Report.DrawReport(printer);
        return printer.m_Lines;
    }

    cManualClock m_Clock;
    cProfilerReport& m_Report = cProfilerReport::Get();
};
} // namespace

TEST_F(ProfilerReport, ShowsASnapshotThatIncludesRunningSamples)
{
    cProfileSample& draw = Sample("Draw", "Shown");
    cProfileSample& load = Sample("Load", "Shown", false);
    Spend(load, 1500ms);
    Spend(draw, 250ms);
    const cProfileScope running(draw);
    m_Clock.Advance(250ms);
    EXPECT_THAT(Draw("shown"), testing::IsEmpty());

    m_Report.ShowReport();
    Spend(load, 5s);
    Sample("Young", "Shown");
    const std::vector<std::string> lines = Draw("shown");
    EXPECT_THAT(lines, Contains("251,101 #c  0,  0,  0,255#Draw#t50#25.00% *1"));
    EXPECT_THAT(lines, Contains("250,116 #c255,255,  0,255#Load#t50#1.5 X1"));
    EXPECT_THAT(lines, Contains("250,132 #c255,255,  0,255#Young#t50#0.00% *0"));
    EXPECT_THAT(lines, Contains(testing::ContainsRegex("#cred#Shown#t[0-9]+#26.50% \\*2$")));
    EXPECT_TRUE(draw.m_Running);
    EXPECT_EQ(draw.m_Calls, 2);
}

TEST_F(ProfilerReport, FiguresHaveAHalfLifeOfOneSecond)
{
    m_Report.StartCalibration();
    AnimTimerServer().Refresh();
    cProfileSample& sample = Sample("Busy", "Decaying");
    Spend(sample, 1s);
    AnimTimerServer().Refresh();
    m_Report.StopCalibration();
    m_Clock.Advance(1500ms);
    AnimTimerServer().Refresh();

    m_Report.ShowReport();
    EXPECT_THAT(Draw("Decaying"), Contains(EndsWith("#25.00% *0")));
    EXPECT_EQ(sample.m_Total, cProfileSample::TICKS_PER_SECOND);
}

TEST_F(ProfilerReport, LongListsContinueInANewColumn)
{
    for (int i = 10; i < 42; ++i)
        Sample(CString(i), "Long");
    m_Report.ShowReport();
    EXPECT_THAT(Draw("Long"), Contains("350,100 #c255,255,  0,255#41#t26#0.00% *0"));

    m_Report.SelectNext();
    EXPECT_EQ(cProfiler::Get().GetGroups().at(m_Report.GetSelectedGroup()).m_Name, "Long");
}

TEST(CodeProfiler, FoldsNestedScopesIntoFrames)
{
    cManualClock clock;
    cCodeProfiler& profiler = cCodeProfiler::Get();
    const cCodeProfilerBlock& outer = profiler.GetBlock("Draw");
    const cCodeProfilerBlock& inner = profiler.GetBlock("draw");
    for (int frame = 0; frame < 2; ++frame)
    {
        {
            const cCodeProfilerScope outerScope(outer.m_ID);
            clock.Advance(60ns);
            const cCodeProfilerScope innerScope(profiler.FindBlockIndex("draw"));
            clock.Advance(40ns);
            EXPECT_EQ(&profiler.GetCurrentBlock(), &inner);
        }
        profiler.EndFrame();
    }

    EXPECT_THAT(profiler.GetCurrentBlock().GetChildren(), testing::ElementsAre(&outer, &inner));
    EXPECT_EQ(inner.m_Total, 80ns);
    EXPECT_EQ(outer.m_Calls, 2);
    profiler.ResetTotals();
    EXPECT_EQ(outer.m_Frames, 0);
    EXPECT_EQ(outer.m_Average, 75ns);
    EXPECT_EQ(outer.m_Maximum, 100ns);
    EXPECT_THROW(profiler.FindBlockIndex("DRAW"), cItemNotFoundException);
}
