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

    /// The client of the host's own record. Until it is known, the first record that calls itself the host's
    /// names it.
    void SetHostClient(Network::cClientNumber client);

    /// Once the game is starting, no record may change its empire or team; until Unlock.
    void Lock();
    void Unlock();

    /// For cMPApi::SetAcceptRecord. Only the host's own record may carry the settings: another loses the mark.
    /// A record without a client number takes the seat of FindFreeEmpire, and what the level prescribes for it; then
    /// it takes the client's number. While locked, a record of a new client, or one that would change its client's
    /// empire or team, is refused.
    bool AcceptRecord(cKp5ClientInfo& record, Network::cClientNumber client);

private:
    struct cSeat
    {
        cPlayerInfo::tPair m_Prescribed;
        bool m_IsTaken = false;
    };

    struct cHeld
    {
        Network::cClientNumber m_Client = -1;
        int32_t m_Empire = 0;
        int32_t m_Team = 0;
    };

    /// The seat of the next player who joins: the lowest that nobody holds, or 0, shared, when every seat is held or
    /// no level is chosen.
    int FindFreeEmpire() const;
    void Seat(cKp5ClientInfo& record);

    std::mutex m_Mutex;
    std::optional<std::vector<cSeat>> m_Seats;
    std::optional<Network::cClientNumber> m_HostClient;
    bool m_IsLocked = false;
    std::vector<cHeld> m_Held; ///< What each client's last accepted record held.
};
