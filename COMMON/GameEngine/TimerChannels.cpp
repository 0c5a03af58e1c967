#include "COMMON/GameEngine/TimerChannels.h"

#include "COMMON/GameEngine/TimerKinds.h"

constexpr uint32_t GAME_SKIPPING = TIMER_KIND_GAME | TIMER_FLAG_SPEED_SKIP;

constinit const std::array<cTimerChannel, TIMER_CHANNEL_COUNT> TimerChannels = {{
    {1000, 1, TIMER_KIND_FRAME | TIMER_FLAG_ELAPSED}, // 0
    {100, 10, TIMER_KIND_SPARE},                      // 1
    {100, 10, TIMER_KIND_GAME},                       // 2
    {100, 10, TIMER_KIND_GAME},                       // 3
    {100, 10, TIMER_KIND_GAME},                       // 4
    {50, 20, TIMER_KIND_GAME},                        // 5
    {30, 33, TIMER_KIND_GAME},                        // 6
    {20, 50, TIMER_KIND_GAME},                        // 7
    {10, 100, TIMER_KIND_GAME},                       // 8
    {9, 111, TIMER_KIND_GAME},                        // 9
    {8, 125, TIMER_KIND_GAME},                        // 10
    {7, 142, TIMER_KIND_GAME},                        // 11
    {6, 166, TIMER_KIND_GAME},                        // 12
    {5, 200, TIMER_KIND_GAME},                        // 13
    {4, 250, TIMER_KIND_GAME},                        // 14
    {3, 333, TIMER_KIND_GAME},                        // 15
    {2, 500, TIMER_KIND_GAME},                        // 16
    {1, 1000, TIMER_KIND_GAME},                       // 17
    {1, 1000, TIMER_KIND_GAME},                       // 18
    {0.9f, 1111, TIMER_KIND_GAME},                    // 19
    {0.8f, 1250, TIMER_KIND_GAME},                    // 20
    {0.7f, 1428, TIMER_KIND_GAME},                    // 21
    {0.6f, 1666, TIMER_KIND_GAME},                    // 22
    {0.5f, 2000, TIMER_KIND_GAME},                    // 23
    {0.4f, 2500, TIMER_KIND_GAME},                    // 24
    {0.3f, 3333, TIMER_KIND_GAME},                    // 25
    {0.2f, 5000, TIMER_KIND_GAME},                    // 26
    {0.1f, 10000, TIMER_KIND_GAME},                   // 27
    {0.01f, 100000, TIMER_KIND_GAME},                 // 28
    {0.05f, 20000, TIMER_KIND_GAME},                  // 29
    {100, 10, GAME_SKIPPING},                         // 30
    {20, 50, GAME_SKIPPING},                          // 31
    {50, 20, GAME_SKIPPING},                          // 32
    {50, 20, GAME_SKIPPING},                          // 33
    {50, 20, GAME_SKIPPING},                          // 34
    {20, 50, GAME_SKIPPING},                          // 35
    {30, 33, GAME_SKIPPING},                          // 36
    {20, 50, GAME_SKIPPING},                          // 37
    {10, 100, GAME_SKIPPING},                         // 38
    {10, 100, GAME_SKIPPING},                         // 39
    {1, 1000, GAME_SKIPPING},                         // 40
    {1, 1000, GAME_SKIPPING},                         // 41
    {1, 1000, GAME_SKIPPING},                         // 42
    {0.5f, 2000, GAME_SKIPPING},                      // 43
    {0.1f, 10000, GAME_SKIPPING},                     // 44
    {0.01f, 100000, GAME_SKIPPING},                   // 45
    {0.05f, 20000, GAME_SKIPPING},                    // 46
    {100, 10, TIMER_KIND_ANIM},                       // 47
    {60, 16, TIMER_KIND_ANIM},                        // 48
    {30, 33, TIMER_KIND_ANIM},                        // 49
    {10, 100, TIMER_KIND_ANIM},                       // 50
    {5, 200, TIMER_KIND_ANIM},                        // 51
    {1, 1000, TIMER_KIND_ANIM},                       // 52
    {100, 10, TIMER_KIND_MP},                         // 53
    {10, 100, TIMER_KIND_MP},                         // 54
    {100, 10, TIMER_KIND_PLAY},                       // 55
    {50, 20, TIMER_KIND_PLAY},                        // 56
}};
