#pragma once

#include "COMMON/Nomfc/CString.h"

#include <cstdint>

/// A game that the online listing has offered, as the lobby page's game list keeps it.
struct cOnlineGame
{
    CString m_strName;       ///< The key of the table, compared exactly.
    uint32_t m_nRoom = 0;    ///< The staging room by which the service lets a player join it.
    uint32_t m_nAddress = 0; ///< The host's IPv4 address, first byte in the highest bits.
    int m_nPing = 0;         ///< Milliseconds.
    bool m_bStale = false;   ///< Marked by the last clear of the listing, and not reported since.
};
