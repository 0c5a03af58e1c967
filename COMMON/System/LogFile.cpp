#include "COMMON/System/LogFile.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/Platform/Os/MessageBox.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Version.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace
{
constexpr uint32_t FLUSH_INTERVAL_MS = 2000;
constexpr int MAX_LINE_LENGTH = 65535;
constexpr const char* FILE_SUFFIX = ".!";

constinit std::atomic<int (*)()> GameTimeSource = nullptr;
constinit std::atomic<void (*)(const CString&)> FatalHandler = nullptr;

/// Lets a caller log between a failed call and its look at errno.
class cErrnoKeeper
{
public:
    ~cErrnoKeeper() { errno = m_Saved; }

private:
    int m_Saved = errno;
};

CString MakeTimePrefix()
{
    const auto source = GameTimeSource.load();
    return CStringFormat("%d - ", source ? source() : 0);
}

CString MakeBoxText(const CString& message)
{
    return (message + "\r\n\nVersion: " + cVersion::GetFileVersion()).Left(MAX_LINE_LENGTH);
}

[[noreturn]] void EndProgram(const CString& message)
{
    if (const auto handler = FatalHandler.load())
        handler(message);
    std::exit(EXIT_FAILURE);
}
} // namespace

void cLogFile::WriteLine(const CString& message)
{
    if (!IsEnabled())
        return;

    const cErrnoKeeper keeper;
    const std::optional<CString> line = Placed(message);
    if (!line)
        return;
    if (Append(*line))
        FlushAllLogs();
    if (m_Flags & FLUSH_EACH_LINE)
        Flush();
    if (m_Flags & ERROR_BOX)
        ShowErrorBox(*line);
    if (m_Flags & WARNING_BOX)
        ShowWarningBox(*line);
}

std::optional<CString> cLogFile::Placed(const CString& message) const
{
    cLogPlace* const place = m_Place.load();
    if (!place)
        return message;
    if (!place->Admits(message))
        return std::nullopt;
    const CString where = place->GetPlace();
    return where.IsEmpty() ? message : where + ": " + message;
}

void cLogFile::Flush()
{
    const std::scoped_lock lock(m_Mutex);
    if (m_File)
        m_LastFlushTime = Os::NowMilliseconds();
    Close();
}

void cLogFile::Clear()
{
    if (!IsEnabled())
        return;

    const std::scoped_lock lock(m_Mutex);
    Close();
    Open("wb");
    Close();
}

void cLogFile::Reset()
{
    const std::scoped_lock lock(m_Mutex);
    Close();
    m_LastFlushTime = 0;
    m_Observer = nullptr;
    m_Place = nullptr;
    m_Enabled = m_Flags & ENABLED;
    m_WantToDebug = false;
    m_Fatal = true;
}

cLogObserver* cLogFile::SetObserver(cLogObserver* observer)
{
    const std::scoped_lock lock(m_Mutex);
    return std::exchange(m_Observer, observer);
}

void cLogFile::SetGameTimeSource(int (*source)())
{
    GameTimeSource = source;
}

void cLogFile::SetFatalHandler(void (*handler)(const CString& message))
{
    FatalHandler = handler;
}

/// True when it is time to flush.
bool cLogFile::Append(const CString& message)
{
    CString line = (m_Flags & TIME_PREFIX ? MakeTimePrefix() + message : message).Left(MAX_LINE_LENGTH) + "\n";
    line.Replace("\n", "\r\n");

    const std::scoped_lock lock(m_Mutex);
    if (m_Observer)
        m_Observer->OnLogLine(message);
    if (!m_File)
        Open("ab");
    if (m_File)
        std::fwrite(line.c_str(), 1, line.GetLength(), m_File);
    if (m_File && (m_Flags & WRITE_EACH_LINE))
        std::fflush(m_File);
    return Os::NowMilliseconds() - m_LastFlushTime > FLUSH_INTERVAL_MS;
}

void cLogFile::Open(const char* mode)
{
    const std::filesystem::path directory = Os::LogDirectory();
    std::error_code ignored;
    std::filesystem::create_directories(directory, ignored);
    m_File = std::fopen(((directory / m_Name) += FILE_SUFFIX).c_str(), mode);
}

void cLogFile::Close()
{
    if (m_File)
        std::fclose(std::exchange(m_File, nullptr));
}

void cLogFile::ShowErrorBox(const CString& message) const
{
    const bool asks = m_WantToDebug;
    const CString text = MakeBoxText(message) + (asks ? "\r\n\nGenerate exception?" : "");
    const Os::eAnswer answer =
        Os::ShowMessageBox({"ERROR", text.Str(), Os::eSeverity::Error, asks ? Os::eButtons::YesNo : Os::eButtons::Ok});

    if (asks && answer != Os::eAnswer::Yes)
        return;
    if (asks && !m_Fatal)
        throw cSyntaxError(text);
    EndProgram(message);
}

void cLogFile::ShowWarningBox(const CString& message) const
{
    const CString text = MakeBoxText(message);
    Os::ShowMessageBox({"WARNING", text.Str(), Os::eSeverity::Warning});
    if (!m_Fatal)
        throw cSyntaxError(text);
}
