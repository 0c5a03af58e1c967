#pragma once

#include "COMMON/Network/Messages/Kp5ClientInfo.h"

#include <mutex>
#include <optional>
#include <vector>

/// The empire seats of the level that the host has chosen, for the session's worker to hand out as the players'
/// records arrive. The setup screen sets them on the main thread; the worker reads them under a lock, and never
/// the screen itself.
class cSeatTable
{
public:
    /// One seat for each pair, which holds what the level prescribes for its player (-1 where the player chooses).
    /// The seats already taken by the host and the computer players are marked.
    void SetSeats(const std::vector<cPlayerInfo::tPair>& seats, const std::vector<bool>& taken);

    /// No level is chosen: records keep their seats.
    void Clear();

    /// For cMPApi::SetAcceptRecord. A record without a client number takes the first free seat, and what the
    /// level prescribes for it; then it takes the client's number. It is always accepted.
    bool AcceptRecord(cKp5ClientInfo& record, Network::cClientNumber client);

private:
    struct cSeat
    {
        cPlayerInfo::tPair m_Prescribed;
        bool m_IsTaken = false;
    };

    std::mutex m_Mutex;
    std::optional<std::vector<cSeat>> m_Seats;
};
