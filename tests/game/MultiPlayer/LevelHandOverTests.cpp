#include "game/MultiPlayer/LevelHandOver.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Network/NetLog.h"
#include "COMMON/Network/Transfer/TransferSender.h"
#include "COMMON/System/Logs.h"
#include "game/MultiPlayer/DirectoryPack.h"
#include "tests/COMMON/Network/Support/SimulatedNetwork.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

#include <deque>
#include <filesystem>
#include <memory>

using namespace Network;
using testing::HasSubstr;

namespace
{
constexpr uint16_t PORT = 6100;
constexpr const char* SOUND_LEVEL = "MultiPlayerName = \"Duo\"\n";

class LevelHandOverTest : public testing::Test
{
protected:
    LevelHandOverTest()
    {
        Testing::WriteFile("host/level.inf", SOUND_LEVEL);
        Testing::WriteFile("host/map.inf", "x");
        Testing::WriteFile("host/scene.grd", "grid");
    }

    /// The member on that machine, which joined with a key of its own.
    static cMemberIdentity MemberOf(size_t machine)
    {
        return {static_cast<cClientNumber>(machine),
                {cSimulatedNetwork::GetHost(machine), 1},
                static_cast<uint32_t>(100 + machine)};
    }

    cLevelOffer MakeOffer(int receiverCount)
    {
        return {"host/", "level.inf", PORT, {MemberOf(1), MemberOf(2)}, receiverCount, m_Host};
    }

    /// On a new machine, or on the last one made.
    cLevelFetch& AddFetch(const char* directory, const char* levelFile = "level.inf", bool onNewMachine = true)
    {
        cSocketSystem& machine = onNewMachine ? AddMachine() : *m_LastMachine;
        return m_Fetches.emplace_back("10.0.0.1", PORT, MemberOf(m_MachineCount).m_SessionKey, 2, levelFile, directory,
                                      machine);
    }

    cSocketSystem& AddMachine()
    {
        ++m_MachineCount;
        return *(m_LastMachine = &m_Network.AddMachine());
    }

    /// Until neither side waits any longer, or the time is up.
    void Run(cLevelOffer* offer, cTicks limit)
    {
        for (cTicks time = 0; time < limit; time += 10)
        {
            m_Network.Run(10);
            bool waiting = offer && offer->Step() == cLevelOffer::eState::Offering;
            for (cLevelFetch& fetch : m_Fetches)
                waiting = fetch.Step() == cLevelFetch::eState::Fetching || waiting;
            if (!waiting)
                return;
        }
    }

    cSimulatedNetwork m_Network;
    cSocketSystem& m_Host = m_Network.AddMachine();
    size_t m_MachineCount = 0; ///< Beside the host's.
    cSocketSystem* m_LastMachine = nullptr;
    std::deque<cLevelFetch> m_Fetches;
};

TEST_F(LevelHandOverTest, EveryClientGetsTheLevelWithoutTheGridAndTheGameMayStartOnceAllHaveAnswered)
{
    Testing::WriteFile("a/stale.inf", "from another game");
    const cLogCapture serverLog(ServerLog);
    const cLogCapture clientLog(ClientLog);
    cLevelOffer offer = MakeOffer(2);
    AddFetch("a/");
    Run(&offer, 1000);
    EXPECT_EQ(offer.Step(), cLevelOffer::eState::Offering) << "one of two has answered";
    EXPECT_EQ(offer.GetAckCount(), 1);

    AddFetch("b/");
    Run(&offer, 1000);

    EXPECT_EQ(offer.Step(), cLevelOffer::eState::Done);
    for (const char* directory : {"a", "b"})
    {
        SCOPED_TRACE(directory);
        EXPECT_EQ(Testing::ReadFile(std::filesystem::path(directory) / "level.inf"), SOUND_LEVEL);
        EXPECT_EQ(Testing::ReadFile(std::filesystem::path(directory) / "map.inf"), "x");
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(directory) / "scene.grd"));
    }
    EXPECT_FALSE(std::filesystem::exists("a/stale.inf"));
    EXPECT_EQ(m_Fetches[0].Step(), cLevelFetch::eState::Done);
    EXPECT_EQ(m_Fetches[0].GetDirectory(), "a/");
    // The host's log tells each connection, each answer and the end; each client's its connection and the level.
    EXPECT_THAT(serverLog.GetLines(), testing::ElementsAre(testing::StartsWith("The level transfer offers "),
                                                           testing::StartsWith("The level goes to 10.0.0.2:"),
                                                           testing::StartsWith("Client 1 at 10.0.0.2:"),
                                                           testing::StartsWith("The level goes to 10.0.0.3:"),
                                                           testing::StartsWith("Client 2 at 10.0.0.3:"),
                                                           "The level has reached all 2 receivers"));
    EXPECT_THAT(clientLog.GetText(), testing::AllOf(HasSubstr("The level transfer is connected to 10.0.0.1:6100"),
                                                    HasSubstr("The level has arrived whole")));
}

TEST_F(LevelHandOverTest, FetchFailsWhenTheLevelIsNotWhatTheHostNamedOrNeverComesAndLeavesNothing)
{
    const struct
    {
        const char* m_Case;
        bool m_HostOffers;
        const char* m_LevelFile;
        const char* m_Failure;
        cTicks m_FailsAfter;
    } cases[] = {
        {"the named level file is not in the pack", true, "other.inf", "DAMAGED", 1000},
        {"the host names a sound level outside the folder", true, "../host/level.inf", "DAMAGED", 1000},
        {"the host names one by an absolute path", true, "/host/level.inf", "DAMAGED", 1000},
        {"no host offers it", false, "level.inf", "TIMEOUT", 2 * 12000 + 1000 + 20},
    };
    size_t clientMachine = 0; // The host is the first.
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.m_Case);
        m_Fetches.clear();
        std::unique_ptr<cLevelOffer> offer;
        // Each case's client is a machine of its own, which the offer serves.
        const cMemberIdentity client = MemberOf(++clientMachine);
        if (test.m_HostOffers)
            offer = std::make_unique<cLevelOffer>("host/", "level.inf", PORT, std::vector{client}, 1, m_Host);
        Testing::WriteFile("c/stale.inf", "x");
        cLevelFetch& fetch = AddFetch("c/", test.m_LevelFile);
        Run(offer.get(), test.m_FailsAfter - 30);
        if (!test.m_HostOffers)
        {
            EXPECT_EQ(fetch.Step(), cLevelFetch::eState::Fetching);
        }
        Run(offer.get(), 30);
        EXPECT_EQ(fetch.Step(), cLevelFetch::eState::Failed);
        EXPECT_STREQ(fetch.GetFailure(), test.m_Failure);
        EXPECT_EQ(std::filesystem::exists("c/stale.inf"), !test.m_HostOffers) << "emptied only to be written";
        EXPECT_FALSE(std::filesystem::exists("c/level.inf"));
    }
}

TEST_F(LevelHandOverTest, NoOtherProgramOnAMembersMachineCanAnswerForIt)
{
    const cLogCapture log(ServerLog);
    GetServerNetLog().Reset();
    cLevelOffer offer = MakeOffer(1);
    cSocketSystem& memberMachine = AddMachine();
    const auto answerWith = [](std::vector<uint8_t> bytes) {
        bytes.insert(bytes.begin(), {static_cast<uint8_t>(bytes.size()), 0, 0, 0});
        return bytes;
    };
    // What a stranger that calls first at the start may write: the answer of old, answers with a wrong key and with
    // the other member's, a longer one, and bytes that are no record at all.
    for (const std::vector<uint8_t>& bytes :
         {answerWith({'1'}), answerWith({'1', 1, 2, 3, 4}), answerWith({'1', 102, 0, 0, 0}),
          answerWith({'1', 101, 0, 0, 0, 0}), std::vector<uint8_t>{'1', '1', '1', '1', '1', '1'}})
    {
        const std::shared_ptr<cSocket> stranger = memberMachine.Create(eSocketType::Stream);
        stranger->Connect({cSimulatedNetwork::GetHost(0), PORT});
        Run(&offer, 20);
        stranger->Send(std::as_bytes(std::span(bytes)));
        Run(&offer, 200);
        EXPECT_EQ(offer.Step(), cLevelOffer::eState::Offering) << testing::PrintToString(bytes);
    }
    EXPECT_EQ(offer.GetAckCount(), 0);

    AddFetch("a/", "level.inf", false);
    Run(&offer, 1000);
    EXPECT_EQ(offer.Step(), cLevelOffer::eState::Done);
    EXPECT_EQ(m_Fetches[0].Step(), cLevelFetch::eState::Done);
    EXPECT_THAT(log.GetText(), HasSubstr("Refused an answer to the level of 1 bytes from 10.0.0.2:"));
}

// A host whose program skips its own check can still hand out a level that no map can use, which would hold every
// machine of the game; each client refuses it before its world is built, naming the file and the line.
TEST_F(LevelHandOverTest, AClientRefusesAHostsLevelOfValuesBeyondTheGamesSpace)
{
    const cLogCapture clientLog(ClientLog);
    size_t clientMachine = 0; // The host is the first.
    const std::pair<const char*, const char*> cases[] = {
        {"Diameter = 1000000", "c/level.inf Detail: line 2: [Giant] "},
        {"Diameter = 100000000", "c/level.inf Detail: line 2: [Giant] "},
        {"Diameter = 1000000000000", "c/level.inf Detail: line 2: [Giant] "},
        {"Pos = 1000000000000, 0, 0", "c/level.inf Detail: line 2: [Giant] "},
        {"Nonsense = 1e999", "c/level.inf Detail: c/level.inf, line 2: 1e999 is not a number the game can hold"},
    };
    for (const auto& [value, refusal] : cases)
    {
        SCOPED_TRACE(value);
        m_Fetches.clear();
        Testing::WriteFile("hostile/level.inf", std::string(SOUND_LEVEL) +
                                                    "[Solar systems] { [Far] { [Entities] { [Giant] { " + value +
                                                    " } } } }\n");
        cDirectoryPack pack;
        pack.PackDirectory("hostile/");
        cTransferSender sender(PORT, pack.Compress(), {MemberOf(++clientMachine)}, m_Host);
        cLevelFetch& fetch = AddFetch("c/");
        for (cTicks time = 0; time < 1000 && fetch.Step() == cLevelFetch::eState::Fetching; time += 10)
        {
            m_Network.Run(10);
            sender.Step();
        }
        EXPECT_EQ(fetch.Step(), cLevelFetch::eState::Failed);
        EXPECT_STREQ(fetch.GetFailure(), "DAMAGED");
        EXPECT_FALSE(std::filesystem::exists("c/level.inf"));
        EXPECT_THAT(clientLog.GetText(), HasSubstr(refusal));
    }
}

TEST_F(LevelHandOverTest, OfferRefusesADamagedLevelAndIsGivenUpWhenAReceiverStaysAway)
{
    Testing::WriteFile("host/torn.inf", "MultiPlayerName = \"Torn\"\n[Solar systems] { [X] { = = } }\n");
    try
    {
        const cLevelOffer offer("host/", "torn.inf", PORT, {}, 1, m_Host);
        ADD_FAILURE() << "a damaged level was offered";
    }
    catch (const cException& error)
    {
        EXPECT_THAT(error.what(), HasSubstr("torn.inf"));
    }

    cLevelOffer alone("host/", "level.inf", 0, {}, 0, m_Host);
    EXPECT_EQ(alone.Step(), cLevelOffer::eState::Done) << "a skirmish has nobody to wait for";

    cLevelOffer offer = MakeOffer(1);
    Run(&offer, 12000 + 1000 - 20);
    EXPECT_EQ(offer.Step(), cLevelOffer::eState::Offering);
    Run(&offer, 40);
    EXPECT_EQ(offer.Step(), cLevelOffer::eState::TimedOut);
}
} // namespace
