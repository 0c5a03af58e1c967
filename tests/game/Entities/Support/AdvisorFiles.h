#pragma once

#include <initializer_list>
#include <string>

namespace Testing
{
/// The identifiers of every advisor message that the simulation queues by itself.
inline constexpr std::initializer_list<const char*> GAME_ADVISOR_MESSAGES = {
    "ING_1",       "ING_3",           "ING_4",
    "ING_5",       "ING_6",           "ING_7",
    "ING_8",       "ING_9",           "ING_12",
    "ING_15",      "ING_16",          "ING_15_DISCONTENT",
    "ING_15_SPY",  "ING_15_DIPLOMAT", "ING_16_DISCONTENT",
    "ING_16_SPY",  "ING_16_DIPLOMAT", "ING_18",
    "ING_20",      "ING_21",          "ING_22",
    "ING_23",      "DIPLOMACY_01",    "DIPLOMACY_02",
    "MULTIDEFEAT", "SPY_SHOTDOWN",    "OF_MESSAGE",
    "OM_MESSAGE"};

/// Writes the advisor's two files with a definition of each identifier, whose text is the identifier followed by
/// its first two arguments ("ING_7 ^0 ^1"), has the advisor read them, and lets the game queue messages.
void WriteAdvisorMessages(std::initializer_list<const char*> identifiers = GAME_ADVISOR_MESSAGES,
                          const std::string& extraKeys = {});
} // namespace Testing
