#pragma once

#include "COMMON/Network/Transfer/TransferConnection.h"

#include <cstdint>

/// The network's part of game_inf\mplayer.inf.
struct cMPSettings
{
    /// Throws a cException whose text is for the player, if the file cannot be read or lacks a key.
    static cMPSettings Load();

    uint16_t m_ServerPort = 0; ///< 0 takes any free port.
    uint16_t m_FinderPort = 0;
    int m_PlayerLimit = 0; ///< 0 leaves only the server's own limit.
    /// TRANSFERPORT, which may be left out. Copies of the game that run side by side, as tests do, need one each.
    uint16_t m_TransferPort = TRANSFER_PORT;
};
