#include "COMMON/Network/Session/PeerLink.h"

#include "COMMON/Network/Messages/SystemMessages.h"

namespace Network
{
namespace
{
constexpr int MAX_SYSTEM_TRIES = 6;
constexpr cTicks SYSTEM_RETRY_TIME = 1000;

// In tenths of a frame period. An acknowledgement must be under way before its frame is sent again.
constexpr cTicks FACK_WAIT_TENTHS = 13;
constexpr cTicks RESEND_WAIT_TENTHS = 15;

constexpr size_t FACK_SIZE = sizeof(eMessageType) + sizeof(cFrameNumber);
} // namespace

cPeerLink::cPeerLink(cSend send) : m_Send(std::move(send)), m_LastReceiveTime(Now()), m_LastSendTime(m_LastReceiveTime)
{
}

void cPeerLink::Restart()
{
    m_Tries = 0;
    m_SendSequence = 0;
    m_LastReceivedSequence = NO_SEQUENCE;
    m_RoundTripAverage = INITIAL_ROUND_TRIP;
    NoteReceive();
}

bool cPeerLink::IsIdleFor(cTicks time) const
{
    return m_SystemQueue.empty() && HasPassed(m_LastSendTime + time, Now());
}

bool cPeerLink::StepSystemQueue()
{
    if (m_SystemQueue.empty() || (m_Tries > 0 && !HasPassed(m_SentTime + SYSTEM_RETRY_TIME, Now())))
        return true;
    if (m_Tries >= MAX_SYSTEM_TRIES)
    {
        FinishHead();
        ++m_SendSequence;
        return false;
    }
    SendSystemMessage(*m_SystemQueue.front());
    m_SentTime = Now();
    ++m_Tries;
    return true;
}

cPeerLink::eReceipt cPeerLink::ReceiveSystemPacket(const cSystemPacket& packet)
{
    if (packet.m_Message->As<cACK>())
    {
        OnAck(packet.m_Sequence);
        return eReceipt::Acknowledgement;
    }
    if (const cFACK* fack = packet.m_Message->As<cFACK>())
    {
        m_ResendList.Remove(fack->m_Value);
        return eReceipt::Acknowledgement;
    }
    // Datagrams overtake each other: only a sequence up to half the circle ahead of the last one handled is new.
    // Anything else is a late copy, which the peer may still wait to see acknowledged.
    const auto ahead = static_cast<uint8_t>(packet.m_Sequence - m_LastReceivedSequence);
    if (ahead == 0 || ahead > MAX_SEQUENCE_AHEAD)
        return eReceipt::Repeat;
    m_LastReceivedSequence = packet.m_Sequence;
    return eReceipt::New;
}

void cPeerLink::SendFinalSystemMessage(const cNetworkMessage& message)
{
    const auto sequence = static_cast<uint8_t>(m_SendSequence + (m_Tries > 0 ? 1 : 0));
    SendSystemPacket(sequence, message);
    m_SendSequence = static_cast<uint8_t>(sequence + 1);
    m_SystemQueue.clear();
    m_Tries = 0;
}

void cPeerLink::Acknowledge(const cSystemPacket& packet)
{
    SendSystemPacket(packet.m_Sequence, cACK());
}

void cPeerLink::SendFrame(cFrameNumber frame, cBytes payload, cTicks framePeriod)
{
    m_ResendList.Add(frame, payload, Now() + GetResendTimeout(framePeriod));
    Send(payload);
}

int cPeerLink::ResendFrames(cTicks framePeriod)
{
    int failures = 0;
    const cTicks now = Now();
    const cTicks timeout = GetResendTimeout(framePeriod);
    for (const cResendList::cRecord* record = m_ResendList.FirstDue(now, timeout); record;
         record = m_ResendList.NextDue(now, timeout))
    {
        Send(record->m_Payload);
        failures += record->HasJustFailed() ? 1 : 0;
    }
    return failures;
}

void cPeerLink::OweFack(cFrameNumber frame, cTicks framePeriod)
{
    m_FackQueue.AddUnique(frame, Now() + framePeriod * FACK_WAIT_TENTHS / 10);
}

void cPeerLink::ReceiveFacks(const cFrameSet& facks)
{
    for (size_t frame = 0; frame < facks.size(); ++frame)
    {
        if (facks[frame])
            m_ResendList.Remove(static_cast<cFrameNumber>(frame));
    }
}

size_t cPeerLink::WriteFacks(cByteWriter& writer, size_t room)
{
    size_t count = 0;
    for (; count < room / FACK_SIZE; ++count)
    {
        const std::optional<cFrameNumber> frame = m_FackQueue.PopFirst();
        if (!frame)
            break;
        WriteNetworkMessage(writer, cFACK(*frame));
    }
    return count;
}

void cPeerLink::SendDueFacks()
{
    while (const std::optional<cFrameNumber> frame = m_FackQueue.PopDue(Now()))
        SendUnnumbered(cFACK(*frame));
}

void cPeerLink::Send(cBytes payload)
{
    m_Send(payload);
    m_LastSendTime = Now();
}

void cPeerLink::SendSystemPacket(uint8_t sequence, const cNetworkMessage& message)
{
    m_SystemPacket.Clear();
    WriteSystemPacket(m_SystemPacket, sequence, message);
    Send(m_SystemPacket.GetBytes());
}

void cPeerLink::OnAck(uint8_t sequence)
{
    // Only the answer to the message under way finishes it; a late one for an earlier message, or one that
    // overtook a message not yet sent, changes nothing.
    if (m_Tries == 0 || sequence != m_SendSequence)
        return;
    m_RoundTripAverage = (Now() - m_SentTime + m_RoundTripAverage) / 2;
    FinishHead();
    ++m_SendSequence;
}

void cPeerLink::FinishHead()
{
    m_SystemQueue.pop_front();
    m_Tries = 0;
}

cTicks cPeerLink::GetResendTimeout(cTicks framePeriod) const
{
    return m_RoundTripAverage + framePeriod * RESEND_WAIT_TENTHS / 10;
}
} // namespace Network
