#pragma once

#include "COMMON/Nomfc/CString.h"

#include <vector>

/// The names that a level's script may use besides those that it makes itself: the identifiers of the objects that the
/// level's files beside the script describe (its empires, races, systems and what lies in them), the advisor messages
/// of game_inf/messages/messages.inf and the inventions of game_inf/Inventions, found in the game folder above the
/// script, and the game's camera. Empty for a script without a path; files that cannot be read add nothing.
std::vector<CString> FindLevelNames(const CString& scriptPath);
