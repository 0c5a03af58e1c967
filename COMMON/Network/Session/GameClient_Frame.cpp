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
    return m_ReceivedFrames.contains(m_ExpectedFrameNumber);
}

std::optional<cFrame> cGameClient_Frame::TakeNextFrame()
{
    const auto lock = Lock();
    auto frame = m_ReceivedFrames.extract(m_ExpectedFrameNumber);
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
    return std::move(frame.mapped());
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
    auto frame = m_SentFrames.extract(packet.m_Frame);
    if (!frame)
        return;

    for (const cServerFramePacket::cContribution& contribution : packet.m_Contributions)
    {
        cGamePacket commands{.m_Player = contribution.m_Player};
        for (const cServerFramePacket::cCommand& command : contribution.m_Commands)
        {
            if (command.m_Target == EVERYBODY || command.m_Target == m_OwnID)
                commands.m_Messages.push_back(command.m_Message);
        }
        frame.mapped().Insert(std::move(commands));
    }
    m_Link.ReceiveFacks(packet.m_SystemMessages);
    KeepRateChange(packet);

    m_ReceivedFrames.insert(std::move(frame));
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
    cByteWriter commands;
    cNetworkMessageList forEverybody;
    const size_t commandCount = WriteCommands(commands, forEverybody);
    KeepOwnFrame(std::move(forEverybody));

    cByteWriter facks;
    const size_t trailerOffset = CLIENT_FRAME_HEADER_SIZE + CONTRIBUTION_HEADER_SIZE + commands.GetSize();
    const bool hasTrailer = m_Link.WriteFacks(facks, MAX_PACKET_SIZE - trailerOffset) > 0;

    cByteWriter packet;
    packet.Write<uint8_t>(PACKET_FRAME);
    packet.Write(m_OwnFrameNumber);
    packet.Write(static_cast<uint16_t>(hasTrailer ? trailerOffset : 0));
    packet.Write(m_OwnID);
    packet.Write(static_cast<uint16_t>(commandCount));
    packet.WriteBytes(commands.GetBytes());
    packet.WriteBytes(facks.GetBytes());
    m_Link.SendFrame(m_OwnFrameNumber, packet.GetBytes(), GetFramePeriod(m_FrameRate));
}

/// Takes commands off the queues up to the first that the budget has no more room for, and returns their count.
size_t cGameClient_Frame::WriteCommands(cByteWriter& writer, cNetworkMessageList& forEverybody)
{
    const size_t budget = GetCommandBudget();
    size_t count = 0;
    for (cClient& target : m_Roster)
    {
        for (; !target.m_Outgoing.empty(); target.m_Outgoing.pop_front())
        {
            const tRef<cGameMessage>& message = target.m_Outgoing.front();
            cByteWriter entry;
            entry.Write(target.m_Number);
            WriteNetworkMessage(entry, *message);
            if (entry.GetSize() > budget)
            {
                ProgLog.Write("Message of type %d dropped: %d bytes do not fit a frame", message->GetType(),
                              entry.GetSize());
                continue;
            }
            if (writer.GetSize() + entry.GetSize() > budget)
                return count;

            writer.WriteBytes(entry.GetBytes());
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
    frame.Insert({m_OwnID, std::move(messages)});
    m_SentFrames.insert_or_assign(m_OwnFrameNumber, std::move(frame));
}

void cGameClient_Frame::QueueStatistics()
{
    if (HasPassed(m_LastPauseTime + PAUSE_FORGOTTEN_AFTER, Now()))
        m_Figures.m_PausesPerSecond = 0;
    m_Link.QueueSystemMessage(MakeRef<cSysStat>(m_Figures));
}
} // namespace Network
