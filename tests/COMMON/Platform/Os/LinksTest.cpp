#include "COMMON/Platform/Os/Links/LinkClient.h"
#include "COMMON/Platform/Os/Links/LinkServer.h"
#include "COMMON/Platform/Os/Links/SharedMemory.h"
#include "COMMON/Platform/Os/Links/WindowMessage.h"
#include "tests/Support/Process.h"

#include <array>
#include <gmock/gmock.h>

#include <unistd.h>

using namespace Os;
using namespace std::chrono_literals;
using Testing::cChildProcess;
using Testing::WaitUntil;

TEST(Links, CrashedProgramBlocksNeitherItsLockNorItsLink)
{
    cChildProcess first([] {
        const auto lock = cProgramLock::TryAcquire("GAME");
        const auto server = cLinkServer::Listen("a/window");
        return pause();
    });
    std::optional<cLinkClient> client;
    ASSERT_TRUE(WaitUntil([&] { return (client = cLinkClient::Connect("a/window")).has_value(); }));
    EXPECT_FALSE(cProgramLock::TryAcquire("GAME"));
    EXPECT_FALSE(cLinkServer::Listen("a/window"));

    first.Kill();

    EXPECT_FALSE(client->Send("anyone?"));
    EXPECT_FALSE(cLinkClient::Connect("a/window"));
    EXPECT_TRUE(cProgramLock::TryAcquire("GAME"));
    const auto server = cLinkServer::Listen("a/window");
    EXPECT_TRUE(cLinkClient::Connect("a/window"));
}

TEST(Links, SenderWaitsForTheAnswerInSharedMemory)
{
    EXPECT_FALSE(cSharedMemory::Open("Block", 16));
    const auto server = cLinkServer::Listen("debugger");
    const cWindowMessage command{cWindowMessage::eKind::Command, 114};
    cChildProcess game([&] {
        const auto block = cSharedMemory::Create("Block", 16);
        auto client = cLinkClient::Connect("debugger");
        for (int i = 0; i < 3; ++i)
            client->Send(command.Encode());
        std::array<std::byte, 16> bytes{};
        block->Read(bytes);
        return static_cast<int>(bytes[15]);
    });

    int handled = 0;
    const auto answer = [&](std::string_view message) {
        EXPECT_EQ(cWindowMessage::Decode(message), command);
        std::array<std::byte, 16> bytes{};
        bytes[15] = std::byte(++handled);
        cSharedMemory::Open("Block", 16)->Write(bytes);
    };
    ASSERT_TRUE(WaitUntil([&] {
        server->Poll(answer, 60s);
        return handled > 0;
    }));

    EXPECT_EQ(handled, 3) << "a burst arrives in one call";
    EXPECT_EQ(game.Wait(), 3);
    EXPECT_FALSE(cSharedMemory::Open("Block", 17));
}

TEST(Links, PostedMessageOutlivesItsSenderAndSilenceTimesOut)
{
    const auto server = cLinkServer::Listen("options");
    cLinkClient::Connect("options")->Post("/server=1");
    EXPECT_FALSE(cLinkClient::Connect("options")->Send("unanswered", 1ms));

    std::vector<std::string> received;
    server->Poll([&](std::string_view message) { received.emplace_back(message); });

    EXPECT_THAT(received, testing::UnorderedElementsAre("/server=1", "unanswered"));
    EXPECT_FALSE(cWindowMessage::Decode("/server=1"));
    EXPECT_FALSE(cWindowMessage::Decode("\xFF...."));
}
