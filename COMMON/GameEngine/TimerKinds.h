#pragma once

#include <cstdint>

/// The flags of a timer and the results of a callback, which share one word.
enum : uint32_t
{
    // A timer runs only while one of its flags is in TimerKindMask.
    TIMER_KIND_FRAME = 0x1, ///< Channel 0.
    TIMER_KIND_GAME = 0x2,
    TIMER_KIND_PLAY = 0x4, ///< Stopped by the game's menu even in a network game.
    TIMER_KIND_ANIM = 0x8,
    TIMER_KIND_MP = 0x20,
    TIMER_KIND_SPARE = 0x80,

    /// The frame time is the server time since the last run, and the timer runs at most once a refresh.
    TIMER_FLAG_ELAPSED = 0x40000,
    /// A timed callback first runs after a random part of its period.
    TIMER_FLAG_RANDOM_START = 0x80000,
    /// At speed n a callback runs every n-th time that it is due, and is told n times the frame time.
    TIMER_FLAG_SPEED_SKIP = 0x200000,
    /// A channel callback goes before those that the channel has already.
    TIMER_FLAG_INSERT_FIRST = 0x400000,

    // Each result but TIMER_KEEP removes the callback. Among a timed callback's flags, they stand in for TIMER_KEEP.
    TIMER_KEEP = 0,
    TIMER_REMOVE = 0x10000,
    /// Calls the target's DeleteSelf once the timer's other callbacks have run.
    TIMER_DESTROY_TARGET = 0x20000,
    /// Removes the target's other callbacks on this server too.
    TIMER_REMOVE_ALL = 0x100000
};

/// The kinds that run, on all servers. A timer of other kinds keeps its schedule but calls nobody.
uint32_t TimerKindMask();

/// Calls are counted for each of the low 16 bits, and must balance. Higher bits return only with ResetTimerKinds.
void DisableTimerKinds(uint32_t mask);
void EnableTimerKinds(uint32_t mask);
void ResetTimerKinds();

constexpr int TIMER_DEFAULT_MAX_STEP = 2000;

/// The most milliseconds by which one refresh advances a server. What exceeds it is dropped.
int TimerMaxStep();
void SetTimerMaxStep(int milliseconds);
