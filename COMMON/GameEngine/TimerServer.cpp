#include "COMMON/GameEngine/TimerServer.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/GameEngine/Time.h"
#include "COMMON/System/LogFile.h"
#include "COMMON/System/ProfileScope.h"

#include <algorithm>
#include <atomic>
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
        m_Timers.emplace(0, cTimer{channel, TimerChannels[channel].m_Flags, TimerChannels[channel].m_Period});
}

int cTimerServer::Add(cTimerCallback callback, int id, uint32_t flags, float periodSeconds)
{
    if (!IsChannel(id))
        return AddTimed(callback, id, flags & ~TIMER_FLAG_INSERT_FIRST, periodSeconds);
    if (id < 0)
        throw cException(CStringFormat("There is no timer channel %d", id));

    std::list<cEntry>& entries = m_Channels[id];
    const auto where = flags & TIMER_FLAG_INSERT_FIRST ? entries.begin() : entries.end();
    if (m_SpareEntries.empty())
        entries.insert(where, {callback, id});
    else
        entries.splice(where, m_SpareEntries, m_SpareEntries.begin());
    cEntry& entry = *std::prev(where);
    entry = {callback, id};
    Track(entry);
    return id;
}

int cTimerServer::AddTimed(const cTimerCallback& callback, int id, uint32_t flags, float periodSeconds)
{
    if (id == TIMER_NEW_ID)
        id = ++m_NextID;

    const int period =
        std::clamp(FloatToInt(static_cast<float>(periodSeconds * 1000.0)), SHORTEST_PERIOD, LONGEST_PERIOD);
    const int due = m_Time + (flags & TIMER_FLAG_RANDOM_START ? NextRandomStart(m_RandomStartState) % period : period);

    const auto timer = m_Timers.emplace(due, cTimer{id, flags, period, due, due});
    timer->second.m_Entry = std::make_unique<cEntry>(cEntry{callback, id});
    Track(*timer->second.m_Entry);
    return id;
}

void cTimerServer::Track(cEntry& entry)
{
    const cRoot* target = entry.m_Callback.GetTarget();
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
    found->second.push_back(&entry);
}

void cTimerServer::Untrack(tLiveEntries::iterator target)
{
    // The node keeps its vector's room for the next target.
    tLiveEntries::node_type node = m_LiveEntries.extract(target);
    node.mapped().clear();
    m_SpareTargets.push_back(std::move(node));
}

auto cTimerServer::Free(std::list<cEntry>& entries, std::list<cEntry>::iterator entry) -> std::list<cEntry>::iterator
{
    const auto next = std::next(entry);
    m_SpareEntries.splice(m_SpareEntries.end(), entries, entry);
    return next;
}

template <class Predicate> void cTimerServer::RemoveIf(const cRoot* target, Predicate matches)
{
    const auto found = m_LiveEntries.find(target);
    if (found == m_LiveEntries.end())
        return;

    std::vector<cEntry*>& entries = found->second;
    for (cEntry* entry : entries)
        entry->m_Removed = matches(*entry);
    std::erase_if(entries, [](const cEntry* entry) { return entry->m_Removed; });
    if (entries.empty())
        Untrack(found);
}

void cTimerServer::Remove(const cTimerCallback& callback, int id)
{
    RemoveIf(callback.GetTarget(),
             [&](const cEntry& entry) { return entry.m_ID == id && entry.m_Callback == callback; });
}

void cTimerServer::Remove(const cRoot* target, int id)
{
    RemoveIf(target, [id](const cEntry& entry) { return entry.m_ID == id; });
}

void cTimerServer::RemoveAll(const cRoot* target)
{
    RemoveIf(target, [](const cEntry&) { return true; });
}

bool cTimerServer::IsRegistered(const cTimerCallback& callback) const
{
    const auto found = m_LiveEntries.find(callback.GetTarget());
    return found != m_LiveEntries.end() &&
           std::ranges::any_of(found->second, [&](const cEntry* entry) { return entry->m_Callback == callback; });
}

void cTimerServer::PurgeRemoved()
{
    if (m_IsRefreshing)
        return;
    for (std::list<cEntry>& entries : m_Channels)
        for (auto entry = entries.begin(); entry != entries.end();)
            entry = entry->m_Removed ? Free(entries, entry) : std::next(entry);
    std::erase_if(m_Timers, [](const auto& scheduled) { return scheduled.second.IsRemoved(); });
}

std::vector<const cRoot*> cTimerServer::GetChannelOrder(int channel) const
{
    std::vector<const cRoot*> order;
    if (channel < 0 || channel >= TIMER_CHANNEL_COUNT)
        return order;
    for (const cEntry& entry : m_Channels[static_cast<size_t>(channel)])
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

    std::list<cEntry>& entries = m_Channels[static_cast<size_t>(channel)];
    std::vector<std::list<cEntry>::iterator> walk;
    std::vector<std::pair<size_t, std::list<cEntry>::iterator>> placed;
    std::vector<bool> isPlaced;
    for (auto entry = entries.begin(); entry != entries.end(); ++entry)
    {
        walk.push_back(entry);
        bool found = false;
        if (!entry->m_Removed)
        {
            const cRoot* target = entry->m_Callback.GetTarget();
            if (auto own = places.find(target); own != places.end())
            {
                size_t& count = seen[target];
                if (count < own->second.size())
                {
                    placed.emplace_back(own->second[count], entry);
                    found = true;
                }
                ++count;
            }
        }
        isPlaced.push_back(found);
    }
    std::ranges::sort(placed, {}, &std::pair<size_t, std::list<cEntry>::iterator>::first);

    // Splicing moves the entries themselves, so the pointers that the lookups hold stay valid.
    std::list<cEntry> reordered;
    size_t next = 0;
    for (size_t k = 0; k < walk.size(); ++k)
        reordered.splice(reordered.end(), entries, isPlaced[k] ? placed[next++].second : walk[k]);
    entries.swap(reordered);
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

cTimerServer::cTimer* cTimerServer::NextDueTimer()
{
    while (m_Timers.begin()->second.IsRemoved())
        m_Timers.erase(m_Timers.begin());
    cTimer& first = m_Timers.begin()->second;
    return first.m_Due <= m_TargetTime ? &first : nullptr;
}

void cTimerServer::RunChannel(const cTimer& timer)
{
    std::list<cEntry>& entries = m_Channels[timer.m_ID];
    for (auto entry = entries.begin(); entry != entries.end();)
    {
        if (entry->m_Removed)
        {
            entry = Free(entries, entry);
            continue;
        }
        ApplyResult(*entry, Call(*entry, timer, 1 / TimerChannels[timer.m_ID].m_Rate));
        ++entry;
    }
}

/// False if the result has removed the timer.
bool cTimerServer::RunTimed(const cTimer& timer)
{
    const uint32_t result = Call(*timer.m_Entry, timer, static_cast<float>(timer.m_Period) / 1000);
    return ApplyResult(*timer.m_Entry, result == TIMER_KEEP ? timer.m_Flags : result);
}

uint32_t cTimerServer::Call(cEntry& entry, const cTimer& timer, float frameTime)
{
    if (!entry.m_Sample)
        entry.m_Sample = &FindSample(entry);
    const cProfileScope profile(*entry.m_Sample);

    if (entry.m_SkipCount > 0)
    {
        --entry.m_SkipCount;
        return TIMER_KEEP;
    }

    m_FrameTime = frameTime;
    if (m_Speed > 0 && timer.m_Flags & TIMER_FLAG_SPEED_SKIP)
    {
        m_FrameTime *= static_cast<float>(m_Speed);
        entry.m_SkipCount = m_Speed - 1;
    }
    if (timer.m_Flags & TIMER_FLAG_ELAPSED)
        m_FrameTime = static_cast<float>(timer.m_Due - timer.m_PreviousDue) * SECONDS_PER_MILLISECOND;
    return entry.m_Callback(timer.m_ID);
}

cProfileSample& cTimerServer::FindSample(const cEntry& entry)
{
    const cRoot& target = *entry.m_Callback.GetTarget();
    if (!IsChannel(entry.m_ID))
        return RegisterSample(ToString(reinterpret_cast<uintptr_t>(&target)), "NotSpecialTimer");

    cProfileSample*& sample = m_ClassSamples[typeid(target)];
    if (!sample)
        sample = &RegisterSample(NameOfClass(typeid(target)), "Timers");
    return *sample;
}

/// True if the result keeps the callback.
bool cTimerServer::ApplyResult(const cEntry& entry, uint32_t result)
{
    if (!(result & REMOVING_RESULTS))
        return true;

    cRoot* target = entry.m_Callback.GetTarget();
    if (result & TIMER_DESTROY_TARGET && std::ranges::find(m_DoomedTargets, target) == m_DoomedTargets.end())
        m_DoomedTargets.push_back(target);
    RemoveIf(target, [&](const cEntry& other) { return result & TIMER_REMOVE_ALL || &other == &entry; });
    return false;
}

void cTimerServer::Reschedule(cTimer& timer)
{
    timer.m_PreviousDue = timer.m_Due;
    timer.m_Due = (timer.m_Flags & TIMER_FLAG_ELAPSED ? m_TargetTime : timer.m_Due) + timer.m_Period;

    // It is the first, unless a callback has reset the server.
    auto node = m_Timers.extract(std::ranges::find_if(m_Timers, [&](auto& other) { return &other.second == &timer; }));
    node.key() = node.mapped().m_Due;
    m_Timers.insert(std::move(node));
}

void cTimerServer::DestroyDoomedTargets()
{
    for (cRoot* target : std::exchange(m_DoomedTargets, {}))
        target->DeleteSelf();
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

    std::vector<decltype(m_Timers)::node_type> nodes;
    while (!m_Timers.empty())
        nodes.push_back(m_Timers.extract(m_Timers.begin()));
    std::ranges::stable_sort(nodes, {}, [](const auto& node) { return node.mapped().m_ID; });

    for (auto& node : nodes)
    {
        cTimer& timer = node.mapped();
        node.key() = timer.m_Due = timer.m_PreviousDue = 0;
        if (timer.m_Entry)
            timer.m_Entry->m_SkipCount = 0;
        m_Timers.insert(std::move(node));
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
