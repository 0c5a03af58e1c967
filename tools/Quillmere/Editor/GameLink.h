#pragma once

#include "COMMON/Platform/Os/Links/LinkClient.h"

/// The way to the window of the running game.
class cGameLink
{
public:
    /// Nothing if the game is not running.
    static std::optional<cGameLink> Find();

    /// Brings the window to the front and types Ctrl+R into it. Gives up on a game that does not answer.
    void SendReloadKey();

private:
    explicit cGameLink(Os::cLinkClient client) : m_Client(std::move(client)) {}

    Os::cLinkClient m_Client;
};
