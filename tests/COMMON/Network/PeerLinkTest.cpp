#include "COMMON/Network/Session/PeerLink.h"

#include "COMMON/Network/Session/FrameRateControl.h"
#include "tests/COMMON/Network/Support/RawPeer.h"

#include <gmock/gmock.h>

using namespace Network;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
class PeerLink : public testing::Test
{
protected:
    static constexpr cTicks PERIOD = 200;

    void ReceiveAck(uint8_t sequence) { m_Link.ReceiveSystemPacket({sequence, MakeRef<cACK>()}); }
    void SendFrame(cFrameNumber frame) { m_Link.SendFrame(frame, std::as_bytes(std::span(&frame, 1)), PERIOD); }
    std::vector<cPayload> TakeSent() { return std::exchange(m_Sent, {}); }

    cManualClock m_Clock{std::chrono::milliseconds(UINT32_MAX - 100)};
    std::vector<cPayload> m_Sent;
    cPeerLink m_Link{[this](cBytes payload) { m_Sent.push_back(ToPayload(payload)); }};
};

TEST_F(PeerLink, SystemMessageIsSentSixTimesAndThenMakesWayForTheNext)
{
    m_Link.QueueSystemMessage(MakeRef<cPing>());
    m_Link.QueueSystemMessage(MakeRef<cGameSessionStarted>());

    for (int tries = 0; tries < 6; ++tries)
    {
        EXPECT_TRUE(m_Link.StepSystemQueue());
        m_Clock.Advance(1000ms);
        EXPECT_TRUE(m_Link.StepSystemQueue());
        m_Clock.Advance(1ms);
        EXPECT_THAT(TakeSent(), ElementsAre(cPayload{0, 0, 14}));
    }
    EXPECT_FALSE(m_Link.StepSystemQueue());
    EXPECT_TRUE(m_Link.StepSystemQueue());
    EXPECT_THAT(TakeSent(), ElementsAre(cPayload{0, 1, 5}));
}

TEST_F(PeerLink, OnlyTheAnswerToTheMessageUnderWayFinishesIt)
{
    m_Link.QueueSystemMessage(MakeRef<cPing>());
    m_Link.QueueSystemMessage(MakeRef<cGameSessionStarted>());
    m_Link.StepSystemQueue();
    m_Clock.Advance(50ms);

    ReceiveAck(1); // Overtook a message not yet sent.
    ReceiveAck(0);
    EXPECT_EQ(m_Link.GetRoundTripAverage(), 150u);
    m_Link.StepSystemQueue();
    ReceiveAck(0); // A late copy.
    m_Clock.Advance(1001ms);
    m_Link.StepSystemQueue();
    ReceiveAck(1);
    m_Clock.Advance(1001ms);
    m_Link.StepSystemQueue();

    EXPECT_THAT(TakeSent(), ElementsAre(cPayload{0, 0, 14}, cPayload{0, 1, 5}, cPayload{0, 1, 5}));
}

TEST_F(PeerLink, MessageIsNewOnlyUpToHalfTheCircleAhead)
{
    const struct
    {
        uint8_t m_Sequence;
        cPeerLink::eReceipt m_Receipt;
    } steps[] = {{0, cPeerLink::eReceipt::New},    {0, cPeerLink::eReceipt::Repeat}, {2, cPeerLink::eReceipt::New},
                 {1, cPeerLink::eReceipt::Repeat}, {129, cPeerLink::eReceipt::New},  {2, cPeerLink::eReceipt::Repeat},
                 {255, cPeerLink::eReceipt::New},  {1, cPeerLink::eReceipt::New},    {129, cPeerLink::eReceipt::Repeat},
                 {128, cPeerLink::eReceipt::New}};
    for (const auto& step : steps)
        EXPECT_EQ(m_Link.ReceiveSystemPacket({step.m_Sequence, MakeRef<cPing>()}), step.m_Receipt) << +step.m_Sequence;
}

TEST_F(PeerLink, FrameIsResentUntilAcknowledgedAndFailsOnlyOnce)
{
    SendFrame(7);
    std::vector<int> failedAt;
    for (int resend = 1; resend <= 40; ++resend)
    {
        TakeSent();
        m_Clock.Advance(550ms);
        m_Link.ResendFrames(PERIOD);
        m_Clock.Advance(1ms);
        if (m_Link.ResendFrames(PERIOD) > 0)
            failedAt.push_back(resend);
        ASSERT_THAT(TakeSent(), ElementsAre(cPayload{7}));
    }
    EXPECT_THAT(failedAt, ElementsAre(16));

    m_Link.ReceiveSystemPacket({0, MakeRef<cFACK>(7)});
    m_Clock.Advance(1s);
    m_Link.ResendFrames(PERIOD);
    EXPECT_THAT(TakeSent(), IsEmpty());
}

TEST_F(PeerLink, FrameThatIsLongPastIsNotResent)
{
    for (const cFrameNumber frame : {250, 251, 26})
        SendFrame(frame);
    TakeSent();

    m_Clock.Advance(1s);
    m_Link.ResendFrames(PERIOD);

    EXPECT_THAT(TakeSent(), ElementsAre(cPayload{251}, cPayload{26}));
}

TEST_F(PeerLink, FrameAcknowledgementWaitsForARideAndThenGoesAlone)
{
    m_Link.OweFack(9, PERIOD);
    m_Link.OweFack(9, PERIOD);
    m_Clock.Advance(260ms);
    m_Link.SendDueFacks();
    EXPECT_THAT(TakeSent(), IsEmpty());

    m_Clock.Advance(1ms);
    m_Link.SendDueFacks();
    EXPECT_THAT(TakeSent(), ElementsAre(cPayload{0, 0, 16, 9}));
}

TEST(FrameRateControl, FollowsHowWellTheClientsKeepUp)
{
    cManualClock clock;
    cFrameRateControl control;
    control.SetParams(4, 5, 7);
    control.Start();

    const struct
    {
        std::chrono::milliseconds m_Interval;
        float m_Pauses;
        int m_Rate;
    } steps[] = {{185ms, 0, 6},    {167ms, 0, 7}, {143ms, 0, 7}, {200ms, 0, 7},
                 {143ms, 0.5f, 6}, {400ms, 0, 5}, {900ms, 1, 5}};
    for (const auto& step : steps)
    {
        for (int frame = 0; frame < 50; ++frame)
        {
            clock.Advance(step.m_Interval);
            control.OnFrameCompleted(1);
        }
        const cFrameRateControl::cClientState clients[] = {{0, {1, 0}, 0}, {1, {1, step.m_Pauses}, 0}};
        EXPECT_FALSE(control.Check(clients).m_ClientToPause);
        EXPECT_EQ(control.GetFrameRate(), step.m_Rate);
    }

    const cFrameRateControl::cClientState uneven[] = {{3, {2, 0}, 125}, {4, {0.5f, 0}, 0}, {5, {0.5f, 0}, 0}};
    EXPECT_EQ(control.Check(uneven).m_ClientToPause, 4);
}
} // namespace
