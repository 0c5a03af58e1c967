#pragma once

#include "COMMON/Nomfc/CString.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>

/// Is told every line of a log, on the thread that writes it and one line at a time.
class cLogObserver
{
public:
    virtual void OnLogLine(const CString& message) = 0;

protected:
    ~cLogObserver() = default;
};

/// Where in some input the lines that a log is given while it is set come from, such as a statement of a script.
class cLogPlace
{
public:
    /// Empty for nowhere in particular.
    virtual CString GetPlace() const = 0;

    /// False holds the line back: one that has come from this place before, say.
    virtual bool Admits(const CString& line) = 0;

protected:
    ~cLogPlace() = default;
};

/// A log: the file <name>.! in the user's log directory, written one line a call. The program's logs
/// are in Logs.h. Any thread may write; a line that cannot be written is dropped, and errno is kept.
class cLogFile
{
public:
    enum eFlags : unsigned
    {
        ENABLED = 0x1,
        TIME_PREFIX = 0x2,     ///< Lines begin with the game time.
        FLUSH_EACH_LINE = 0x4, ///< Otherwise a line reaches the disk with one that comes two seconds later.
        ERROR_BOX = 0x8,       ///< A line is shown in a box, and ends the program.
        WARNING_BOX = 0x10,    ///< A line is shown in a box.
        /// Each line is handed to the system as it is written, for a reader of the file to see at once, while the
        /// file stays open until the flush that comes two seconds later: a burst of lines opens and closes it once.
        WRITE_EACH_LINE = 0x20
    };

    /// Touches nothing outside the object, so that a global log is ready before any code runs.
    constexpr cLogFile(const char* name, unsigned flags) : m_Name(name), m_Flags(flags), m_Enabled(flags & ENABLED) {}
    ~cLogFile() { Flush(); }

    /// Writes a line, printf-style. A log that is switched off formats nothing.
    template <typename... Args> void Write(std::string_view format, const Args&... arguments)
    {
        if (IsEnabled())
            WriteLine(CStringFormat(format, arguments...));
    }

    /// Writes a line as it stands.
    void WriteLine(const CString& message);

    /// Closes the file until the next line.
    void Flush();

    /// Empties the file, if the log is on.
    void Clear();

    /// Closes the file and returns to the state at program start.
    void Reset();

    const char* GetName() const { return m_Name; }

    bool IsEnabled() const { return m_Enabled.load(std::memory_order_relaxed); }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }

    /// While set, the error box asks whether to stop, and No lets the program go on.
    void SetWantToDebug(bool wanted) { m_WantToDebug = wanted; }

    /// While cleared, a warning box, and a Yes in the error box, throw cSyntaxError instead.
    bool IsFatal() const { return m_Fatal; }
    void SetFatal(bool fatal) { m_Fatal = fatal; }

    /// Null for none. Returns the one before.
    cLogObserver* SetObserver(cLogObserver* observer);

    /// While set, a line begins with the place and ": ", if the place admits it. Null for none. Returns the one before.
    /// Meant for a log that one thread writes; see cLogPlaceScope.
    cLogPlace* SetPlace(cLogPlace* place) { return m_Place.exchange(place); }

    /// Where the time prefix, in milliseconds, comes from. With null it is 0.
    static void SetGameTimeSource(int (*source)());

    /// What is called, with the message, when an error ends the program. If it returns, or is null,
    /// the program exits with status 1.
    static void SetFatalHandler(void (*handler)(const CString& message));

private:
    std::optional<CString> Placed(const CString& message) const;
    bool Append(const CString& message);
    void Open(const char* mode);
    void Close();
    void ShowErrorBox(const CString& message) const;
    void ShowWarningBox(const CString& message) const;

    const char* m_Name;
    unsigned m_Flags;
    std::atomic<bool> m_Enabled;
    std::atomic<bool> m_WantToDebug = false;
    std::atomic<bool> m_Fatal = true;
    std::atomic<cLogPlace*> m_Place = nullptr;

    std::mutex m_Mutex; ///< Guards the members below.
    std::FILE* m_File = nullptr;
    uint32_t m_LastFlushTime = 0;
    cLogObserver* m_Observer = nullptr;
};

/// Sets a log's place, or none, for as long as it exists, and then puts back the one before.
class cLogPlaceScope
{
public:
    cLogPlaceScope(cLogFile& log, cLogPlace* place) : m_Log(log), m_Before(log.SetPlace(place)) {}
    ~cLogPlaceScope() { m_Log.SetPlace(m_Before); }

    cLogPlaceScope(const cLogPlaceScope&) = delete;
    cLogPlaceScope& operator=(const cLogPlaceScope&) = delete;

private:
    cLogFile& m_Log;
    cLogPlace* m_Before;
};
