#include "COMMON/Network/Messages/NetworkMessage.h"

#include "COMMON/Network/Messages/MessageCatalogue.h"

void WriteNetworkMessage(cByteWriter& writer, const cNetworkMessage& message)
{
    message.WriteType(writer);
    message.Write(writer);
}

tRef<cNetworkMessage> ReadNetworkMessage(cMessageReader& reader)
{
    tRef<cNetworkMessage> message = reader.GetCatalogue().Create(reader.Read<uint8_t>());
    if (!message)
        reader.Fail("unknown message type");
    message->Read(reader);
    return message;
}
