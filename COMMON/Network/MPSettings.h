#pragma once

#include <cstdint>

/// The network's part of game_inf\mplayer.inf.
struct cMPSettings
{
    /// Throws a cException whose text is for the player, if the file cannot be read or lacks a key.
    static cMPSettings Load();

    uint16_t m_ServerPort = 0; ///< 0 takes any free port.
    uint16_t m_FinderPort = 0;
    int m_PlayerLimit = 0; ///< 0 leaves only the server's own limit.
};
