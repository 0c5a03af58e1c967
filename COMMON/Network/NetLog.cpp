#include "COMMON/Network/NetLog.h"

#include "COMMON/System/Logs.h"

#include <algorithm>
#include <utility>

namespace Network
{
std::string PeerToText(const cSocketAddress& peer)
{
    return AddressToText(peer.m_Host) + ":" + std::to_string(peer.m_Port);
}

bool cNetLog::WriteRefusal(std::string_view what, const cSocketAddress& peer, std::string_view reason,
                           std::optional<size_t> size)
{
    const std::string kind = std::string(what) + ": " + std::string(reason);
    if (size)
        return WriteLimited(kind, "%s of %d bytes from %s: %s", what, static_cast<int>(*size), PeerToText(peer),
                            reason);
    return WriteLimited(kind, "%s from %s: %s", what, PeerToText(peer), reason);
}

void cNetLog::Flush(bool evenWithinInterval)
{
    const std::scoped_lock lock(m_Mutex);
    for (auto& [kind, state] : m_Kinds)
    {
        if (state.m_HeldBack > 0 && (evenWithinInterval || IsDue(state)))
        {
            m_Log.Write("%s: %d more since the last line", kind, std::exchange(state.m_HeldBack, 0));
            state.m_LastWritten = Now();
        }
    }
}

int cNetLog::GetHeldBack(std::string_view kind) const
{
    const std::scoped_lock lock(m_Mutex);
    const auto found = m_Kinds.find(kind);
    return found != m_Kinds.end() ? found->second.m_HeldBack : 0;
}

bool cNetLog::HasHeldBack() const
{
    const std::scoped_lock lock(m_Mutex);
    return std::ranges::any_of(m_Kinds, [](const auto& kind) { return kind.second.m_HeldBack > 0; });
}

void cNetLog::Reset()
{
    const std::scoped_lock lock(m_Mutex);
    m_Kinds.clear();
}

cNetLog::cKind& cNetLog::FindKind(std::string_view kind)
{
    auto found = m_Kinds.find(kind);
    if (found == m_Kinds.end())
    {
        // A kind that has never been written is due at once, whatever the clock says.
        found = m_Kinds.emplace(std::string(kind), cKind{Now() - m_Interval - 1, 0}).first;
    }
    return found->second;
}

bool cNetLog::IsDue(const cKind& state) const
{
    return m_Interval == 0 || HasPassed(state.m_LastWritten + m_Interval - 1, Now());
}

void cNetLog::WriteLocked(cKind& state, const CString& line)
{
    if (state.m_HeldBack > 0)
        m_Log.Write("%s (%d more like it since the last)", line, std::exchange(state.m_HeldBack, 0));
    else
        m_Log.WriteLine(line);
    state.m_LastWritten = Now();
}
cNetLog& GetServerNetLog()
{
    static cNetLog log(ServerLog);
    return log;
}

cNetLog& GetClientNetLog()
{
    static cNetLog log(ClientLog);
    return log;
}
} // namespace Network
