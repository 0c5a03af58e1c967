#pragma once

#include "COMMON/Network/Session/FackQueue.h"
#include "COMMON/Network/Session/ResendList.h"
#include "COMMON/Network/Session/SessionPacket.h"

#include <algorithm>
#include <deque>
#include <functional>

namespace Network
{
/// Makes the exchange with one peer reliable; the server has one for each client, a client one for the server.
/// System messages are numbered and go one at a time. Frames go at once, and again until they are acknowledged.
/// The owner's lock guards it.
class cPeerLink
{
public:
    using cSend = std::function<void(cBytes payload)>;

    explicit cPeerLink(cSend send);

    /// Begins the numbering anew. What is queued stays.
    void Restart();

    void NoteReceive() { m_LastReceiveTime = Now(); }
    cTicks GetLastReceiveTime() const { return m_LastReceiveTime; }
    cTicks GetRoundTripAverage() const { return m_RoundTripAverage; }

    /// Whether no system message waits, and nothing was sent for longer than the given time.
    bool IsIdleFor(cTicks time) const;

    void QueueSystemMessage(tRef<cNetworkMessage> message) { m_SystemQueue.push_back(std::move(message)); }

    /// How many of the queued system messages, the one under way included, the predicate picks.
    template <class TPredicate> size_t CountQueued(TPredicate isPicked) const
    {
        return static_cast<size_t>(
            std::ranges::count_if(m_SystemQueue, [&](const auto& queued) { return isPicked(*queued); }));
    }

    bool HasQueued() const { return !m_SystemQueue.empty(); }

    /// Sends the first queued message if its time has come. False if it was given up instead.
    bool StepSystemQueue();

    /// Sends a message once and at once, with the present sequence number.
    void SendSystemMessage(const cNetworkMessage& message) { SendSystemPacket(m_SendSequence, message); }

    /// Sends a last message once and at once, numbered past the one under way, so that the peer takes it as new
    /// whether or not that one has reached it. Nothing queued is sent after it.
    void SendFinalSystemMessage(const cNetworkMessage& message);

    /// The same with the sequence number 0, for frame acknowledgements.
    void SendUnnumbered(const cNetworkMessage& message) { SendSystemPacket(0, message); }

    /// Acknowledges a received system message by its own sequence number.
    void Acknowledge(const cSystemPacket& packet);

    enum class eReceipt
    {
        Acknowledgement, ///< Dealt with.
        Repeat,          ///< To be acknowledged only.
        New,             ///< To be handled and acknowledged.
    };

    eReceipt ReceiveSystemPacket(const cSystemPacket& packet);

    /// Sends a frame packet, and keeps it for resending.
    void SendFrame(cFrameNumber frame, cBytes payload, cTicks framePeriod);

    /// Returns how many of them have only now been resent too often. They are not given up.
    int ResendFrames(cTicks framePeriod);

    /// Notes that the peer is owed an acknowledgement for the frame.
    void OweFack(cFrameNumber frame, cTicks framePeriod);

    /// Acts on the frame acknowledgements that rode on a frame packet.
    void ReceiveFacks(const cFrameSet& facks);

    /// Writes as many of the owed acknowledgements as fit into the room, due or not, and returns their count.
    size_t WriteFacks(cByteWriter& writer, size_t room);

    /// Sends, each alone, those that found no frame packet in time.
    void SendDueFacks();

private:
    static constexpr uint8_t NO_SEQUENCE = 0xFF;
    static constexpr uint8_t MAX_SEQUENCE_AHEAD = 127;
    static constexpr cTicks INITIAL_ROUND_TRIP = 250;

    void Send(cBytes payload);
    void SendSystemPacket(uint8_t sequence, const cNetworkMessage& message);
    void OnAck(uint8_t sequence);
    void FinishHead();
    cTicks GetResendTimeout(cTicks framePeriod) const;

    cSend m_Send;
    cByteWriter m_SystemPacket; ///< Written anew for each system packet.
    cTicks m_LastReceiveTime;
    cTicks m_LastSendTime;
    cTicks m_RoundTripAverage = INITIAL_ROUND_TRIP;

    std::deque<tRef<cNetworkMessage>> m_SystemQueue;
    uint8_t m_SendSequence = 0;
    uint8_t m_LastReceivedSequence = NO_SEQUENCE;
    int m_Tries = 0; ///< How often the first queued message has been sent.
    cTicks m_SentTime = 0;

    cResendList m_ResendList;
    cFackQueue m_FackQueue;
};
} // namespace Network
