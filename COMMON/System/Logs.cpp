#include "COMMON/System/Logs.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/DataPlaceScope.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"
#include "COMMON/System/RefusingDataFaults.h"
#include "COMMON/System/Version.h"

#include <ctime>

namespace
{
constexpr unsigned ON = cLogFile::ENABLED;
constexpr unsigned OFF_IN_RELEASE = BRELLOMONT_DEBUG_BUILD ? ON : 0;
} // namespace

constinit cLogFile ErrorLog("ErrorLog", ON | cLogFile::FLUSH_EACH_LINE | cLogFile::ERROR_BOX);
constinit cLogFile DebugLog("DebugLog", ON | cLogFile::FLUSH_EACH_LINE);
constinit cLogFile WarningLog("WarningLog", ON | cLogFile::FLUSH_EACH_LINE | cLogFile::WARNING_BOX);
constinit cLogFile ProgLog("ProgLog", OFF_IN_RELEASE);
// One who watches a game from its logs, or reads them after a crash, needs each line at once. The network holds back
// repeated lines of a flood of strangers, but joins, departures and hand-overs come in bursts: each is written out,
// and the file is not opened and closed for each.
constinit cLogFile ServerLog("ServerLog", ON | cLogFile::WRITE_EACH_LINE);
constinit cLogFile ClientLog("ClientLog", ON | cLogFile::WRITE_EACH_LINE);
constinit cLogFile ReleaseLog("ReleaseLog", ON);
constinit cLogFile MultiLog("MultiLog", OFF_IN_RELEASE | cLogFile::TIME_PREFIX);
constinit cLogFile SystemLog("SystemLog", OFF_IN_RELEASE | cLogFile::FLUSH_EACH_LINE);
// A modder follows his script's errors while the level runs, and a crash must not take them with it: each line is
// handed to the system as it comes, while a burst of them at the level's start opens the file once.
constinit cLogFile ScriptLog("ScriptLog", OFF_IN_RELEASE | cLogFile::WRITE_EACH_LINE);
// What a script writes is read while the level runs, to follow the script: each line reaches the disk at once.
constinit cLogFile ScriptRunLog("ScriptRunLog", OFF_IN_RELEASE | cLogFile::TIME_PREFIX | cLogFile::FLUSH_EACH_LINE);
constinit cLogFile AILog("AILog", OFF_IN_RELEASE);

namespace
{
constexpr const char* SETTINGS_FILE = "inf/program.inf";
constexpr const char* SWITCH_SUFFIX = BRELLOMONT_DEBUG_BUILD ? "Debug" : "Release";

constexpr cLogFile* ALL_LOGS[] = {&ErrorLog,   &DebugLog, &WarningLog, &ProgLog,   &ServerLog,    &ClientLog,
                                  &ReleaseLog, &MultiLog, &SystemLog,  &ScriptLog, &ScriptRunLog, &AILog};
constexpr cLogFile* LOGS_OF_ONE_RUN[] = {&ProgLog, &ServerLog, &ClientLog, &ReleaseLog, &MultiLog, &ScriptLog, &AILog};
constexpr cLogFile* LOGS_WITH_START_LINES[] = {&ProgLog,  &DebugLog,  &ServerLog,    &ClientLog, &ReleaseLog,
                                               &MultiLog, &SystemLog, &ScriptRunLog, &AILog};

/// The place below the root of the source tree, wherever that was built.
std::string_view GetSourceFile(const std::source_location& where)
{
    constexpr std::string_view THIS_FILE = __FILE__;
    constexpr std::string_view ROOT = THIS_FILE.substr(0, THIS_FILE.rfind("COMMON/"));
    const std::string_view file = where.file_name();
    return file.starts_with(ROOT) ? file.substr(ROOT.size()) : file;
}

/// Ends in a line feed.
CString GetCalendarTime()
{
    const std::time_t now = std::time(nullptr);
    return std::ctime(&now);
}

void WriteStartLine(const CString& line)
{
    for (cLogFile* log : LOGS_WITH_START_LINES)
        log->WriteLine(line);
}

/// The place in the data, on a line of its own below the message; nothing where no data is being read.
CString WithDataPlace(const CString& message, const CString& place = cDataPlaceScope::GetCurrent())
{
    return place.IsEmpty() ? message : message + "\n" + place;
}

/// While a load refuses the data's faults, one that names its place in the data is thrown, naming the file.
void RefuseDataFault(const CString& fileName, const CString& place, const CString& message)
{
    if (cRefusingDataFaults::IsActive() && !fileName.IsEmpty())
        throw cFileException(fileName, place + ": " + message);
}

void RefuseDataFault(const CString& message)
{
    const CString place = cDataPlaceScope::GetCurrent();
    if (cRefusingDataFaults::IsActive() && !place.IsEmpty())
        throw cFileException(place, message);
}

void WriteAssertion(const CString& text, const std::source_location& where)
{
    ErrorLog.Write("Assertion failed at line %d\nIn file %s\n\n%s", where.line(), GetSourceFile(where), text);
}
} // namespace

void LogWarning(const CString& message, std::source_location where)
{
    WarningLog.Write("Warning at line: %d\nIn file: %s\n\n\n%s", where.line(), GetSourceFile(where),
                     WithDataPlace(message));
}

void LogError(const CString& message, std::source_location where)
{
    RefuseDataFault(message);
    ErrorLog.Write("Error at line: %d\nIn file: %s\n\n\n%s", where.line(), GetSourceFile(where),
                   WithDataPlace(message));
}

void LogAssertion(const CString& message, std::source_location where)
{
    RefuseDataFault(message);
    WriteAssertion(WithDataPlace(message), where);
}

// What an item or a section read from a file says of its place is more exact than whatever is being read around it.
// One made in code has none.

void LogWarning(const CString& message, const cIASection& section, std::source_location where)
{
    const bool isFromFile = !section.GetFileName().IsEmpty();
    WarningLog.Write("Warning at line: %d\nIn file: %s\n\n\n%s", where.line(), GetSourceFile(where),
                     isFromFile ? WithDataPlace(message, SectionPlace(section)) : WithDataPlace(message));
}

void LogAssertion(const CString& message, const cIAItem& item, std::source_location where)
{
    RefuseDataFault(item.GetSourceName(), ItemPlace(item), message);
    const bool isFromFile = !item.GetSourceName().IsEmpty();
    WriteAssertion(isFromFile ? WithDataPlace(message, ItemPlace(item)) : WithDataPlace(message), where);
}

void LogAssertion(const CString& message, const cIASection& section, std::source_location where)
{
    RefuseDataFault(section.GetFileName(), SectionPlace(section), message);
    const bool isFromFile = !section.GetFileName().IsEmpty();
    WriteAssertion(isFromFile ? WithDataPlace(message, SectionPlace(section)) : WithDataPlace(message), where);
}

void LogFailedCheck(const char* condition, std::source_location where)
{
    ErrorLog.Write("Assertion failed at line %d\nIn file %s\nIn version: %s\n%s", where.line(), GetSourceFile(where),
                   cVersion::GetFileVersion(), WithDataPlace(CStringFormat("(%s)", condition)));
}

void LoadLogSettings()
{
    if (!FileExists(SETTINGS_FILE))
        return;

    const cInfAnalyzer settings(SETTINGS_FILE);
    const cIASection* section = settings.GetRootSection().GetSection("Log");
    if (!section)
        return;

    for (cLogFile* log : ALL_LOGS)
    {
        log->SetEnabled(section->GetBool(CString(log->GetName()) + SWITCH_SUFFIX, log->IsEnabled()));
        log->SetWantToDebug(section->GetBool("WantToDebugInReleaseMode"));
    }
}

void FlushAllLogs()
{
    for (cLogFile* log : ALL_LOGS)
    {
        if (log != &ScriptRunLog)
            log->Flush();
    }
}

void ClearLogs()
{
    for (cLogFile* log : LOGS_OF_ONE_RUN)
        log->Clear();
}

void ResetLogs()
{
    for (cLogFile* log : ALL_LOGS)
        log->Reset();
}

void WriteProgramStartedLog()
{
    ClearLogs();
    WriteStartLine(CStringFormat("Program started at %s Version: %s", GetCalendarTime(), cVersion::GetFileVersion()));
}

void WriteGameStartedLog()
{
    WriteStartLine(CStringFormat("Game started at %s", GetCalendarTime()));
}
