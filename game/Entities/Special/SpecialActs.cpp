#include "game/Entities/Special/SpecialActs.h"

std::string_view cSpecialActs::Name(eAct act)
{
    static constexpr std::array<std::string_view, ACT_COUNT> NAMES = {
        "civilian", "trader", "diplomat", "resbase",  "devastation", "ssprobe", "emp",      "kamikaze",
        "monster",  "spy",    "marines",  "infector", "drones",      "mines",   "exploded", "signaller",
    };
    return NAMES[act];
}
