#include "COMMON/Datatypes/Exception.h"
#include "COMMON/GameEngine/Time.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/System/ProfileScope.h"

#include <cxxabi.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>
#include <list>
#include <map>
#include <tuple>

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

/// A class of its own, so that its callbacks have a sample of their own.
struct cOtherJob : cJob
{
    using cJob::cJob;
};

/// The sample that the servers time the callbacks of a class in.
cProfileSample& TimerSample(const std::type_info& type)
{
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr);
    cProfiler& profiler = cProfiler::Get();
    cProfileSample& sample = profiler.GetSample(profiler.RegisterSample(name, "Timers"));
    std::free(name);
    return sample;
}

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

TEST_F(TimerServer, AtHigherSpeedOnlyTheSkippingChannelsSkipRunsAndTheirCountsOutlastIt)
{
    for (const int channel : {CHANNEL_EVERY_FRAME, CHANNEL_GAME_10HZ, CHANNEL_SKIP_10HZ, CHANNEL_ANIM_10HZ})
        m_Server.Add(m_Recorder.Callback(), channel);
    m_Server.m_Speed = 3;
    Step(0ms);
    Step(100ms);
    m_Server.m_Speed = 1;
    Step(200ms);

    const std::vector<std::pair<int, int>> calls{{0, 50},  {0, 38},   {0, 8},   {0, 0},    {1, 0},    {100, 50},
                                                 {100, 8}, {200, 50}, {200, 8}, {300, 50}, {300, 38}, {300, 8},
                                                 {301, 0}, {400, 50}, {400, 8}, {500, 50}, {500, 8}};
    EXPECT_EQ(m_Calls, calls);
    const std::vector<float> frameTimes{0.1f, 0.3f, 0.1f, 0,    0.001f, 0.1f, 0.1f, 0.1f, 0.1f,
                                        0.1f, 0.3f, 0.1f, 0.3f, 0.1f,   0.1f, 0.1f, 0.1f};
    ASSERT_EQ(m_FrameTimes.size(), frameTimes.size());
    for (size_t k = 0; k < frameTimes.size(); ++k)
        EXPECT_FLOAT_EQ(m_FrameTimes[k], frameTimes[k]) << "call " << k;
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

TEST_F(TimerServer, AClockPutBackMakesTheChannelsFallDueAgainAsTheyDidFromIt)
{
    for (const int channel : {int{CHANNEL_EVERY_FRAME}, 6, 17, 31, 49})
        m_Server.Add(m_Recorder.Callback(), channel);
    for (const auto step : {7ms, 45ms, 333ms})
        Step(step);
    const cTimerServer::cClock clock = m_Server.GetClock();
    EXPECT_EQ(clock.m_Time, 385);
    const auto play = [&] {
        m_Calls.clear();
        m_FrameTimes.clear();
        for (const auto step : {13ms, 1000ms, 21ms, 500ms})
            Step(step);
        return std::pair(m_Calls, m_FrameTimes);
    };
    const auto first = play();
    EXPECT_EQ(m_Server.m_Time, 385 + 1534);

    m_Server.SetClock(clock);
    EXPECT_EQ(m_Server.m_Time, 385);
    EXPECT_EQ(m_Server.GetClock(), clock);
    EXPECT_EQ(play(), first) << "the same calls at the same times, in the same order and with the same frame times";
}

TEST_F(TimerServer, AClockThatNoServerCouldReachIsRefusedAndChangesNothing)
{
    Step(250ms);
    const cTimerServer::cClock good = m_Server.GetClock();
    using tDamage = void (*)(cTimerServer::cClock&);
    const std::pair<const char*, tDamage> cases[] = {
        {"before 0", [](cTimerServer::cClock& c) { c.m_Time = -1; }},
        {"a channel missing", [](cTimerServer::cClock& c) { c.m_Channels.pop_back(); }},
        {"a channel twice", [](cTimerServer::cClock& c) { c.m_Channels[1].m_Channel = c.m_Channels[0].m_Channel; }},
        {"no such channel", [](cTimerServer::cClock& c) { c.m_Channels[0].m_Channel = TIMER_CHANNEL_COUNT; }},
        {"out of order", [](cTimerServer::cClock& c) { std::swap(c.m_Channels.front(), c.m_Channels.back()); }},
        {"due beyond its period", [](cTimerServer::cClock& c) { c.m_Channels[0].m_Due += 1'000'000; }},
        {"due long ago", [](cTimerServer::cClock& c) { c.m_Channels[0].m_Due = INT32_MIN; }},
        {"due before the previous due",
         [](cTimerServer::cClock& c) { c.m_Channels[0].m_PreviousDue = c.m_Channels[0].m_Due + 1; }},
    };
    for (const auto& [name, damage] : cases)
    {
        cTimerServer::cClock bad = good;
        damage(bad);
        EXPECT_THROW(m_Server.SetClock(bad), cException) << name;
        EXPECT_EQ(m_Server.GetClock(), good) << name;
    }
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

TEST_F(TimerServer, EachCallbackIsCountedAndTimedInTheSampleOfItsClass)
{
    // Each callback spends a time of its own on the clock, so that a sample's sum tells which of them it timed.
    const auto spending = [this](std::chrono::milliseconds time) {
        return [this, time](int) {
            m_Clock.Advance(time);
            return TIMER_KEEP;
        };
    };
    cJob first(spending(1ms)), second(spending(2ms)), last(spending(4ms));
    cOtherJob between(spending(8ms));
    for (cJob* job : std::initializer_list<cJob*>{&first, &second, &between, &last})
        m_Server.Add(job->Callback(), CHANNEL_GAME_1HZ);
    cProfileSample& jobs = TimerSample(typeid(cJob));
    cProfileSample& others = TimerSample(typeid(cOtherJob));
    const auto figures = [](const cProfileSample& sample) { return std::pair(sample.m_Calls, sample.m_Total); };
    const auto [jobCalls, jobTime] = figures(jobs);
    const auto [otherCalls, otherTime] = figures(others);

    Step(0ms);
    EXPECT_EQ(figures(jobs), std::pair(jobCalls + 3, jobTime + int64_t{7'000'000}));
    EXPECT_EQ(figures(others), std::pair(otherCalls + 1, otherTime + int64_t{8'000'000}));
    EXPECT_FALSE(jobs.m_Running || others.m_Running);

    // A sample that is timed outside the walk is left to that: its callbacks are neither timed nor counted again.
    {
        const cProfileScope outside(jobs);
        Step(1s);
        EXPECT_EQ(jobs.m_Calls, jobCalls + 4);
        EXPECT_TRUE(jobs.m_Running);
    }
    EXPECT_EQ(figures(jobs), std::pair(jobCalls + 4, jobTime + int64_t{1'022'000'000}));
    EXPECT_EQ(figures(others), std::pair(otherCalls + 2, otherTime + int64_t{16'000'000}));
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

namespace
{
/// The schedule as the plainest list: the first timer runs when it is due and goes back behind every timer that is
/// due at the same time or earlier.
class cListSchedule
{
public:
    cListSchedule()
    {
        for (int channel = TIMER_CHANNEL_COUNT - 1; channel >= 0; --channel)
            m_Timers.push_back({channel, 0, TimerChannels[channel].m_Period,
                                (TimerChannels[channel].m_Flags & TIMER_FLAG_ELAPSED) != 0});
    }

    void AddTimed(int id, int due, int period) { Insert({id, due, period, false}); }

    void RunTo(int targetTime, std::vector<std::pair<int, int>>& calls)
    {
        while (m_Timers.front().m_Due <= targetTime)
        {
            cTimer timer = m_Timers.front();
            m_Timers.erase(m_Timers.begin());
            calls.emplace_back(timer.m_Due, timer.m_ID);
            timer.m_Due = (timer.m_Elapsed ? targetTime : timer.m_Due) + timer.m_Period;
            Insert(timer);
        }
    }

private:
    struct cTimer
    {
        int m_ID, m_Due, m_Period;
        bool m_Elapsed;
    };

    void Insert(const cTimer& timer)
    {
        m_Timers.insert(std::ranges::find_if(m_Timers, [&](const cTimer& other) { return other.m_Due > timer.m_Due; }),
                        timer);
    }

    std::vector<cTimer> m_Timers;
};
} // namespace

TEST_F(TimerServer, EveryChannelAndTimedCallbackRunsWhenAPlainListSaysItIsDue)
{
    cListSchedule expected;
    std::vector<std::pair<int, int>> expectedCalls;
    for (int channel = 0; channel < TIMER_CHANNEL_COUNT; ++channel)
        m_Server.Add(m_Recorder.Callback(), channel);
    // Periods that meet the channels' own, so that ties between the two kinds are decided too.
    m_Server.Add(m_Recorder.Callback(), TIMER_NEW_ID, TIMER_KIND_GAME, 0.1f);
    expected.AddTimed(60, 100, 100);

    int time = 0;
    int round = 0;
    for (const auto step : {0ms, 7ms, 13ms, 0ms, 500ms, 2000ms, 1ms, 33ms, 250ms, 999ms, 1000ms, 3ms})
    {
        Step(step);
        time += static_cast<int>(step.count());
        expected.RunTo(time, expectedCalls);
        if (++round == 4)
        {
            m_Server.Add(m_Recorder.Callback(), 70, TIMER_KIND_GAME, 0.02f);
            expected.AddTimed(70, time + 20, 20);
        }
    }
    EXPECT_EQ(m_Calls, expectedCalls);
}

namespace
{
constexpr std::array<int, 3> WALKED_CHANNELS{CHANNEL_SKIP_1HZ, CHANNEL_GAME_1HZ_B, CHANNEL_GAME_1HZ};
constexpr int JOB_COUNT = 5;

/// One of a few changes to a server's lists, drawn from a seed, and applied alike to the server and to a model.
struct cChange
{
    enum eKind
    {
        NONE,
        APPEND,
        PUT_FIRST,
        REMOVE_CALLBACK,
        REMOVE_TARGET,
        REMOVE_ALL,
        KIND_COUNT
    };

    static cChange Draw(uint32_t seed)
    {
        seed = seed * 2654435761u + 0x9E3779B9u;
        seed ^= seed >> 15;
        const auto pick = [&](int count) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>(seed >> 16) % count;
        };
        return {static_cast<eKind>(pick(KIND_COUNT)), pick(JOB_COUNT), pick(2),
                WALKED_CHANNELS[static_cast<size_t>(pick(3))], pick(4)};
    }

    eKind m_Kind;
    int m_Job, m_Method, m_Channel;
    int m_Result; ///< For a change made by a callback: 0 and 1 keep it, 2 removes it, 3 removes all of its target's.
};

/// The entry lists as plain linked lists, walked as the server walks its own.
class cListModel
{
public:
    struct cEntry
    {
        int m_Job, m_Method;
        bool m_Removed = false;
    };

    void Apply(const cChange& change)
    {
        std::list<cEntry>& entries = m_Lists[change.m_Channel];
        const auto matches = [&](const cEntry& entry, int channel) {
            switch (change.m_Kind)
            {
            case cChange::REMOVE_CALLBACK:
                return channel == change.m_Channel && entry.m_Job == change.m_Job && entry.m_Method == change.m_Method;
            case cChange::REMOVE_TARGET:
                return channel == change.m_Channel && entry.m_Job == change.m_Job;
            case cChange::REMOVE_ALL:
                return entry.m_Job == change.m_Job;
            default:
                return false;
            }
        };
        if (change.m_Kind == cChange::APPEND)
            entries.push_back({change.m_Job, change.m_Method});
        else if (change.m_Kind == cChange::PUT_FIRST)
            entries.push_front({change.m_Job, change.m_Method});
        for (auto& [channel, list] : m_Lists)
            for (cEntry& entry : list)
                entry.m_Removed = entry.m_Removed || matches(entry, channel);
    }

    /// Calls `call` for each live entry of the channel in turn; it returns the change that the call makes.
    void Walk(int channel, const std::function<cChange(const cEntry&)>& call)
    {
        for (cEntry& entry : m_Lists[channel])
        {
            if (entry.m_Removed)
                continue;
            const cChange change = call(entry);
            Apply(change);
            if (change.m_Result == 2)
                entry.m_Removed = true;
            else if (change.m_Result == 3)
                Apply({cChange::REMOVE_ALL, entry.m_Job, entry.m_Method, channel});
        }
    }

    std::vector<int> Order(int channel)
    {
        std::vector<int> jobs;
        for (const cEntry& entry : m_Lists[channel])
            if (!entry.m_Removed)
                jobs.push_back(entry.m_Job);
        return jobs;
    }

    bool IsRegistered(int job, int method)
    {
        for (auto& [channel, list] : m_Lists)
            for (const cEntry& entry : list)
                if (!entry.m_Removed && entry.m_Job == job && entry.m_Method == method)
                    return true;
        return false;
    }

    /// As the server's SetChannelOrder with the channel's order turned round.
    void Reverse(int channel)
    {
        std::list<cEntry> live;
        std::ranges::copy_if(m_Lists[channel], std::back_inserter(live), [](const cEntry& e) { return !e.m_Removed; });
        std::vector<int> order = Order(channel);
        std::ranges::reverse(order);
        std::list<cEntry> reordered;
        for (const int job : order)
        {
            const auto next = std::ranges::find(live, job, &cEntry::m_Job);
            reordered.splice(reordered.end(), live, next);
        }
        m_Lists[channel] = std::move(reordered);
    }

    std::map<int, std::list<cEntry>> m_Lists;
};

struct cTwoMethodJob : cRoot
{
    uint32_t First(int channel) { return m_Call(m_Index, 0, channel); }
    uint32_t Second(int channel) { return m_Call(m_Index, 1, channel); }

    cTimerCallback Callback(int method)
    {
        return method == 0 ? cTimerCallback(MakeCallback<&cTwoMethodJob::First>(this))
                           : cTimerCallback(MakeCallback<&cTwoMethodJob::Second>(this));
    }

    int m_Index = 0;
    std::function<uint32_t(int, int, int)> m_Call;
};
} // namespace

TEST_F(TimerServer, ListsChangedDuringAndBetweenWalksMatchPlainLinkedLists)
{
    std::array<cTwoMethodJob, JOB_COUNT> jobs;
    cListModel model;
    uint32_t draws = 0;
    std::vector<std::tuple<int, int, int>> calls;

    const auto apply = [&](const cChange& change) {
        cTwoMethodJob& job = jobs[static_cast<size_t>(change.m_Job)];
        switch (change.m_Kind)
        {
        case cChange::APPEND:
            m_Server.Add(job.Callback(change.m_Method), change.m_Channel);
            break;
        case cChange::PUT_FIRST:
            m_Server.Add(job.Callback(change.m_Method), change.m_Channel, TIMER_FLAG_INSERT_FIRST);
            break;
        case cChange::REMOVE_CALLBACK:
            m_Server.Remove(job.Callback(change.m_Method), change.m_Channel);
            break;
        case cChange::REMOVE_TARGET:
            m_Server.Remove(&job, change.m_Channel);
            break;
        case cChange::REMOVE_ALL:
            m_Server.RemoveAll(&job);
            break;
        default:
            break;
        }
    };
    for (int index = 0; index < JOB_COUNT; ++index)
    {
        jobs[static_cast<size_t>(index)].m_Index = index;
        // Every call draws the change that it makes, so that the server and the model make the same ones as long as
        // their calls come in the same order.
        jobs[static_cast<size_t>(index)].m_Call = [&](int job, int method, int channel) {
            calls.emplace_back(channel, job, method);
            const cChange change = cChange::Draw(draws++);
            apply(change);
            return std::array{TIMER_KEEP, TIMER_KEEP, TIMER_REMOVE, TIMER_REMOVE_ALL}[change.m_Result];
        };
    }

    for (int round = 0; round < 300; ++round)
    {
        for (int k = 0; k < 4; ++k)
        {
            cChange change = cChange::Draw(draws++);
            change.m_Kind = round % 3 == 0 && k == 0 ? cChange::APPEND : change.m_Kind;
            apply(change);
            model.Apply(change);
        }
        if (round % 7 == 3)
        {
            const int channel = WALKED_CHANNELS[static_cast<size_t>(round % 3)];
            std::vector<const cRoot*> order = m_Server.GetChannelOrder(channel);
            std::ranges::reverse(order);
            m_Server.SetChannelOrder(channel, order);
            model.Reverse(channel);
        }
        if (round % 11 == 5)
            m_Server.PurgeRemoved();

        // The server draws during its walk first; the model replays the same draws.
        const uint32_t drawsBefore = draws;
        calls.clear();
        Step(round == 0 ? 0ms : 1s);
        std::vector<std::tuple<int, int, int>> expected;
        draws = drawsBefore;
        for (const int channel : WALKED_CHANNELS)
            model.Walk(channel, [&](const cListModel::cEntry& entry) {
                expected.emplace_back(channel, entry.m_Job, entry.m_Method);
                return cChange::Draw(draws++);
            });
        ASSERT_EQ(calls, expected) << "round " << round;

        for (const int channel : WALKED_CHANNELS)
        {
            std::vector<int> order;
            for (const cRoot* target : m_Server.GetChannelOrder(channel))
                order.push_back(static_cast<const cTwoMethodJob*>(target)->m_Index);
            ASSERT_EQ(order, model.Order(channel)) << "round " << round << ", channel " << channel;
        }
        for (int job = 0; job < JOB_COUNT; ++job)
            for (const int method : {0, 1})
                ASSERT_EQ(m_Server.IsRegistered(jobs[static_cast<size_t>(job)].Callback(method)),
                          model.IsRegistered(job, method));
    }
}
