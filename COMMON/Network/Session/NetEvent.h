#pragma once

#include "COMMON/Network/Messages/Kp5ClientInfo.h"

#include <variant>

namespace Network
{
/// What a session object notices on its worker and keeps for the main thread.
namespace Events
{
struct cClientAdded
{
    cClientNumber m_Client = 0;
};

struct cFatalError
{
    CString m_Text;
};

struct cGameStarted
{
};

/// Why a member is no longer in the session, as far as the machine that tells it knows.
enum class eDeparture : uint8_t
{
    Lost,    ///< It fell silent or its connection failed.
    Left,    ///< It said that it leaves.
    Removed, ///< The host kicked it.
    Unknown, ///< Told by the server, which does not say why.
};

struct cClientDropped
{
    cClientNumber m_Client = 0;
    tRef<cKp5ClientInfo> m_Record;                ///< Null if the client never sent one.
    eDeparture m_Departure = eDeparture::Unknown; ///< Only the server knows it.
};

struct cKicked
{
    int32_t m_Reason = 0;
};

/// A system message was given up, or a frame has been resent very often.
struct cAckFailed
{
    cClientNumber m_Client = EVERYBODY; ///< Only the server names one, and only for a system message.
};

struct cClientClosed
{
    cClientNumber m_Client = 0;
};

struct cInfoArrived
{
    cClientNumber m_Client = 0;
};

struct cSysChatArrived
{
    cClientNumber m_Client = 0; ///< EVERYBODY if the sender is no member.
    CString m_Text;
};

struct cNewFrq
{
    int32_t m_FrameRate = 0;
};

struct cPause
{
};
} // namespace Events

/// An event's code is its index here.
using cNetEvent = std::variant<Events::cClientAdded, Events::cFatalError, Events::cGameStarted, Events::cClientDropped,
                               Events::cKicked, Events::cAckFailed, Events::cClientClosed, Events::cInfoArrived,
                               Events::cSysChatArrived, Events::cNewFrq, Events::cPause>;
} // namespace Network
