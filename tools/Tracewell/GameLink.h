#pragma once

#include "COMMON/Platform/Os/Links/LinkServer.h"

class cDebugger;

/// The link at which the game looks for the debugger's window.
class cGameLink
{
public:
    cGameLink();

    /// False if another debugger was there first.
    bool IsListening() const { return m_Server != nullptr; }

    /// Hands the waiting messages to the debugger. Returns within moments, however many follow.
    void Poll(cDebugger& debugger);

private:
    std::unique_ptr<Os::cLinkServer> m_Server;
};
