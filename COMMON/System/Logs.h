#pragma once

#include "COMMON/System/LogFile.h"

#include <source_location>

class cIAItem;
class cIASection;

extern constinit cLogFile ErrorLog;   ///< A line shows an error box and ends the program.
extern constinit cLogFile WarningLog; ///< A line shows a warning box.
extern constinit cLogFile DebugLog;
extern constinit cLogFile ServerLog;
extern constinit cLogFile ClientLog;
extern constinit cLogFile ReleaseLog;

// These are off until the program's settings switch them on.
extern constinit cLogFile ProgLog;
extern constinit cLogFile MultiLog;
extern constinit cLogFile SystemLog;
extern constinit cLogFile ScriptLog;
extern constinit cLogFile ScriptRunLog;
extern constinit cLogFile AILog;

// Developer reports, which name the place they come from. All but the warning go to ErrorLog, and so
// return only if that log is off or the player chooses to go on: the caller must still be safe then.
// Below its message each names the data being read (cDataPlaceScope), if any: the file that a player can mend.
// While a cRefusingDataFaults lives, an error or an assertion that names such a place throws it as a cFileException.
void LogWarning(const CString& message, std::source_location where = std::source_location::current());
void LogError(const CString& message, std::source_location where = std::source_location::current());
void LogAssertion(const CString& message, std::source_location where = std::source_location::current());
void LogFailedCheck(const char* condition, std::source_location where = std::source_location::current());

/// A warning or an assertion on what an item or a section of a parameter file holds: it names the file, and the line
/// of the item.
void LogWarning(const CString& message, const cIASection& section,
                std::source_location where = std::source_location::current());
void LogAssertion(const CString& message, const cIAItem& item,
                  std::source_location where = std::source_location::current());
void LogAssertion(const CString& message, const cIASection& section,
                  std::source_location where = std::source_location::current());

/// Applies the section Log of inf/program.inf, if there is one. For main to call, before it logs.
void LoadLogSettings();

/// Flushes every log but ScriptRunLog, which writes out each line itself.
void FlushAllLogs();

/// Empties the logs that tell of one run only.
void ClearLogs();

/// Returns every log to its state at program start.
void ResetLogs();

/// Calls ClearLogs, then notes the date and the version in the logs.
void WriteProgramStartedLog();
void WriteGameStartedLog();
