#pragma once

#include "COMMON/Network/Messages/NetworkMessage.h"

/// A command that every machine executes in the same frame. A command class derives from tGameMessage,
/// is registered with cMPApi's catalogue, and is sent with cMPApi::Send.
class cGameMessage : public cNetworkMessage
{
public:
    /// Executes the command on the local game, on the main thread. Look-ups in the game belong here, not in Read.
    virtual void Use() {}
};

template <uint8_t Type>
    requires(Network::IsGameMessageType(Type))
using tGameMessage = tMessage<Type, cGameMessage>;
