#pragma once

#include "COMMON/Network/Messages/NetworkMessage.h"

/// A command that every machine executes in the same frame. A command class derives from tGameMessage,
/// is registered with cMPApi's catalogue, and is sent with cMPApi::Send.
class cGameMessage : public cNetworkMessage
{
public:
    /// Executes the command on the local game, on the main thread. Look-ups in the game belong here, not in Read.
    /// The sender is the player whose packet carried the command, the same on every machine, so that a command
    /// can be refused alike everywhere; Network::LOCAL_SENDER without a session.
    virtual void Use(Network::cClientNumber /*sender*/) {}
};

template <uint8_t Type>
    requires(Network::IsGameMessageType(Type))
using tGameMessage = tMessage<Type, cGameMessage>;
