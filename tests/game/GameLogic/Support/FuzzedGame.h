#pragma once

#include "COMMON/Nomfc/CString.h"

#include <string>
#include <string_view>

/// A game of the starter content for the fuzzers that feed it levels and saves: one for the whole run, on a manual
/// clock and the null devices, with no level between inputs.
namespace Testing
{
/// Makes the sandbox the program directory of the starter content and starts the simulation, once. A fuzz build
/// makes no content of its own: the release build's, which BRELLOMONT_FUZZ_CONTENT names, serves then. An error that
/// would end the program throws cFatalError.
void StartFuzzedGame();

/// Starts the level as a single player's game and plays it for that long; throws what the start throws.
void PlayLevel(const CString& levelFile, int milliseconds);

/// Plays a copy of the starter level with one of its files, such as level.inf or the solar-system file that it
/// includes, replaced by the content, for a moment, and ends it, also when its start throws.
void PlayLevelWith(const std::string& level, const std::string& file, std::string_view content);

/// Game time on the manual clock, while a level runs.
void PlayOn(int milliseconds);

/// The running level's full save, as the section sequence that its zlib stream holds.
std::string SaveSequence();

/// Ends the running level, if there is one.
void EndLevel();
} // namespace Testing
