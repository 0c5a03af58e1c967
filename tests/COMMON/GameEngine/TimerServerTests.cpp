#include "COMMON/GameEngine/Time.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Platform/Os/Clock.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::FloatEq;
using testing::Pair;

namespace
{
struct cJob : cRoot
{
    explicit cJob(std::function<uint32_t(int)> work) : m_Work(std::move(work)) {}

    uint32_t Run(int id) { return m_Work(id); }
    void Idle() {}
    void DeleteSelf() override { ++m_Deletions; }

    cTimerCallback Callback() { return MakeCallback<&cJob::Run>(this); }

    std::function<uint32_t(int)> m_Work;
    int m_Deletions = 0;
};

/// A server on a manual clock, and a job that notes its calls.
struct cRig
{
    void Step(std::chrono::milliseconds time)
    {
        m_Clock.Advance(time);
        m_Server.Refresh();
    }

    uint32_t Record(int id)
    {
        m_Calls.emplace_back(m_Server.m_Time, id);
        m_FrameTimes.push_back(m_Server.GetFrameTime());
        return TIMER_KEEP;
    }

    cManualClock m_Clock;
    cTimerServer m_Server{TIMER_KIND_GAME};
    cJob m_Recorder{[this](int id) { return Record(id); }};
    std::vector<std::pair<int, int>> m_Calls; ///< Time and identifier.
    std::vector<float> m_FrameTimes;
};

struct TimerServer : testing::Test, cRig
{
};

/// The number of calls in an hour, and a hash of their times and order.
std::pair<int, uint64_t> PlayAnHour(std::chrono::milliseconds step)
{
    cRig rig;
    std::pair<int, uint64_t> result;
    cJob job([&](int id) {
        result = {result.first + 1, (result.second * 31 + rig.m_Server.m_Time) * 31 + id};
        return TIMER_KEEP;
    });
    for (const int channel : {6, 7, 8, 11, 13, 16, 17, 18, 23, 29, 31, 37, 48})
        rig.m_Server.Add(job.Callback(), channel);
    rig.m_Server.Add(job.Callback(), TIMER_NEW_ID, TIMER_KIND_MP, 0.1f);

    for (std::chrono::milliseconds left = 1h; left > 0ms; left -= step)
        rig.Step(std::min(step, left));
    EXPECT_EQ(rig.m_Server.m_Time, 3'600'000);
    return result;
}
} // namespace

TEST(TimerOrder, AnHourRunsAlikeInSmallAndLargeSteps)
{
    const auto fine = PlayAnHour(7ms);
    EXPECT_GT(fine.first, 600'000);
    EXPECT_EQ(fine, PlayAnHour(500ms));
}

TEST_F(TimerServer, FirstRoundRunsDownwardsAndAfterResetUpwards)
{
    for (const int channel : {6, 17, 49})
        m_Server.Add(m_Recorder.Callback(), channel);
    Step(40ms);
    EXPECT_THAT(m_Calls, ElementsAre(Pair(0, 49), Pair(0, 17), Pair(0, 6), Pair(33, 49), Pair(33, 6)));
    EXPECT_FLOAT_EQ(m_FrameTimes.back(), 1.0f / 30);
    EXPECT_EQ(m_Server.GetFrameTime(), -1);

    m_Calls.clear();
    m_Server.Add(m_Recorder.Callback(), TIMER_NEW_ID, TIMER_KIND_GAME, 5);
    m_Server.Reset();
    Step(0ms);
    EXPECT_THAT(m_Calls, ElementsAre(Pair(0, 6), Pair(0, 17), Pair(0, 49), Pair(0, 60)));
}

TEST_F(TimerServer, LongStallIsCappedInsteadOfReplayed)
{
    Step(5s);
    Step(1ms);
    EXPECT_EQ(m_Server.m_Time, 2001);
    SetTimerMaxStep(10);
    Step(1s);
    EXPECT_EQ(m_Server.m_Time, 2011);
    EXPECT_EQ(cTime::Get().GetMilliseconds(), 6001);
}

TEST_F(TimerServer, FrameChannelRunsOnceARefresh)
{
    m_Server.Add(m_Recorder.Callback(), CHANNEL_EVERY_FRAME);
    for (const auto step : {20ms, 30ms, 0ms, 40ms})
        Step(step);
    EXPECT_THAT(m_Calls, ElementsAre(Pair(0, 0), Pair(21, 0), Pair(51, 0)));
    EXPECT_THAT(m_FrameTimes, ElementsAre(0, FloatEq(0.021f), FloatEq(0.03f)));
}

TEST_F(TimerServer, SpeedSkipKeepsTheRateInRealTime)
{
    m_Server.m_Speed = 3;
    m_Server.Add(m_Recorder.Callback(), CHANNEL_SKIP_20HZ);
    m_Server.Add(m_Recorder.Callback(), TIMER_NEW_ID, TIMER_KIND_MP | TIMER_FLAG_SPEED_SKIP, 0.125f);
    Step(100ms);
    EXPECT_THAT(m_Calls, ElementsAre(Pair(0, 31), Pair(125, 60), Pair(150, 31), Pair(300, 31)));
    EXPECT_THAT(m_FrameTimes, ElementsAre(FloatEq(0.15f), FloatEq(0.375f), FloatEq(0.15f), FloatEq(0.15f)));
}

TEST_F(TimerServer, PausedTimeIsCutOut)
{
    Step(10ms);
    m_Server.Pause(TIMER_PAUSE_MENU);
    m_Server.Pause(TIMER_PAUSE_NETWORK);
    Step(100ms);
    m_Server.Resume(TIMER_PAUSE_NETWORK);
    Step(100ms);
    m_Server.Resume(TIMER_PAUSE_MENU);
    Step(5ms);
    EXPECT_EQ(m_Server.m_Time, 15);
}

TEST_F(TimerServer, PausingFromACallbackEndsTheRefreshAfterItsChannel)
{
    cJob pauser([&](int) {
        m_Server.Pause(TIMER_PAUSE_NETWORK);
        return TIMER_KEEP;
    });
    m_Server.Add(m_Recorder.Callback(), 5);
    m_Server.Add(m_Recorder.Callback(), 7);
    m_Server.Add(pauser.Callback(), 7, TIMER_FLAG_INSERT_FIRST);
    Step(90ms);
    EXPECT_THAT(m_Calls, ElementsAre(Pair(0, 7)));
    EXPECT_EQ(m_Server.m_Time, 90);
}

TEST_F(TimerServer, DisabledKindsKeepTheirScheduleAndAreCounted)
{
    m_Server.Add(m_Recorder.Callback(), CHANNEL_GAME_10HZ);
    DisableTimerKinds(TIMER_KIND_GAME);
    DisableTimerKinds(TIMER_KIND_GAME | TIMER_FLAG_SPEED_SKIP);
    EnableTimerKinds(TIMER_KIND_GAME | TIMER_FLAG_SPEED_SKIP);
    Step(150ms);
    EnableTimerKinds(TIMER_KIND_GAME);
    Step(100ms);
    EXPECT_THAT(m_Calls, ElementsAre(Pair(200, 8)));
    EXPECT_EQ(TimerKindMask(), ~TIMER_FLAG_SPEED_SKIP);
}

TEST_F(TimerServer, TimedCallbacksGetIdentifiersAndNeverHang)
{
    const uint32_t once = TIMER_KIND_GAME | TIMER_REMOVE;
    EXPECT_EQ(m_Server.Add(m_Recorder.Callback(), TIMER_NEW_ID, once, 0.01f), 60);
    EXPECT_EQ(m_Server.Add(m_Recorder.Callback(), TIMER_NEW_ID, TIMER_KIND_GAME, 0), 61);
    Step(2ms);
    m_Server.Remove(&m_Recorder, 61);
    Step(100ms);
    EXPECT_THAT(m_Calls, ElementsAre(Pair(1, 61), Pair(2, 61), Pair(10, 60)));

    m_Calls.clear();
    m_Server.Add(m_Recorder.Callback(), 70, once | TIMER_FLAG_RANDOM_START, 0.5f);
    m_Server.Add(m_Recorder.Callback(), 71, once, std::numeric_limits<float>::infinity());
    Step(499ms);
    EXPECT_THAT(m_Calls, ElementsAre(Pair(testing::Ge(102), 70)));
}

TEST_F(TimerServer, RemovalIsByTargetChannelAndMethod)
{
    const cTimerCallback idle = MakeCallback<&cJob::Idle>(&m_Recorder);
    m_Server.Add(idle, 17);
    m_Server.Add(m_Recorder.Callback(), 17);
    m_Server.Add(m_Recorder.Callback(), 18);
    m_Server.Remove(m_Recorder.Callback(), 17);
    m_Server.PurgeRemoved();
    Step(0ms);
    EXPECT_THAT(m_Calls, ElementsAre(Pair(0, 18)));
    EXPECT_TRUE(m_Server.IsRegistered(idle));

    m_Server.RemoveAll(&m_Recorder);
    Step(2s);
    EXPECT_EQ(m_Calls.size(), 1u);
    EXPECT_FALSE(m_Server.IsRegistered(idle));
}

TEST_F(TimerServer, WhatARemovedTargetLeftServesTheNextAsNew)
{
    // Removed entries and targets are kept for reuse: a later target must get none of the old one's state.
    cJob other([&](int id) { return Record(id + 100); });
    const cTimerCallback idle = MakeCallback<&cJob::Idle>(&m_Recorder);
    m_Server.Add(idle, 17);
    m_Server.Add(m_Recorder.Callback(), 18);
    m_Server.RemoveAll(&m_Recorder);
    m_Server.PurgeRemoved();
    m_Server.Add(other.Callback(), 18);
    m_Server.Add(m_Recorder.Callback(), 17, TIMER_FLAG_INSERT_FIRST);
    EXPECT_FALSE(m_Server.IsRegistered(idle));
    EXPECT_TRUE(m_Server.IsRegistered(other.Callback()));

    Step(0ms);
    EXPECT_THAT(m_Calls, ElementsAre(Pair(0, 118), Pair(0, 17)));
    m_Server.RemoveAll(&m_Recorder);
    Step(1s);
    EXPECT_THAT(m_Calls, ElementsAre(Pair(0, 118), Pair(0, 17), Pair(1000, 118)));
}

TEST_F(TimerServer, CallbackAppendedDuringAWalkRunsInItButOnePutFirstDoesNot)
{
    cJob adder([&](int id) {
        m_Server.Add(m_Recorder.Callback(), id);
        m_Server.Add(m_Recorder.Callback(), id, TIMER_FLAG_INSERT_FIRST);
        return TIMER_REMOVE;
    });
    m_Server.Add(adder.Callback(), 17);
    Step(1s);
    EXPECT_THAT(m_Calls, ElementsAre(Pair(0, 17), Pair(1000, 17), Pair(1000, 17)));
}

TEST_F(TimerServer, TargetIsDestroyedOnceAndAfterItsChannel)
{
    cJob twice([](int) { return TIMER_DESTROY_TARGET; });
    cJob thorough([&](int id) { return Record(id) | TIMER_DESTROY_TARGET | TIMER_REMOVE_ALL; });
    std::vector<int> deletionsSeen;
    cJob witness([&](int) {
        deletionsSeen.push_back(twice.m_Deletions + thorough.m_Deletions);
        return TIMER_KEEP;
    });
    for (cJob* job : {&twice, &twice, &thorough, &thorough, &witness})
        m_Server.Add(job->Callback(), 17);
    m_Server.Add(thorough.Callback(), 16);
    m_Server.Add(witness.Callback(), 16);
    Step(0ms);
    EXPECT_THAT(deletionsSeen, ElementsAre(0, 2));
    EXPECT_THAT(m_Calls, ElementsAre(Pair(0, 17)));
}

TEST_F(TimerServer, SurvivesCallbacksThatResetPurgeRefreshOrThrow)
{
    int runs = 0;
    cJob unruly([&](int) -> uint32_t {
        if (++runs == 1)
            throw std::runtime_error("first run");
        m_Server.RemoveAll(&unruly);
        m_Server.PurgeRemoved();
        m_Server.Refresh();
        m_Server.Reset();
        return TIMER_KEEP;
    });
    m_Server.Add(unruly.Callback(), TIMER_NEW_ID, TIMER_KIND_GAME, 0.5f);
    EXPECT_THROW(Step(1s), std::runtime_error);
    Step(0ms);
    EXPECT_EQ(runs, 2);

    m_Server.Add(m_Recorder.Callback(), 17);
    Step(1s);
    EXPECT_THAT(m_Calls, ElementsAre(Pair(1000, 17)));
}

TEST_F(TimerServer, AChannelTakesBackAnOrderOfItsTargets)
{
    std::vector<char> calls;
    const auto job = [&](char name) { return cJob([&calls, name](int) { return calls.push_back(name), TIMER_KEEP; }); };
    cJob a = job('a'), b = job('b'), c = job('c'), free = job('x');
    const int channel = CHANNEL_GAME_1HZ;
    for (cJob* target : {&free, &a, &b, &c, &b})
        m_Server.Add(target->Callback(), channel);
    m_Server.Add(m_Recorder.Callback(), channel);
    m_Server.Remove(&m_Recorder, channel); // a removed entry is neither named nor moved

    EXPECT_THAT(m_Server.GetChannelOrder(channel), ElementsAre(&free, &a, &b, &c, &b));
    // b's second callback has no place in the order and stays where it was, as does the target that is not named.
    const std::vector<const cRoot*> order{&c, &b, &a};
    m_Server.SetChannelOrder(channel, order);
    EXPECT_THAT(m_Server.GetChannelOrder(channel), ElementsAre(&free, &c, &b, &a, &b));
    Step(500ms); // one round
    EXPECT_THAT(calls, ElementsAre('x', 'c', 'b', 'a', 'b'));
}
