#pragma once

#include "COMMON/Datatypes/Singleton.h"

#include <array>
#include <cstdint>
#include <string_view>

/// A tally of what the special ships did in this run of the program, one count per kind of act: trips, payments,
/// strikes, landings, launches. It is no part of the game's state: nothing reads it back, it is neither saved nor
/// compared between the machines of a network game, and it goes on counting across a load, so that a headless
/// playing can show that each kind acted.
class cSpecialActs : public tSingleton<cSpecialActs>
{
public:
    enum eAct : int
    {
        CIVILIAN_TRIP,
        TRADER_PAID_STOP,
        DIPLOMAT_MISSION,
        RESBASE_PAYMENT,
        DEVASTATION_STRIKE,
        SSPROBE_REVEAL,
        EMP_PULSE_STRUCK,
        KAMIKAZE_STRIKE,
        MONSTER_LOOP,
        SPY_OUTCOME,
        MARINE_LANDING,
        INFECTION,
        DRONE_LAUNCH,
        MINE_LAID,
        MINE_EXPLODED,
        SIGNALLER_DEPLOYED,
        ACT_COUNT
    };

    static void Count(eAct act) { ++Get().m_Counts[act]; }

    int64_t GetCount(eAct act) const { return m_Counts[act]; }

    /// The word that names the act in a report.
    static std::string_view Name(eAct act);

private:
    std::array<int64_t, ACT_COUNT> m_Counts{};
};
