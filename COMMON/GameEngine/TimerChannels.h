#pragma once

#include <array>
#include <cstdint>

/// The channels that every timer server has, named by their rate or their period. Data files give them by number.
/// Channels of one rate are not interchangeable: their order decides which callbacks run first.
enum eTimerChannel : int
{
    CHANNEL_EVERY_FRAME = 0, ///< Once a refresh, told the time since its last run.
    CHANNEL_SPARE_100HZ = 1,

    // Game logic.
    CHANNEL_GAME_100HZ = 2,
    CHANNEL_GAME_100HZ_B = 3,
    CHANNEL_GAME_100HZ_C = 4,
    CHANNEL_GAME_50HZ = 5,
    CHANNEL_GAME_30HZ = 6,
    CHANNEL_GAME_20HZ = 7,
    CHANNEL_GAME_10HZ = 8,
    CHANNEL_GAME_9HZ = 9,
    CHANNEL_GAME_8HZ = 10,
    CHANNEL_GAME_7HZ = 11,
    CHANNEL_GAME_6HZ = 12,
    CHANNEL_GAME_5HZ = 13,
    CHANNEL_GAME_4HZ = 14,
    CHANNEL_GAME_3HZ = 15,
    CHANNEL_GAME_2HZ = 16,
    CHANNEL_GAME_1HZ = 17,
    CHANNEL_GAME_1HZ_B = 18,
    CHANNEL_GAME_1111MS = 19,
    CHANNEL_GAME_1250MS = 20,
    CHANNEL_GAME_1428MS = 21,
    CHANNEL_GAME_1666MS = 22,
    CHANNEL_GAME_2S = 23,
    CHANNEL_GAME_2500MS = 24,
    CHANNEL_GAME_3333MS = 25,
    CHANNEL_GAME_5S = 26,
    CHANNEL_GAME_10S = 27,
    CHANNEL_GAME_100S = 28,
    CHANNEL_GAME_20S = 29,

    // Game logic that keeps its rate in real time at higher game speeds: TIMER_FLAG_SPEED_SKIP.
    CHANNEL_SKIP_100HZ = 30,
    CHANNEL_SKIP_20HZ = 31,
    CHANNEL_SKIP_50HZ = 32,
    CHANNEL_SKIP_50HZ_B = 33,
    CHANNEL_SKIP_50HZ_C = 34,
    CHANNEL_SKIP_20HZ_B = 35,
    CHANNEL_SKIP_30HZ = 36,
    CHANNEL_SKIP_20HZ_C = 37,
    CHANNEL_SKIP_10HZ = 38,
    CHANNEL_SKIP_10HZ_B = 39,
    CHANNEL_SKIP_1HZ = 40,
    CHANNEL_SKIP_1HZ_B = 41,
    CHANNEL_SKIP_1HZ_C = 42,
    CHANNEL_SKIP_2S = 43,
    CHANNEL_SKIP_10S = 44,
    CHANNEL_SKIP_100S = 45,
    CHANNEL_SKIP_20S = 46,

    // Screens and graphics.
    CHANNEL_ANIM_100HZ = 47,
    CHANNEL_ANIM_60HZ = 48,
    CHANNEL_ANIM_30HZ = 49,
    CHANNEL_ANIM_10HZ = 50,
    CHANNEL_ANIM_5HZ = 51,
    CHANNEL_ANIM_1HZ = 52,

    // The network.
    CHANNEL_MP_100HZ = 53,
    CHANNEL_MP_10HZ = 54,

    // Stopped by the menu even in a network game.
    CHANNEL_PLAY_100HZ = 55,
    CHANNEL_PLAY_50HZ = 56
};

constexpr int TIMER_CHANNEL_COUNT = 57;

struct cTimerChannel
{
    float m_Rate; ///< Calls a second. It gives the frame time, which so is 1/30 s where the period is 33 ms.
    int m_Period; ///< In milliseconds.
    uint32_t m_Flags;
};

extern const std::array<cTimerChannel, TIMER_CHANNEL_COUNT> TimerChannels;
