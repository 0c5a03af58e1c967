#pragma once

#include "COMMON/Network/Transfer/TransferConnection.h"

#include <cstdint>

/// The network's part of game_inf\mplayer.inf.
struct cMPSettings
{
    /// Throws a cException whose text is for the player if the file is missing, does not parse or lacks a key, or if
    /// a port, the player limit or a join parameter lies outside what the network can use. All but a missing file are
    /// told with the file and the line.
    static cMPSettings Load();

    uint16_t m_ServerPort = 0; ///< 0 takes any free port.
    uint16_t m_FinderPort = 0;
    int m_PlayerLimit = 0; ///< 0 leaves only the server's own limit; the file gives 1 to its largest.
    /// TRANSFERPORT, which may be left out. Copies of the game that run side by side, as tests do, need one each.
    uint16_t m_TransferPort = TRANSFER_PORT;
    int m_JoinTime = 5000;   ///< JOINTIME, milliseconds that one attempt to join may take; may be left out.
    int m_JoinAttempts = 10; ///< JOINNUMBER, attempts that a join makes; may be left out.
};
