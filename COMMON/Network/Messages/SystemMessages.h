#pragma once

#include "COMMON/Network/Messages/Kp5ClientInfo.h"

#include <string>
#include <vector>

// The messages by which the server and its clients run a session.

namespace Network
{
/// A message whose only field is one number.
template <uint8_t Type, class TValue> class tValueMessage final : public tMessage<Type>
{
public:
    explicit tValueMessage(TValue value = 0) : m_Value(value) {}

    void Read(cMessageReader& reader) override { m_Value = reader.Read<TValue>(); }
    void Write(cByteWriter& writer) const override { writer.Write(m_Value); }

    TValue m_Value;
};

using cGameSessionStarted = tMessage<MESSAGE_GAME_SESSION_STARTED>;
using cClientClose = tMessage<MESSAGE_CLIENT_CLOSE>;
using cPing = tMessage<MESSAGE_PING>;

/// Acknowledges whichever system message is in flight.
using cACK = tMessage<MESSAGE_ACK>;

/// Acknowledges the frame of that number.
using cFACK = tValueMessage<MESSAGE_FACK, uint8_t>;

using cGameClientAdded = tValueMessage<MESSAGE_GAME_CLIENT_ADDED, cClientNumber>;
using cGameClientDropped = tValueMessage<MESSAGE_GAME_CLIENT_DROPPED, cClientNumber>;

/// The server's answer to a machine that announces itself: the key by which it may join, and by which the
/// session knows it later, as when it fetches the level. It travels unnumbered and is never acknowledged.
using cJoinOffer = tValueMessage<MESSAGE_JOIN_OFFER, uint32_t>;

/// The machine's answer to the offer, with its key: only now does the server give it a seat. Unnumbered too.
using cJoinRequest = tValueMessage<MESSAGE_JOIN_REQUEST, uint32_t>;

/// The value is the reason, one of eKickReason.
using cKicked = tValueMessage<MESSAGE_KICKED, int32_t>;

/// Why the server puts a client out of the session.
enum eKickReason : int32_t
{
    KICK_REMOVED = 0,        ///< The host has removed the player.
    KICK_SESSION_CLOSED = 1, ///< The host has ended the session.
    KICK_BANNED = 2,         ///< A player whom the host removed tries to come back.
    KICK_LEFT_BEHIND = 3,    ///< The host has gone on without a player whom he had not heard for long.
    KICK_GAME_STARTED = 4,   ///< A machine asks to join a game that has started, which takes nobody more.
    KICK_GAME_FULL = 5,      ///< A machine asks to join a game that has all the players it takes.
};

/// Asks a client that runs ahead of the others to stand still for a frame. The value means nothing.
using cPause = tValueMessage<MESSAGE_PAUSE, int32_t>;

/// Tells a new client its number, and who is there already.
class cGameClientInit final : public tMessage<MESSAGE_GAME_CLIENT_INIT>
{
public:
    struct cEntry
    {
        cClientNumber m_Client = 0;
        tRef<cKp5ClientInfo> m_Record; ///< Null if the client has sent none yet.
    };

    void Read(cMessageReader& reader) override;
    void Write(cByteWriter& writer) const override;

    cClientNumber m_Receiver = 0;
    std::vector<cEntry> m_Entries; ///< The latest to join comes first.
};

/// Carries a client's record to the server, and from there to everybody.
class cSetAuxiliaryClientInfo final : public tMessage<MESSAGE_SET_AUXILIARY_CLIENT_INFO>
{
public:
    cSetAuxiliaryClientInfo() : m_Record(MakeRef<cKp5ClientInfo>()) {}
    cSetAuxiliaryClientInfo(cClientNumber client, tRef<cKp5ClientInfo> record);

    void Read(cMessageReader& reader) override;
    void Write(cByteWriter& writer) const override;

    cClientNumber m_Client = 0;
    tRef<cKp5ClientInfo> m_Record;
};

/// Carries a line of chat to the server, and from there to everybody.
class cSysChat final : public tMessage<MESSAGE_SYS_CHAT>
{
public:
    explicit cSysChat(cClientNumber sender = 0, std::string_view text = {}) : m_Sender(sender), m_Text(text) {}

    void Read(cMessageReader& reader) override;
    void Write(cByteWriter& writer) const override;

    cClientNumber m_Sender;
    std::string m_Text;
};

/// How well a client keeps up.
struct cClientFigures
{
    float m_BufferedFrames = 0; ///< A running average of the frames that wait to be executed.
    float m_PausesPerSecond = 0;
};

class cSysStat final : public tMessage<MESSAGE_SYS_STAT>
{
public:
    explicit cSysStat(const cClientFigures& figures = {}) : m_Figures(figures) {}

    void Read(cMessageReader& reader) override;
    void Write(cByteWriter& writer) const override;

    cClientFigures m_Figures;
};

/// Changes the pace of the game, from the frame on that carries the message.
class cChangePar final : public tMessage<MESSAGE_CHANGE_PAR>
{
public:
    explicit cChangePar(int32_t frameDelay = 0, int32_t frameRate = 0)
        : m_FrameDelay(frameDelay), m_FrameRate(frameRate)
    {
    }

    void Read(cMessageReader& reader) override;
    void Write(cByteWriter& writer) const override;

    int32_t m_FrameNumber = 0; ///< Sent as 0.
    int32_t m_FrameDelay;
    int32_t m_FrameRate;
};
} // namespace Network
