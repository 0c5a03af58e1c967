#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Bytes.h"
#include "COMMON/Network/NetLog.h"
#include "COMMON/Network/Session/MemberIdentity.h"
#include "COMMON/Network/Transfer/TransferReceiver.h"
#include "COMMON/Network/Transfer/TransferSender.h"
#include "COMMON/Platform/Os/ObjectMemory.h"
#include "tests/COMMON/Network/Support/SimulatedNetwork.h"
#include "tests/COMMON/System/Support/LogCapture.h"

#include <gmock/gmock.h>

#include <malloc.h>

#include <deque>

using namespace Network;
using namespace std::string_view_literals;
using testing::ElementsAre;

namespace
{
class Transfer : public testing::Test
{
protected:
    void AddReceiver(cSocketSystem& machine, size_t capacity = MAX_TRANSFER_SIZE, uint32_t key = KEY)
    {
        m_Receivers.emplace_back("10.0.0.1:6000", TRANSFER_PORT, key, capacity, machine);
    }

    void Run(cTransferSender& sender)
    {
        for (int update = 0; update < 10; ++update)
        {
            m_Network.Run(1);
            sender.Step();
            for (cTransferReceiver& receiver : m_Receivers)
                receiver.Step();
        }
    }

    cSimulatedNetwork m_Network;
    cSocketSystem& m_Host = m_Network.AddMachine();
    cSocketSystem& m_Guest = m_Network.AddMachine();
    static constexpr uint32_t KEY = 0x5EED;
    const std::vector<cMemberIdentity> m_Allowed{{1, {cSimulatedNetwork::GetHost(1), 1234}, KEY}};
    std::deque<cTransferReceiver> m_Receivers;
};

TEST_F(Transfer, LateClientWithAReusedNumberIsServedAndAStrangerIsNot)
{
    const std::string block(MAX_TRANSFER_SIZE, 'b');
    cTransferSender sender(TRANSFER_PORT, AsBytes(block), m_Allowed, m_Host);
    AddReceiver(m_Network.AddMachine());
    for (int count = 1; count <= 2; ++count)
    {
        AddReceiver(m_Guest);
        Run(sender);
        EXPECT_TRUE(AsText(m_Receivers.back().GetData()) == block);
        EXPECT_EQ(sender.GetAckCount(), 1) << "a member counts once, however often it answers";
    }
    EXPECT_EQ(m_Receivers.front().GetReceivedSize(), 0u);
}

TEST_F(Transfer, OnlyTheMembersKeyFromItsMachineCountsAsItsAnswer)
{
    cTransferSender sender(TRANSFER_PORT, AsBytes("level"), m_Allowed, m_Host);
    AddReceiver(m_Guest, MAX_TRANSFER_SIZE, KEY + 1);
    Run(sender);
    EXPECT_TRUE(AsText(m_Receivers.back().GetData()) == "level") << "served, as it is on a member's machine";
    EXPECT_EQ(sender.GetAckCount(), 0);

    AddReceiver(m_Guest);
    Run(sender);
    EXPECT_EQ(sender.GetAckCount(), 1);
}

TEST_F(Transfer, AStrangerThatSendsMoreThanAnAnswerIsCutOffAndTheMemberStillCounts)
{
    const cLogCapture log(ServerLog);
    GetServerNetLog().Reset();
    cTransferSender sender(TRANSFER_PORT, AsBytes("level"), m_Allowed, m_Host);
    std::vector<std::byte> longer = cTransferSender::MakeAnswer(KEY);
    longer.push_back(std::byte{0});
    cByteWriter tooLong;
    tooLong.Write(static_cast<uint32_t>(longer.size()));
    tooLong.WriteBytes(longer);
    const std::vector<std::byte> emptyRecords((cTransferConnection::MAX_WAITING_RECORDS + 4) * sizeof(uint32_t));

    for (const Network::cBytes sent : {tooLong.GetBytes(), Network::cBytes(emptyRecords)})
    {
        const auto stranger = m_Guest.Create(eSocketType::Stream);
        stranger->Connect({cSimulatedNetwork::GetHost(0), TRANSFER_PORT});
        Run(sender);
        stranger->Send(sent);
        Run(sender);
        EXPECT_EQ(sender.GetAckCount(), 0);
    }
    EXPECT_THAT(log.GetText(),
                testing::HasSubstr("Gave up a level transfer from " + AddressToText(cSimulatedNetwork::GetHost(1))));
    EXPECT_EQ(GetServerNetLog().GetHeldBack(
                  "Gave up a level transfer: it closed before it answered, or sent what is no answer"),
              1)
        << "both were cut off, the second within the first's second";

    AddReceiver(m_Guest);
    Run(sender);
    EXPECT_EQ(sender.GetAckCount(), 1);
}

#ifdef __SANITIZE_ADDRESS__
// The address sanitizer's runtime counts the bytes that its heap holds.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

TEST_F(Transfer, ConnectionsFromAMembersMachineThatReadNothingShareOneCopyOfTheLevel)
{
    // Under the address sanitizer its own heap holds every block, and it counts them itself.
    const auto heapInUse = []() -> size_t {
#ifdef __SANITIZE_ADDRESS__
        return __sanitizer_get_current_allocated_bytes();
#else
        const struct mallinfo2 heap = mallinfo2();
        return heap.uordblks + heap.hblkhd;
#endif
    };
    const std::string block(MAX_TRANSFER_SIZE, 'b');
    cTransferSender sender(TRANSFER_PORT, AsBytes(block), m_Allowed, m_Host);
    std::vector<std::unique_ptr<cSocket>> silent;
    for (int count = 0; count < 32; ++count)
    {
        silent.push_back(m_Guest.Create(eSocketType::Stream));
        silent.back()->Connect({cSimulatedNetwork::GetHost(0), TRANSFER_PORT});
    }
    m_Network.Run(1);
    const size_t before = heapInUse();
    Run(sender);
    EXPECT_LT(heapInUse() - before, 4 * MAX_TRANSFER_SIZE) << "32 connections, each waiting to send the level";

    AddReceiver(m_Guest);
    Run(sender);
    EXPECT_TRUE(AsText(m_Receivers.back().GetData()) == block);
    EXPECT_EQ(sender.GetAckCount(), 1);
}

TEST_F(Transfer, BlockThatDoesNotFitIsNeitherTakenNorAcknowledged)
{
    for (const size_t capacity : {size_t(100), MAX_TRANSFER_SIZE})
    {
        cTransferSender sender(TRANSFER_PORT, AsBytes(std::string(capacity + 1, 'b')), m_Allowed, m_Host);
        AddReceiver(m_Guest, capacity);
        Run(sender);
        EXPECT_EQ(m_Receivers.back().GetReceivedSize(), 0u);
        EXPECT_EQ(sender.GetAckCount(), 0);
    }
}

TEST_F(Transfer, AnswerCountsEvenIfItsSenderHasLeftSince)
{
    cTransferSender sender(TRANSFER_PORT, AsBytes("level"), m_Allowed, m_Host);
    AddReceiver(m_Guest);
    m_Network.Run(1);
    sender.Step();
    m_Network.Run(1);
    m_Receivers.back().Step();
    m_Receivers.clear();

    Run(sender);

    EXPECT_EQ(sender.GetAckCount(), 1);
}

TEST_F(Transfer, ServerNumbersItsClientsAndExchangesWholeRecords)
{
    cMultiTransfer_Server server(TRANSFER_PORT, {m_Allowed[0].m_Address}, m_Host);
    const auto connect = [&] {
        auto socket = m_Guest.Create(eSocketType::Stream);
        socket->Connect({cSimulatedNetwork::GetHost(0), TRANSFER_PORT});
        m_Network.Run(1);
        return socket;
    };
    const auto first = connect();
    connect().reset();
    m_Network.Run(1);
    const auto second = connect();
    EXPECT_THAT(server.GetClients(), ElementsAre(0, 1));

    for (const char byte : "\5\0\0\0first\2\0\0\0ok\1\0\x10\0"sv)
    {
        if (byte == '\x10')
        {
            std::array<std::byte, 3> buffer{};
            EXPECT_EQ(AsText(std::span(buffer).first(server.Receive(1, buffer))), "fir");
            EXPECT_EQ(AsText(std::span(buffer).first(server.Receive(1, buffer))), "ok");
        }
        second->Send(AsBytes({&byte, 1}));
        m_Network.Run(1);
    }
    EXPECT_FALSE(server.Send(1, AsBytes("cut off for announcing too much")));

    EXPECT_TRUE(server.Send(0, AsBytes("hi")));
    std::array<std::byte, 10> buffer{};
    EXPECT_EQ(AsText(std::span(buffer).first(first->Recv(buffer))), "\2\0\0\0hi"sv);
}
} // namespace
