#pragma once

#include "COMMON/Network/Ticks.h"
#include "COMMON/Platform/Os/Sockets/SocketAddress.h"
#include "COMMON/System/LogFile.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Network
{
/// "127.0.0.1:53322": where a peer is, as the logs name it.
std::string PeerToText(const cSocketAddress& peer);

/// The network's lines in one of the program's logs, such as who joined, left or was turned away, and from where.
/// A line of a kind that comes faster than once an interval is held back and counted; the next line of that kind,
/// or Flush once the interval is over, says how many there were meanwhile. So a flood of strangers costs the log
/// one line a second. Any thread may write.
class cNetLog
{
public:
    static constexpr cTicks DEFAULT_INTERVAL = 1000;

    explicit cNetLog(cLogFile& log, cTicks interval = DEFAULT_INTERVAL) : m_Log(log), m_Interval(interval) {}

    /// At once, whatever came before.
    template <class... Args> void Write(std::string_view format, const Args&... arguments)
    {
        if (m_Log.IsEnabled())
            m_Log.WriteLine(CStringFormat(format, arguments...));
    }

    /// At most one line of the kind an interval. Returns whether this one was written.
    template <class... Args> bool WriteLimited(std::string_view kind, std::string_view format, const Args&... arguments)
    {
        return WriteOrCount(kind, [&] { return CStringFormat(format, arguments...); });
    }

    /// "<what> from <peer>: <reason>", or "<what> of <size> bytes from ...", at most once an interval for each what and
    /// reason. Both should be of a few fixed texts, since each pair is a kind of its own.
    bool WriteRefusal(std::string_view what, const cSocketAddress& peer, std::string_view reason,
                      std::optional<size_t> size = std::nullopt);

    /// Tells of the lines held back whose interval is over, or of all of them, as at the end. Call it now and then,
    /// as from a periodic step.
    void Flush(bool evenWithinInterval = false);

    /// How many lines of the kind wait to be told of.
    int GetHeldBack(std::string_view kind) const;

    /// Whether lines of any kind wait to be told of.
    bool HasHeldBack() const;

    /// Forgets every kind, as at program start.
    void Reset();

private:
    struct cKind
    {
        cTicks m_LastWritten = 0;
        int m_HeldBack = 0;
    };

    template <class TMakeLine> bool WriteOrCount(std::string_view kind, TMakeLine makeLine)
    {
        const std::scoped_lock lock(m_Mutex);
        cKind& state = FindKind(kind);
        if (!IsDue(state))
        {
            ++state.m_HeldBack;
            return false;
        }
        WriteLocked(state, makeLine());
        return true;
    }

    cKind& FindKind(std::string_view kind);
    bool IsDue(const cKind& state) const;
    void WriteLocked(cKind& state, const CString& line);

    cLogFile& m_Log;
    const cTicks m_Interval;
    mutable std::mutex m_Mutex;
    std::map<std::string, cKind, std::less<>> m_Kinds; ///< A kind is a few words, and there are few of them.
};
/// The session server's lines, in ServerLog, and the session client's, in ClientLog.
cNetLog& GetServerNetLog();
cNetLog& GetClientNetLog();
} // namespace Network
