#pragma once

#include "COMMON/Nomfc/CString.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

/// The players that one of the lobby's player lists shows. The room is looked at many times a second: it is
/// enumerated only when the service's revision of its members has changed or the list has been emptied, and the list
/// is refilled only when an enumeration brings a change, since formatting and adding the lines is the costly part.
class cListedPlayers
{
public:
    struct cPlayer
    {
        CString m_Nick;
        int m_Flags = 0;
    };

    /// One player of an enumeration; index 0 begins one.
    void Take(int index, const CString& nick, int flags)
    {
        if (index < 0)
            return;
        if (index == 0)
        {
            m_Count = 0;
            m_HasChanged = false;
        }
        const auto place = static_cast<size_t>(index);
        if (place != m_Count)
            return; // Out of turn: the enumeration is not whole, and m_Count stops short.
        ++m_Count;
        if (place == m_Players.size())
            m_Players.push_back({nick, flags});
        else if (m_Players[place].m_Nick != nick || m_Players[place].m_Flags != flags)
            m_Players[place] = {nick, flags};
        else
            return;
        m_HasChanged = true;
    }

    /// At the end of an enumeration: whether the list, which has that many lines, must be filled anew from
    /// GetPlayers. An enumeration without players changes nothing.
    bool End(int lineCount)
    {
        if (m_Count == 0)
            return false;
        m_HasChanged |= m_Count != m_Players.size() || lineCount != static_cast<int>(m_Count);
        m_Players.resize(m_Count);
        m_Count = 0;
        return std::exchange(m_HasChanged, false);
    }

    const std::vector<cPlayer>& GetPlayers() const { return m_Players; }

    /// Whether the list, which has that many lines, shows the room as the service's revision of it has it; if not,
    /// the revision is taken as what the enumeration that follows shows.
    bool IsShowing(uint32_t revision, int lineCount)
    {
        if (m_Revision == revision && lineCount == static_cast<int>(m_Players.size()))
            return true;
        m_Revision = revision;
        return false;
    }

private:
    std::vector<cPlayer> m_Players;
    size_t m_Count = 0; ///< Of the enumeration under way.
    bool m_HasChanged = false;
    std::optional<uint32_t> m_Revision; ///< Of the last enumeration.
};
