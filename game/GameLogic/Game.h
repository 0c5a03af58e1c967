#pragma once

#include "COMMON/Datatypes/Singleton.h"

/// The running game: how it is played and what runs it.
class cGame : public tSingleton<cGame>
{
public:
    /// A level started by the multiplayer session start, played by several machines in step.
    bool IsNetworkSession() const { return m_SinglePlayer == 0; }

    int m_SinglePlayer = 1; ///< 0 in a network session.
};
