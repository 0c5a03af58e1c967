#include "COMMON/GameEngine/TimerServer.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/GameEngine/Time.h"
#include "COMMON/System/LogFile.h"
#include "COMMON/System/ProfileScope.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdlib>
#include <cxxabi.h>

namespace
{
constexpr uint32_t REMOVING_RESULTS = TIMER_REMOVE | TIMER_DESTROY_TARGET | TIMER_REMOVE_ALL;
constexpr float SECONDS_PER_MILLISECOND = 0.001f;

// A period of 0 would be due again at once, for ever, and so would one that makes the due time wrap.
constexpr int SHORTEST_PERIOD = 1;
constexpr int LONGEST_PERIOD = 1 << 30;

bool IsChannel(int id)
{
    return id < TIMER_CHANNEL_COUNT;
}

uint32_t ReadClock()
{
    return static_cast<uint32_t>(cTime::Get().GetMilliseconds());
}

/// A generator of the server's own, so that peers agree and no random channel is disturbed.
int NextRandomStart(uint32_t& state)
{
    state = state * 214013 + 2531011;
    return static_cast<int>(state >> 16 & 0x7FFF);
}

CString NameOfClass(const std::type_info& type)
{
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? name.get() : type.name();
}

/// Times one callback as a cProfileScope does, with the sample's steps in line, since every callback is timed.
class cCallTiming
{
public:
    explicit cCallTiming(cProfileSample& sample) : m_Sample(sample.m_Running ? nullptr : &sample)
    {
        if (m_Sample)
            m_Sample->Begin();
    }

    ~cCallTiming()
    {
        if (m_Sample)
            m_Sample->End();
    }

    cCallTiming(const cCallTiming&) = delete;
    cCallTiming& operator=(const cCallTiming&) = delete;

private:
    cProfileSample* m_Sample;
};

/// Times the callbacks of one channel's walk. Callbacks with one sample that follow each other, as those of the
/// objects of one class mostly do, are timed as one stretch, with a call counted for each; only the walk's own few
/// steps between them fall into it. A sample that something outside the walk is timing is neither timed nor counted.
class cWalkTiming
{
public:
    cWalkTiming() = default;
    ~cWalkTiming() { Close(); }

    cWalkTiming(const cWalkTiming&) = delete;
    cWalkTiming& operator=(const cWalkTiming&) = delete;

    /// Before a callback whose sample may not be registered yet: true if it is the one of the stretch being timed,
    /// which then counts the call. Null, for no sample, never matches.
    bool GoesOn(cProfileSample* sample)
    {
        if (sample != m_Matched)
            return false;
        // Only what begins a sample ends it, so the stretch is still timed.
        assert(sample->m_Running);
        sample->m_Calls += 1;
        return true;
    }

    /// Before a callback with this sample, which is not the one of the stretch being timed.
    void Enter(cProfileSample& sample)
    {
        Close();
        if (sample.m_Running)
            return;
        sample.Begin();
        m_Open = &sample;
        m_Matched = &sample;
    }

    /// Ends the stretch that is being timed, if any.
    void Close()
    {
        if (m_Open)
            m_Open->End();
        m_Open = nullptr;
        m_Matched = &NO_STRETCH;
    }

private:
    /// An address that no sample has, so that one comparison tells the stretch's sample from any other and from null.
    static constinit inline const char NO_STRETCH = 0;

    cProfileSample* m_Open = nullptr;
    const void* m_Matched = &NO_STRETCH; ///< m_Open while there is a stretch.
};

/// The seconds that a callback which runs stands for, from its channel's or timer's own; at higher speeds it sets the
/// number of runs that the callback then skips.
float FrameTimeOfRun(float nominal, uint32_t flags, int speed, int due, int previousDue, int& skipCount)
{
    float frameTime = nominal;
    // At speed 1 the frame time stays as it is, and no run is skipped: the count is 0 here already.
    if (flags & TIMER_FLAG_SPEED_SKIP && speed > 1)
    {
        frameTime *= static_cast<float>(speed);
        skipCount = speed - 1;
    }
    if (flags & TIMER_FLAG_ELAPSED)
        frameTime = static_cast<float>(due - previousDue) * SECONDS_PER_MILLISECOND;
    return frameTime;
}

void DestroyTargets(const std::vector<cRoot*>& targets)
{
    for (cRoot* target : targets)
        target->DeleteSelf();
}

cProfileSample& RegisterSample(std::string_view name, std::string_view group)
{
    cProfiler& profiler = cProfiler::Get();
    return profiler.GetSample(profiler.RegisterSample(name, group));
}

struct cProgramTimerServers : tSingleton<cProgramTimerServers>
{
    cProgramTimerServers() { cLogFile::SetGameTimeSource(ReadGameTime); }
    ~cProgramTimerServers() { cLogFile::SetGameTimeSource(nullptr); }

    static int ReadGameTime() { return std::atomic_ref(Get().m_Game.m_Time).load(std::memory_order_relaxed); }

    cTimerServer m_Anim{TIMER_KIND_ANIM};
    cTimerServer m_Game{TIMER_KIND_GAME};
    cTimerServer m_MP{TIMER_KIND_MP};
};
} // namespace

cTimerServer& AnimTimerServer()
{
    return cProgramTimerServers::Get().m_Anim;
}

cTimerServer& GameTimerServer()
{
    return cProgramTimerServers::Get().m_Game;
}

cTimerServer& MPTimerServer()
{
    return cProgramTimerServers::Get().m_MP;
}

cTimerServer::cTimerServer(uint32_t kind) : m_Kind(kind), m_LastClock(ReadClock())
{
    for (int channel = TIMER_CHANNEL_COUNT - 1; channel >= 0; --channel)
    {
        cTimer& timer = m_ChannelTimers[static_cast<size_t>(channel)];
        timer = {channel, TimerChannels[channel].m_Flags, TimerChannels[channel].m_Period};
        Schedule(timer);
    }
}

bool cTimerServer::cTimer::IsRemoved() const
{
    return !IsChannel(m_ID) && m_Entry.m_Removed;
}

int cTimerServer::Add(cTimerCallback callback, int id, uint32_t flags, float periodSeconds)
{
    if (!IsChannel(id))
        return AddTimed(callback, id, flags & ~TIMER_FLAG_INSERT_FIRST, periodSeconds);
    if (id < 0)
        throw cException(CStringFormat("There is no timer channel %d", id));

    cChannel& channel = m_Channels[static_cast<size_t>(id)];
    const bool isWalked = &channel == m_WalkedChannel;
    // A channel that no walk reaches for a while must not gather what was removed from it without bound.
    if (!isWalked && channel.m_RemovedCount > channel.m_Entries.size() / 2)
        DropRemoved(channel);

    cEntry entry{callback};
    if (flags & TIMER_FLAG_INSERT_FIRST)
    {
        entry.m_Serial = channel.m_FirstSerial--;
        channel.m_Entries.insert(channel.m_Entries.begin(), entry);
        if (isWalked)
            ++m_WalkPlace;
    }
    else
    {
        entry.m_Serial = ++channel.m_LastSerial;
        channel.m_Entries.push_back(entry);
    }
    Track(callback.GetTarget(), {id, callback.GetMethod(), entry.m_Serial});
    return id;
}

int cTimerServer::AddTimed(const cTimerCallback& callback, int id, uint32_t flags, float periodSeconds)
{
    if (id == TIMER_NEW_ID)
        id = ++m_NextID;

    const int period =
        std::clamp(FloatToInt(static_cast<float>(periodSeconds * 1000.0)), SHORTEST_PERIOD, LONGEST_PERIOD);
    const int due = m_Time + (flags & TIMER_FLAG_RANDOM_START ? NextRandomStart(m_RandomStartState) % period : period);

    cTimer& timer = *m_TimedTimers.emplace_back(std::make_unique<cTimer>(cTimer{id, flags, period, due, due}));
    timer.m_Entry = {callback};
    timer.m_Entry.m_Serial = ++m_LastTimedSerial;
    Schedule(timer);
    Track(callback.GetTarget(), {id, callback.GetMethod(), timer.m_Entry.m_Serial, &timer});
    return id;
}

void cTimerServer::Track(const cRoot* target, const cRegistration& registration)
{
    auto found = m_LiveEntries.find(target);
    if (found == m_LiveEntries.end() && !m_SpareTargets.empty())
    {
        tLiveEntries::node_type node = std::move(m_SpareTargets.back());
        m_SpareTargets.pop_back();
        node.key() = target;
        found = m_LiveEntries.insert(std::move(node)).position;
    }
    else if (found == m_LiveEntries.end())
        found = m_LiveEntries.try_emplace(target).first;
    found->second.push_back(registration);
}

void cTimerServer::Untrack(tLiveEntries::iterator target)
{
    // The node keeps its vector's room for the next target.
    tLiveEntries::node_type node = m_LiveEntries.extract(target);
    node.mapped().clear();
    m_SpareTargets.push_back(std::move(node));
}

template <class Predicate> void cTimerServer::RemoveIf(const cRoot* target, Predicate matches)
{
    const auto found = m_LiveEntries.find(target);
    if (found == m_LiveEntries.end())
        return;

    std::vector<cRegistration>& registrations = found->second;
    size_t kept = 0;
    for (const cRegistration& registration : registrations)
    {
        if (matches(registration))
            MarkRemoved(registration);
        else
            registrations[kept++] = registration;
    }
    registrations.resize(kept);
    if (registrations.empty())
        Untrack(found);
}

void cTimerServer::MarkRemoved(const cRegistration& registration)
{
    if (registration.m_Timed)
    {
        registration.m_Timed->m_Entry.m_Removed = true;
        return;
    }
    cChannel& channel = m_Channels[static_cast<size_t>(registration.m_ID)];
    FindEntry(channel, registration.m_Serial).m_Removed = true;
    ++channel.m_RemovedCount;
}

auto cTimerServer::FindEntry(cChannel& channel, int64_t serial) -> cEntry&
{
    std::vector<cEntry>& entries = channel.m_Entries;
    const auto found = std::ranges::lower_bound(entries, serial, {}, &cEntry::m_Serial);
    // The checked build looks at every entry as well.
    assert(found == std::ranges::find(entries, serial, &cEntry::m_Serial));
    assert(found != entries.end() && !found->m_Removed);
    return *found;
}

void cTimerServer::DropRemoved(cChannel& channel)
{
    if (channel.m_RemovedCount == 0)
        return;
    std::erase_if(channel.m_Entries, [](const cEntry& entry) { return entry.m_Removed; });
    channel.m_RemovedCount = 0;
}

void cTimerServer::Remove(const cTimerCallback& callback, int id)
{
    RemoveIf(callback.GetTarget(), [&](const cRegistration& registration) {
        return registration.m_ID == id && registration.m_Method == callback.GetMethod();
    });
}

void cTimerServer::Remove(const cRoot* target, int id)
{
    RemoveIf(target, [id](const cRegistration& registration) { return registration.m_ID == id; });
}

void cTimerServer::RemoveAll(const cRoot* target)
{
    RemoveIf(target, [](const cRegistration&) { return true; });
}

bool cTimerServer::IsRegistered(const cTimerCallback& callback) const
{
    const auto found = m_LiveEntries.find(callback.GetTarget());
    return found != m_LiveEntries.end() && std::ranges::any_of(found->second, [&](const cRegistration& registration) {
               return registration.m_Method == callback.GetMethod();
           });
}

void cTimerServer::PurgeRemoved()
{
    if (m_IsRefreshing)
        return;
    for (cChannel& channel : m_Channels)
        DropRemoved(channel);
    std::erase_if(m_Schedule, [](const cScheduled& scheduled) { return scheduled.m_Timer->IsRemoved(); });
    std::erase_if(m_TimedTimers, [](const std::unique_ptr<cTimer>& timer) { return timer->IsRemoved(); });
}

std::vector<const cRoot*> cTimerServer::GetChannelOrder(int channel) const
{
    std::vector<const cRoot*> order;
    if (channel < 0 || channel >= TIMER_CHANNEL_COUNT)
        return order;
    for (const cEntry& entry : m_Channels[static_cast<size_t>(channel)].m_Entries)
        if (!entry.m_Removed)
            order.push_back(entry.m_Callback.GetTarget());
    return order;
}

void cTimerServer::SetChannelOrder(int channel, std::span<const cRoot* const> order)
{
    if (m_IsRefreshing || channel < 0 || channel >= TIMER_CHANNEL_COUNT)
        return;
    // For lookups only: the new order comes from the places in `order`.
    std::unordered_map<const cRoot*, std::vector<size_t>> places;
    for (size_t place = 0; place < order.size(); ++place)
        places[order[place]].push_back(place);
    std::unordered_map<const cRoot*, size_t> seen;

    cChannel& walked = m_Channels[static_cast<size_t>(channel)];
    DropRemoved(walked);
    std::vector<cEntry>& entries = walked.m_Entries;
    std::vector<std::pair<size_t, size_t>> placed; // place in `order`, index in `entries`
    std::vector<bool> isPlaced;
    for (size_t k = 0; k < entries.size(); ++k)
    {
        bool found = false;
        const cRoot* target = entries[k].m_Callback.GetTarget();
        if (auto own = places.find(target); own != places.end())
        {
            size_t& count = seen[target];
            if (count < own->second.size())
            {
                placed.emplace_back(own->second[count], k);
                found = true;
            }
            ++count;
        }
        isPlaced.push_back(found);
    }
    std::ranges::sort(placed, {}, &std::pair<size_t, size_t>::first);

    std::vector<cEntry> reordered;
    reordered.reserve(entries.size());
    size_t next = 0;
    for (size_t k = 0; k < entries.size(); ++k)
        reordered.push_back(entries[isPlaced[k] ? placed[next++].second : k]);

    // The entries are numbered afresh along the new order, and their targets told so.
    for (const cEntry& entry : entries)
        std::erase_if(m_LiveEntries.at(entry.m_Callback.GetTarget()),
                      [&](const cRegistration& registration) { return registration.m_ID == channel; });
    walked.m_FirstSerial = 0;
    walked.m_LastSerial = 0;
    for (cEntry& entry : reordered)
    {
        entry.m_Serial = ++walked.m_LastSerial;
        m_LiveEntries.at(entry.m_Callback.GetTarget())
            .push_back({channel, entry.m_Callback.GetMethod(), entry.m_Serial});
    }
    entries.swap(reordered);
}

auto cTimerServer::GetClock() const -> cClock
{
    cClock clock{m_Time, {}};
    for (auto scheduled = m_Schedule.rbegin(); scheduled != m_Schedule.rend(); ++scheduled)
        if (const cTimer& timer = *scheduled->m_Timer; IsChannel(timer.m_ID))
            clock.m_Channels.push_back({timer.m_ID, timer.m_Due, timer.m_PreviousDue});
    return clock;
}

void cTimerServer::CheckClock(const cClock& clock)
{
    const auto fail = [](const char* fault) { throw cException(CStringFormat("The clock %s", fault)); };
    if (clock.m_Time < 0)
        fail("stands before 0");
    if (clock.m_Channels.size() != static_cast<size_t>(TIMER_CHANNEL_COUNT))
        fail("does not hold every channel once");
    std::array<bool, TIMER_CHANNEL_COUNT> given{};
    int previous = INT32_MIN;
    for (const cClock::cChannelDue& channel : clock.m_Channels)
    {
        if (channel.m_Channel < 0 || channel.m_Channel >= TIMER_CHANNEL_COUNT || given[channel.m_Channel])
            fail("does not hold every channel once");
        given[channel.m_Channel] = true;
        // A refresh leaves every channel due within its period, or, paused in its midst, behind by one step at most;
        // further behind, the next refresh would run a channel over and over.
        const int64_t period = TimerChannels[channel.m_Channel].m_Period;
        const int64_t ahead = int64_t{channel.m_Due} - clock.m_Time;
        const int64_t elapsed = int64_t{channel.m_Due} - channel.m_PreviousDue;
        if (ahead > period || ahead < -TIMER_DEFAULT_MAX_STEP || elapsed < 0 ||
            elapsed > period + TIMER_DEFAULT_MAX_STEP)
            fail("has a channel due at a time that it cannot reach");
        if (channel.m_Due < previous)
            fail("does not list the channels in the order in which they fall due");
        previous = channel.m_Due;
    }
}

void cTimerServer::SetClock(const cClock& clock)
{
    if (m_IsRefreshing)
        return;
    CheckClock(clock);
    std::vector<cTimer*> timed;
    for (const cScheduled& scheduled : m_Schedule)
        if (!IsChannel(scheduled.m_Timer->m_ID))
            timed.push_back(scheduled.m_Timer);

    m_TargetTime = clock.m_Time;
    SetTime(clock.m_Time);
    m_Schedule.clear();
    for (auto channel = clock.m_Channels.rbegin(); channel != clock.m_Channels.rend(); ++channel)
    {
        cTimer& timer = m_ChannelTimers[static_cast<size_t>(channel->m_Channel)];
        timer.m_Due = channel->m_Due;
        timer.m_PreviousDue = channel->m_PreviousDue;
        m_Schedule.push_back({timer.m_Due, &timer});
    }
    for (cTimer* timer : timed)
        Schedule(*timer);
}

void cTimerServer::Refresh()
{
    if (m_IsRefreshing)
        return;
    AdvanceClock();
    if (m_Paused)
        return;

    /// Leaves the server fit for another refresh even if a callback throws.
    struct cRefreshScope
    {
        explicit cRefreshScope(cTimerServer& server) : m_Server(server) { m_Server.m_IsRefreshing = true; }

        ~cRefreshScope()
        {
            m_Server.m_IsRefreshing = false;
            m_Server.m_FrameTime = NO_FRAME_TIME;
            m_Server.m_WalkedChannel = nullptr;
            m_Server.m_DoomedTargets.clear();
        }

        cTimerServer& m_Server;
    };

    const cRefreshScope scope(*this);
    ++m_RefreshCount;
    RunDueTimers();
    DestroyDoomedTargets();
    SetTime(m_TargetTime);
}

void cTimerServer::AdvanceClock()
{
    const uint32_t now = ReadClock();
    m_ScaledClock += static_cast<uint32_t>(m_Speed) * (now - m_LastClock);
    m_LastClock = now;
    if (m_Paused)
        return;

    const auto step = static_cast<int>(m_ScaledClock - m_UsedClock);
    m_UsedClock = m_ScaledClock;
    m_TargetTime += std::min(std::max(step, 0), TimerMaxStep());
}

void cTimerServer::RunDueTimers()
{
    while (cTimer* timer = NextDueTimer())
    {
        SetTime(timer->m_Due);
        if (timer->m_Flags & TimerKindMask())
        {
            if (IsChannel(timer->m_ID))
                RunChannel(*timer);
            else if (!RunTimed(*timer))
                continue;
        }
        Reschedule(*timer);
        DestroyDoomedTargets();
        if (m_Paused)
            return;
    }
}

void cTimerServer::Schedule(cTimer& timer)
{
    // It runs after every timer due at the same time or earlier, which lie further on.
    const auto place =
        std::ranges::partition_point(m_Schedule, [&](const cScheduled& other) { return other.m_Due > timer.m_Due; });
    m_Schedule.insert(place, {timer.m_Due, &timer});
}

/// Takes the first timer off the schedule and frees it; it must be a timed callback's.
void cTimerServer::Unschedule()
{
    const cTimer* timer = m_Schedule.back().m_Timer;
    m_Schedule.pop_back();
    std::erase_if(m_TimedTimers, [&](const std::unique_ptr<cTimer>& owned) { return owned.get() == timer; });
}

cTimerServer::cTimer* cTimerServer::NextDueTimer()
{
    while (m_Schedule.back().m_Timer->IsRemoved())
        Unschedule();
    assert(std::ranges::is_sorted(m_Schedule, std::ranges::greater(), &cScheduled::m_Due));
    cTimer& first = *m_Schedule.back().m_Timer;
    return first.m_Due <= m_TargetTime ? &first : nullptr;
}

uint32_t cTimerServer::Call(cEntry& entry, const cTimer& timer, float frameTime)
{
    const cCallTiming timing(GetSample(entry, timer.m_ID));
    return Invoke(entry, timer, frameTime);
}

uint32_t cTimerServer::Invoke(cEntry& entry, const cTimer& timer, float frameTime)
{
    if (entry.m_SkipCount > 0)
    {
        --entry.m_SkipCount;
        return TIMER_KEEP;
    }
    m_FrameTime =
        FrameTimeOfRun(frameTime, timer.m_Flags, m_Speed, timer.m_Due, timer.m_PreviousDue, entry.m_SkipCount);
    // Called from a copy: what the callback adds may move the entry.
    const cTimerCallback callback = entry.m_Callback;
    return callback(timer.m_ID);
}

void cTimerServer::RunChannel(const cTimer& timer)
{
    cChannel& channel = m_Channels[static_cast<size_t>(timer.m_ID)];
    // Most channels have no callbacks, and most timers that run are theirs.
    if (channel.m_Entries.empty())
        return;

    // Read once: nothing changes them during the walk.
    const int id = timer.m_ID;
    const uint32_t flags = timer.m_Flags;
    const float nominal = 1 / TimerChannels[id].m_Rate;

    // The walk makes most of the calls, so the two common kinds of channel have one of their own, which knows what the
    // channel's flags say of the frame time and of skipped runs; ANY_FLAGS makes a walk that reads the flags.
    constexpr uint32_t ANY_FLAGS = ~0U;
    const auto walk = [&](auto known) {
        constexpr uint32_t KNOWN = decltype(known)::value;
        const uint32_t asked = KNOWN == ANY_FLAGS ? flags : KNOWN;
        // A callback may append to the list, which can move it, and put entries first, which moves the walk's place.
        m_WalkedChannel = &channel;
        cWalkTiming timing;
        for (m_WalkPlace = 0;; ++m_WalkPlace)
        {
            cEntry* const entry = channel.m_Entries.data() + m_WalkPlace;
            if (entry == std::to_address(channel.m_Entries.end()))
                break;
            if (entry->m_Removed)
                continue;
            if (!timing.GoesOn(entry->m_Sample))
                timing.Enter(GetSample(*entry, id));
            // Only a channel that skips runs at higher speeds gives its callbacks runs to skip.
            assert(asked & TIMER_FLAG_SPEED_SKIP || entry->m_SkipCount == 0);
            if (asked & TIMER_FLAG_SPEED_SKIP && entry->m_SkipCount > 0)
            {
                --entry->m_SkipCount;
                continue;
            }
            m_FrameTime = FrameTimeOfRun(nominal, asked, m_Speed, timer.m_Due, timer.m_PreviousDue, entry->m_SkipCount);
            // Called from a copy: what the callback adds may move the entry.
            const cTimerCallback callback = entry->m_Callback;
            const uint32_t result = callback(id);
            if (result & REMOVING_RESULTS)
                ApplyResult(channel.m_Entries[m_WalkPlace], id, result);
        }
        timing.Close();
        m_WalkedChannel = nullptr;
    };
    const uint32_t behaviour = flags & (TIMER_FLAG_SPEED_SKIP | TIMER_FLAG_ELAPSED);
    if (behaviour == 0)
        walk(std::integral_constant<uint32_t, 0>());
    else if (behaviour == TIMER_FLAG_SPEED_SKIP)
        walk(std::integral_constant<uint32_t, TIMER_FLAG_SPEED_SKIP>());
    else
        walk(std::integral_constant<uint32_t, ANY_FLAGS>());
    DropRemoved(channel);
}

/// False if the result has removed the timer.
bool cTimerServer::RunTimed(cTimer& timer)
{
    const uint32_t result = Call(timer.m_Entry, timer, static_cast<float>(timer.m_Period) / 1000);
    return ApplyResult(timer.m_Entry, timer.m_ID, result == TIMER_KEEP ? timer.m_Flags : result);
}

inline cProfileSample& cTimerServer::GetSample(cEntry& entry, int id)
{
    if (!entry.m_Sample)
        entry.m_Sample = &FindSample(entry, id);
    return *entry.m_Sample;
}

cProfileSample& cTimerServer::FindSample(const cEntry& entry, int id)
{
    const cRoot& target = *entry.m_Callback.GetTarget();
    if (!IsChannel(id))
        return RegisterSample(ToString(reinterpret_cast<uintptr_t>(&target)), "NotSpecialTimer");

    cProfileSample*& sample = m_ClassSamples[typeid(target)];
    if (!sample)
        sample = &RegisterSample(NameOfClass(typeid(target)), "Timers");
    return *sample;
}

/// True if the result keeps the callback.
bool cTimerServer::ApplyResult(const cEntry& entry, int id, uint32_t result)
{
    if (!(result & REMOVING_RESULTS))
        return true;

    cRoot* target = entry.m_Callback.GetTarget();
    const int64_t serial = entry.m_Serial;
    if (result & TIMER_DESTROY_TARGET && std::ranges::find(m_DoomedTargets, target) == m_DoomedTargets.end())
        m_DoomedTargets.push_back(target);
    RemoveIf(target, [&](const cRegistration& registration) {
        return result & TIMER_REMOVE_ALL || (registration.m_ID == id && registration.m_Serial == serial);
    });
    return false;
}

void cTimerServer::Reschedule(cTimer& timer)
{
    timer.m_PreviousDue = timer.m_Due;
    timer.m_Due = (timer.m_Flags & TIMER_FLAG_ELAPSED ? m_TargetTime : timer.m_Due) + timer.m_Period;

    // It is the first, unless a callback has reset the server.
    if (m_Schedule.back().m_Timer != &timer)
    {
        m_Schedule.erase(std::ranges::find(m_Schedule, &timer, &cScheduled::m_Timer));
        Schedule(timer);
        return;
    }
    // As Schedule places it, in the slot that it leaves at the end: the timers due no later than it move one slot on.
    const auto last = m_Schedule.end() - 1;
    const auto place = std::partition_point(m_Schedule.begin(), last,
                                            [&](const cScheduled& other) { return other.m_Due > timer.m_Due; });
    std::move_backward(place, last, m_Schedule.end());
    *place = {timer.m_Due, &timer};
}

inline void cTimerServer::DestroyDoomedTargets()
{
    // Asked after every timer; it seldom has anything to do.
    if (!m_DoomedTargets.empty())
        DestroyTargets(std::exchange(m_DoomedTargets, {}));
}

void cTimerServer::SetTime(int time)
{
    // Other threads read the game's time for their log lines.
    std::atomic_ref(m_Time).store(time, std::memory_order_relaxed);
}

void cTimerServer::Reset()
{
    m_Speed = 1;
    m_FrameTime = NO_FRAME_TIME;
    m_LastClock = ReadClock();
    m_ScaledClock = m_UsedClock = m_PauseStart = 0;
    m_TargetTime = 0;
    SetTime(0);

    // Every timer is due at once, in order of identifier, and among equal ones in the order of the schedule.
    std::ranges::reverse(m_Schedule);
    std::ranges::stable_sort(m_Schedule, {}, [](const cScheduled& scheduled) { return scheduled.m_Timer->m_ID; });
    std::ranges::reverse(m_Schedule);
    for (cScheduled& scheduled : m_Schedule)
    {
        cTimer& timer = *scheduled.m_Timer;
        timer.m_Due = timer.m_PreviousDue = 0;
        timer.m_Entry.m_SkipCount = 0;
        scheduled.m_Due = 0;
    }
}

void cTimerServer::Pause(int slot)
{
    m_PauseRequests.at(slot) = true;
    UpdatePause();
}

void cTimerServer::Resume(int slot)
{
    m_PauseRequests.at(slot) = false;
    UpdatePause();
}

void cTimerServer::ResumeAll()
{
    m_PauseRequests = {};
    UpdatePause();
}

void cTimerServer::UpdatePause()
{
    const bool wasPaused = std::exchange(m_Paused, std::ranges::any_of(m_PauseRequests, std::identity()));
    if (m_Paused && !wasPaused)
        m_PauseStart = m_ScaledClock;
    else if (wasPaused && !m_Paused)
        m_UsedClock += m_ScaledClock - m_PauseStart;
}
