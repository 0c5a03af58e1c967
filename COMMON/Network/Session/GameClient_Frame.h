#pragma once

#include "COMMON/Network/Session/Frame.h"
#include "COMMON/Network/Session/GameClient.h"

#include <map>

namespace Network
{
/// A machine's half of the lock-step: sends the local player's commands frame by frame, and keeps the frames
/// that come back, completed with those commands, until they are taken in order.
class cGameClient_Frame final : public cGameClient
{
public:
    /// What all the other players together may put into one frame, so that it still fits a datagram.
    static constexpr size_t FRAME_BUDGET = 65000;

    cGameClient_Frame(cSocketSystem& sockets, cMessageCatalogue catalogue) : cGameClient(sockets, std::move(catalogue))
    {
    }
    ~cGameClient_Frame() override { Disconnect(); }

    void SetFrameDelay(int32_t frameDelay);

    /// Sends the next frame's commands, none as well as any. Returns the number of the frame after it,
    /// or -1 before the game has started.
    int Tick();

    /// Whether so many frames are under way that one must be executed before another is sent.
    bool NeedsFrame() const;

    bool HasNextFrame() const;

    /// A change of pace that came with the frame takes effect now, and raises cNewFrq.
    std::optional<cFrame> TakeNextFrame();

    /// Counts a halt of the game clock into the figures by which the server sets the pace.
    void NotePause();

private:
    void Step() override;
    void OnSessionStarted() override;
    void OnFramePacket(const cServerFramePacket& packet) override;

    // The rest needs the lock.

    void KeepRateChange(const cServerFramePacket& packet);
    void SendFrame();
    size_t WriteCommands(cNetworkMessageList& forEverybody);
    size_t GetCommandBudget() const;
    void KeepOwnFrame(cNetworkMessageList messages);
    void QueueStatistics();

    int32_t m_FrameRate = START_FRAME_RATE;
    int32_t m_FrameDelay = 0;
    int32_t m_FramesAhead = 0; ///< Sent less taken.
    cFrameNumber m_OwnFrameNumber = 0;
    cFrameNumber m_ExpectedFrameNumber = 0;

    // Only a few at a time, found by their numbers.
    std::vector<cFrame> m_SentFrames; ///< With the own commands alone.
    std::vector<cFrame> m_ReceivedFrames;
    std::map<cFrameNumber, cChangePar> m_RateChanges;

    cClientFigures m_Figures;
    cTicks m_LastPauseTime = 0;

    // Written anew for each frame, so that sending allocates nothing.
    cByteWriter m_Packet;
    cByteWriter m_Entry; ///< One command and its target.
};
} // namespace Network
