#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/System/ProfileScope.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(Profiler, ASampleIsRegisteredOnceAndListedByName)
{
    cProfiler profiler;
    const int index = profiler.RegisterSample("draw", "Scene", false);
    profiler.RegisterSample("Draw_2", "SCENE");
    profiler.RegisterSample("Draw_1", "Scene");
    EXPECT_EQ(profiler.RegisterSample("DRAW", "scene"), index);
    EXPECT_NE(profiler.RegisterSample("draw", "Other"), index);

    const cProfileGroup& group = *profiler.FindGroup("sCENE");
    CString names;
    for (const cProfileSample* sample : group.m_SnapshotSamples)
        names += sample->m_Name + " ";
    EXPECT_EQ(names, "Draw_1 Draw_2 draw ");
    EXPECT_FALSE(group.m_RateMode);
    EXPECT_EQ(group.FindSample("Draw"), &profiler.GetSample(index));
    EXPECT_EQ(profiler.FindSample("absent"), nullptr);
}

TEST(Profiler, AStretchCountsOnceWhenStoppedEarlyOrEnteredAgain)
{
    cManualClock clock(1s);
    cProfileSample sample("Work", "Test", true);
    {
        cProfileScope outer(sample);
        {
            const cProfileScope inner(sample);
            clock.Advance(3ns);
        }
        clock.Advance(4ns);
        outer.Stop();
        clock.Advance(100ns);
    }
    EXPECT_EQ(sample.m_Total, 7);
    EXPECT_EQ(sample.m_Window, 7);
    EXPECT_EQ(sample.m_Calls, 1);
}

TEST(Profiler, OnlyUnguardedCallSitesMeasureWhileItIsOff)
{
    const auto work = [] {
        PROFILE_SCOPE("Test", "Guarded");
        PROFILE_SCOPE_ALWAYS("Test", "Unguarded", false);
    };
    work();
    cProfiler::SetEnabled(true);
    work();

    EXPECT_EQ(cProfiler::Get().FindSample("Unguarded")->m_Calls, 2 * cProfiler::Get().FindSample("Guarded")->m_Calls);
    EXPECT_FALSE(cProfiler::Get().FindSample("Unguarded")->m_RateMode);
}
