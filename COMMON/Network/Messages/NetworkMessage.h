#pragma once

#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/RefCounted.h"
#include "COMMON/Network/Messages/ClientNumber.h"
#include "COMMON/Network/Messages/MessageReader.h"
#include "COMMON/Network/Messages/MessageType.h"

/// Anything that travels between the machines of a game: one type byte, then the fields, with no length.
/// Messages are held by tRef, from any thread. One that has been handed on is no longer changed.
class cNetworkMessage : public cRefCounted
{
public:
    virtual uint8_t GetType() const { return Network::MESSAGE_EMPTY; }

    /// Reads the fields, and throws a cException if they are damaged. It runs on a network worker, also on
    /// the server to check a packet, so it must touch nothing but the message.
    virtual void Read(cMessageReader&) {}

    /// Writes the fields.
    virtual void Write(cByteWriter&) const {}

    void WriteType(cByteWriter& writer) const { writer.Write(GetType()); }

    /// The server asks this of a client record that the given client has sent; false refuses the record.
    virtual bool AcceptFrom(Network::cClientNumber) { return true; }

    /// The message as the class of its type, or null if it is of another.
    template <class T> T* As() { return GetType() == T::TYPE ? static_cast<T*>(this) : nullptr; }
};

/// Gives a message class its type byte.
template <uint8_t Type, class TBase = cNetworkMessage> class tMessage : public TBase
{
public:
    static constexpr uint8_t TYPE = Type;

    uint8_t GetType() const final { return TYPE; }
};

/// Writes the type byte and the fields.
void WriteNetworkMessage(cByteWriter& writer, const cNetworkMessage& message);

/// Reads a type byte and the message that it announces. Throws a cException if either is damaged.
tRef<cNetworkMessage> ReadNetworkMessage(cMessageReader& reader);
