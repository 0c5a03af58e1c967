#pragma once

#include <string>
#include <string_view>

namespace Testing
{
/// The starter content as the sandbox's program directory, its game_inf and inf copied so that a test may change them,
/// with the script logs switched on.
void UseStarterContentWithScriptLog();

/// What the headless game prints with those arguments, its logs written below the sandbox's "state".
std::string RunHeadlessGame(const std::string& arguments);

/// All that the headless games wrote to that log.
std::string LogText(std::string_view log = "ScriptLog");
} // namespace Testing
