#include "COMMON/Network/Session/GameClient_Frame.h"

#include "COMMON/System/Logs.h"

namespace Network
{
namespace
{
constexpr int FRAMES_PER_STATISTICS = 10;
constexpr double OLD_BUFFERED_WEIGHT = 0.6;
constexpr double NEW_BUFFERED_WEIGHT = 0.4;
constexpr cTicks PAUSE_FORGOTTEN_AFTER = 5000;
constexpr int32_t MILLISECONDS_PER_SECOND = 1000;

/// A timer needs a period of at least a millisecond.
bool IsPossibleRate(int32_t frameRate)
{
    return frameRate >= 1 && frameRate <= MILLISECONDS_PER_SECOND;
}

/// Takes the frame with that number out of the list, if it is there.
std::optional<cFrame> Extract(std::vector<cFrame>& frames, cFrameNumber number)
{
    const auto frame = std::ranges::find(frames, number, &cFrame::m_Number);
    if (frame == frames.end())
        return std::nullopt;
    cFrame taken = std::move(*frame);
    frames.erase(frame);
    return taken;
}

/// With none, the game clock would wait for a frame that this machine has not sent yet; with more, the server
/// would forget contributions that it has acknowledged.
bool IsPossibleDelay(int32_t frameDelay)
{
    return frameDelay >= 1 && frameDelay <= MAX_FRAME_DELAY;
}
} // namespace

void cGameClient_Frame::SetFrameDelay(int32_t frameDelay)
{
    const auto lock = Lock();
    m_FrameDelay = frameDelay;
}

int cGameClient_Frame::Tick()
{
    const auto lock = Lock();
    if (!IsGameStarted())
        return -1;
    ++m_FramesAhead;
    SendFrame();
    if (++m_OwnFrameNumber % FRAMES_PER_STATISTICS == 0)
        QueueStatistics();
    return m_OwnFrameNumber;
}

bool cGameClient_Frame::NeedsFrame() const
{
    const auto lock = Lock();
    return m_FramesAhead >= m_FrameDelay;
}

bool cGameClient_Frame::HasNextFrame() const
{
    const auto lock = Lock();
    return std::ranges::find(m_ReceivedFrames, m_ExpectedFrameNumber, &cFrame::m_Number) != m_ReceivedFrames.end();
}

std::optional<cFrame> cGameClient_Frame::TakeNextFrame()
{
    const auto lock = Lock();
    std::optional<cFrame> frame = Extract(m_ReceivedFrames, m_ExpectedFrameNumber);
    if (!frame)
        return std::nullopt;

    if (const auto change = m_RateChanges.extract(m_ExpectedFrameNumber))
    {
        m_FrameDelay = change.mapped().m_FrameDelay;
        m_FrameRate = change.mapped().m_FrameRate;
        Raise(Events::cNewFrq{m_FrameRate});
    }
    ++m_ExpectedFrameNumber;
    --m_FramesAhead;
    return frame;
}

void cGameClient_Frame::NotePause()
{
    const auto lock = Lock();
    const cTicks now = Now();
    m_Figures.m_PausesPerSecond =
        MILLISECONDS_PER_SECOND / static_cast<float>(std::max<cTicks>(now - m_LastPauseTime, 1));
    m_LastPauseTime = now;
}

void cGameClient_Frame::Step()
{
    const auto lock = Lock();
    if (IsGameStarted())
    {
        m_Link.SendDueFacks();
        for (int failures = m_Link.ResendFrames(GetFramePeriod(m_FrameRate)); failures > 0; --failures)
            Raise(Events::cAckFailed{});
    }
    cGameClient::Step();
}

void cGameClient_Frame::OnSessionStarted()
{
    m_OwnFrameNumber = 0;
    m_ExpectedFrameNumber = 0;
    m_FramesAhead = 0;
    m_RateChanges.clear();
    m_Figures = {};
    m_LastPauseTime = Now();
}

void cGameClient_Frame::OnFramePacket(const cServerFramePacket& packet)
{
    m_Link.OweFack(packet.m_Frame, GetFramePeriod(m_FrameRate));
    std::optional<cFrame> frame = Extract(m_SentFrames, packet.m_Frame);
    if (!frame)
        return;

    for (const cServerFramePacket::cContribution& contribution : packet.GetContributions())
    {
        cGamePacket commands{.m_Player = contribution.m_Player};
        for (const cServerFramePacket::cCommand& command : contribution.m_Commands)
        {
            if (command.m_Target == EVERYBODY || command.m_Target == m_OwnID)
                commands.m_Messages.push_back(command.m_Message);
        }
        frame->Insert(std::move(commands));
    }
    m_Link.ReceiveFacks(packet.m_Facks);
    KeepRateChange(packet);

    m_ReceivedFrames.push_back(std::move(*frame));
    m_Figures.m_BufferedFrames = static_cast<float>(m_Figures.m_BufferedFrames * OLD_BUFFERED_WEIGHT +
                                                    static_cast<double>(m_ReceivedFrames.size()) * NEW_BUFFERED_WEIGHT);
}

/// Of several in one frame, the first counts.
void cGameClient_Frame::KeepRateChange(const cServerFramePacket& packet)
{
    for (const tRef<cNetworkMessage>& message : packet.m_SystemMessages)
    {
        const cChangePar* change = message->As<cChangePar>();
        if (change && IsPossibleRate(change->m_FrameRate) && IsPossibleDelay(change->m_FrameDelay))
            m_RateChanges.try_emplace(packet.m_Frame, *change);
    }
}

void cGameClient_Frame::SendFrame()
{
    constexpr size_t TRAILER_OFFSET_POSITION = sizeof(ePacketKind) + sizeof(cFrameNumber);
    constexpr size_t COUNT_POSITION = CLIENT_FRAME_HEADER_SIZE + sizeof(cClientNumber);

    // The two numbers that are not known yet are filled in behind.
    m_Packet.Clear();
    m_Packet.Write<uint8_t>(PACKET_FRAME);
    m_Packet.Write(m_OwnFrameNumber);
    m_Packet.Write<uint16_t>(0);
    m_Packet.Write(m_OwnID);
    m_Packet.Write<uint16_t>(0);

    cNetworkMessageList forEverybody;
    m_Packet.WriteAt(COUNT_POSITION, static_cast<uint16_t>(WriteCommands(forEverybody)));
    KeepOwnFrame(std::move(forEverybody));

    const size_t trailerOffset = m_Packet.GetSize();
    if (m_Link.WriteFacks(m_Packet, MAX_PACKET_SIZE - trailerOffset) > 0)
        m_Packet.WriteAt(TRAILER_OFFSET_POSITION, static_cast<uint16_t>(trailerOffset));
    m_Link.SendFrame(m_OwnFrameNumber, m_Packet.GetBytes(), GetFramePeriod(m_FrameRate));
}

/// Takes commands off the queues into the packet up to the first that the budget has no more room for, and
/// returns their count.
size_t cGameClient_Frame::WriteCommands(cNetworkMessageList& forEverybody)
{
    const size_t budget = GetCommandBudget();
    const size_t start = m_Packet.GetSize();
    size_t count = 0;
    for (cClient& target : m_Roster)
    {
        for (; !target.m_Outgoing.empty(); target.m_Outgoing.pop_front())
        {
            const tRef<cGameMessage>& message = target.m_Outgoing.front();
            m_Entry.Clear();
            m_Entry.Write(target.m_Number);
            WriteNetworkMessage(m_Entry, *message);
            if (m_Entry.GetSize() > budget)
            {
                ProgLog.Write("Message of type %d dropped: %d bytes do not fit a frame", message->GetType(),
                              m_Entry.GetSize());
                continue;
            }
            if (m_Packet.GetSize() - start + m_Entry.GetSize() > budget)
                return count;

            m_Packet.WriteBytes(m_Entry.GetBytes());
            ++count;
            if (target.m_Number == EVERYBODY)
                forEverybody.push_back(message);
        }
    }
    return count;
}

size_t cGameClient_Frame::GetCommandBudget() const
{
    const int players = GetClientCount() - 1;
    return FRAME_BUDGET / static_cast<size_t>(std::max(1, players - 1)) - CONTRIBUTION_HEADER_SIZE;
}

/// The server does not send a machine's own commands back to it.
void cGameClient_Frame::KeepOwnFrame(cNetworkMessageList messages)
{
    cFrame frame{.m_Number = m_OwnFrameNumber};
    frame.m_Packets.reserve(m_Roster.size() - 1); // A packet for each member, so that none grows it.
    frame.Insert({m_OwnID, std::move(messages)});
    Extract(m_SentFrames, m_OwnFrameNumber);
    m_SentFrames.push_back(std::move(frame));
}

void cGameClient_Frame::QueueStatistics()
{
    if (HasPassed(m_LastPauseTime + PAUSE_FORGOTTEN_AFTER, Now()))
        m_Figures.m_PausesPerSecond = 0;
    m_Link.QueueSystemMessage(MakeRef<cSysStat>(m_Figures));
}
} // namespace Network
