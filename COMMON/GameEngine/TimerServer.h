#pragma once

#include "COMMON/Datatypes/Callback.h"
#include "COMMON/GameEngine/TimerChannels.h"
#include "COMMON/GameEngine/TimerKinds.h"
#include "COMMON/System/Root.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <typeindex>
#include <unordered_map>
#include <vector>

struct cProfileSample;

/// Is told the channel or identifier that fell due, and returns TIMER_KEEP or other result flags. A member function
/// may leave out the argument, the result or both.
using cTimerCallback = tCallback<uint32_t(int), cRoot>;

/// Asks cTimerServer::Add for a timed callback with a new identifier.
constexpr int TIMER_NEW_ID = 58;

enum eTimerPause : int
{
    TIMER_PAUSE_MENU = 0,
    TIMER_PAUSE_CAPTURE = 2,
    TIMER_PAUSE_NETWORK = 3
};

/// Runs the game's periodic jobs. A refresh turns the real time that has passed into server time and calls what fell
/// due, in an order that does not depend on how the time was cut into refreshes.
///
///     GameTimerServer().Add(MakeCallback<&cPlanet::Refresh>(this), CHANNEL_GAME_1HZ);
///
/// A target calls RemoveAll in its destructor. Callbacks may add, remove, pause and reset. For the main thread only.
class cTimerServer
{
public:
    explicit cTimerServer(uint32_t kind);

    cTimerServer(const cTimerServer&) = delete;
    cTimerServer& operator=(const cTimerServer&) = delete;

    /// With a channel, appends the callback to it; only TIMER_FLAG_INSERT_FIRST matters then. With TIMER_NEW_ID or an
    /// earlier result of it, makes a timer of its own period, whose flags must name a kind. Returns the channel or
    /// the identifier. What is added twice runs twice.
    int Add(cTimerCallback callback, int id, uint32_t flags = 0, float periodSeconds = 1);

    /// Removes one callback from a channel or identifier, or all that a target has there.
    void Remove(const cTimerCallback& callback, int id);
    void Remove(const cRoot* target, int id);
    void RemoveAll(const cRoot* target);

    bool IsRegistered(const cTimerCallback& callback) const;

    /// The targets of a channel's callbacks in the order in which they run, one for each callback.
    std::vector<const cRoot*> GetChannelOrder(int channel) const;

    /// Puts the callbacks of the targets that `order` names into its order: a target's k-th callback on the channel
    /// takes the place where `order` names that target the k-th time. The other callbacks keep their places. Objects
    /// that are made again, as from a saved game, register in another order than they once did; this gives them the
    /// old one back. Does nothing during a refresh.
    void SetChannelOrder(int channel, std::span<const cRoot* const> order);

    /// Where a server's time stands: its time and its channels' due times, the channels in the order in which they
    /// run next. A saved game keeps it, so that the loaded game's channels fall due as the unbroken game's would.
    struct cClock
    {
        struct cChannelDue
        {
            int m_Channel = 0;
            int m_Due = 0;
            int m_PreviousDue = 0; ///< Where a channel is given the time elapsed, its run's frame time begins here.

            bool operator==(const cChannelDue&) const = default;
        };

        int m_Time = 0;
        std::vector<cChannelDue> m_Channels; ///< Every channel once.

        bool operator==(const cClock&) const = default;
    };

    cClock GetClock() const;
    /// Sets the time and the channels' due times and order; timed callbacks keep their due times. Throws as
    /// CheckClock does, changing nothing. Does nothing during a refresh.
    void SetClock(const cClock& clock);
    /// Throws a cException for a clock that no server could stand at: a channel missing or twice, due times out of
    /// order, or further from the time than a period and the longest step.
    static void CheckClock(const cClock& clock);

    /// Does nothing if called by one of this server's own callbacks.
    void Refresh();

    /// The seconds of server time that the running callback stands for; -1 outside a refresh.
    float GetFrameTime() const { return m_FrameTime; }

    uint32_t GetKind() const { return m_Kind; }

    /// Sets the time to 0 and the speed to 1, and makes every timer due, in order of identifier. Pauses stay.
    void Reset();

    /// Time stands still while any of the slots 0 to 3 is set; eTimerPause names those in use.
    void Pause(int slot);
    void Resume(int slot);
    void ResumeAll();

    /// Frees what was removed now, instead of when a refresh meets it. Does nothing during a refresh.
    void PurgeRemoved();

    int m_Time = 0;              ///< Milliseconds; during a callback, the time at which it fell due. Read only.
    int m_Speed = 1;             ///< Server time for each unit of real time.
    uint32_t m_RefreshCount = 0; ///< Refreshes that ran callbacks, for work that is valid for one of them. Read only.
    bool m_Paused = false;       ///< Read only.

private:
    static constexpr float NO_FRAME_TIME = -1;

    /// Removal only marks an entry, so that a walk in progress stays valid; the walk of its channel then drops it.
    struct cEntry
    {
        cTimerCallback m_Callback;
        cProfileSample* m_Sample = nullptr;
        int64_t m_Serial = 0; ///< Rises along a channel's list, so that a target's entry is found by binary search.
        int m_SkipCount = 0;
        bool m_Removed = false;
    };

    /// A channel's callbacks, held by value in the order in which they run.
    struct cChannel
    {
        std::vector<cEntry> m_Entries;
        int64_t m_FirstSerial = 0; ///< Given out downwards to the entries put first.
        int64_t m_LastSerial = 0;  ///< And upwards to the appended ones.
        size_t m_RemovedCount = 0; ///< Entries marked and not yet dropped.
    };

    struct cTimer
    {
        int m_ID = 0;
        uint32_t m_Flags = 0;
        int m_Period = 0;
        int m_Due = 0;
        int m_PreviousDue = 0;
        cEntry m_Entry; ///< Of a timed callback; a channel's timer has none.

        bool IsRemoved() const;
    };

    struct cScheduled
    {
        int m_Due = 0;
        cTimer* m_Timer = nullptr;
    };

    /// Where a target's live callback is, so that removal finds it without walking the lists.
    struct cRegistration
    {
        int m_ID = 0;
        cMethodId m_Method = nullptr;
        int64_t m_Serial = 0;
        cTimer* m_Timed = nullptr; ///< The timer of a timed callback.
    };

    /// The live callbacks of each target.
    using tLiveEntries = std::unordered_map<const cRoot*, std::vector<cRegistration>>;

    int AddTimed(const cTimerCallback& callback, int id, uint32_t flags, float periodSeconds);
    void Track(const cRoot* target, const cRegistration& registration);
    void Untrack(tLiveEntries::iterator target);
    template <class Predicate> void RemoveIf(const cRoot* target, Predicate matches);
    void MarkRemoved(const cRegistration& registration);
    static cEntry& FindEntry(cChannel& channel, int64_t serial);
    static void DropRemoved(cChannel& channel);

    void Schedule(cTimer& timer);
    void Unschedule();
    void AdvanceClock();
    void RunDueTimers();
    cTimer* NextDueTimer();
    void RunChannel(const cTimer& timer);
    bool RunTimed(cTimer& timer);
    uint32_t Call(cEntry& entry, const cTimer& timer, float frameTime);
    uint32_t Invoke(cEntry& entry, const cTimer& timer, float frameTime);
    cProfileSample& GetSample(cEntry& entry, int id);
    cProfileSample& FindSample(const cEntry& entry, int id);
    bool ApplyResult(const cEntry& entry, int id, uint32_t result);
    void Reschedule(cTimer& timer);
    void DestroyDoomedTargets();
    void SetTime(int time);
    void UpdatePause();

    uint32_t m_Kind;
    float m_FrameTime = NO_FRAME_TIME;
    int m_NextID = TIMER_NEW_ID + 1; ///< The last one given out.
    int m_TargetTime = 0;            ///< What the current refresh runs up to.
    uint32_t m_LastClock;            ///< Real time at the last refresh.
    uint32_t m_ScaledClock = 0;      ///< The sum of real time times speed; it runs during a pause too.
    uint32_t m_UsedClock = 0;        ///< The part of it that has become server time, or was spent paused.
    uint32_t m_PauseStart = 0;
    uint32_t m_RandomStartState = 1;
    std::array<bool, 4> m_PauseRequests{};
    bool m_IsRefreshing = false;

    /// Every channel's timer and every timed callback, in the reverse order of their runs: the last is due first,
    /// and of timers due at the same time the one scheduled first runs first.
    std::vector<cScheduled> m_Schedule;
    std::array<cTimer, TIMER_CHANNEL_COUNT> m_ChannelTimers;
    std::vector<std::unique_ptr<cTimer>> m_TimedTimers;
    int64_t m_LastTimedSerial = 0;

    std::array<cChannel, TIMER_CHANNEL_COUNT> m_Channels;
    cChannel* m_WalkedChannel = nullptr; ///< The channel whose callbacks are running, if any.
    size_t m_WalkPlace = 0;              ///< The entry that its walk has come to.
    std::vector<cRoot*> m_DoomedTargets;

    // For lookups only: the order of calls never depends on these.
    tLiveEntries m_LiveEntries;

    // The records that removal frees are kept for the next targets, so that those that come and go all the time,
    // such as projectiles, cost no allocation once as many have lived at once as ever will.
    std::vector<tLiveEntries::node_type> m_SpareTargets;
    std::unordered_map<std::type_index, cProfileSample*> m_ClassSamples;
};

/// The program's servers, which the main loop refreshes in this order: real time, game time, and the network's.
cTimerServer& AnimTimerServer();
cTimerServer& GameTimerServer();
cTimerServer& MPTimerServer();
