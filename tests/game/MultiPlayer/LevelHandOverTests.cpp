#include "game/MultiPlayer/LevelHandOver.h"

#include "COMMON/Datatypes/Exception.h"
#include "tests/COMMON/Network/Support/SimulatedNetwork.h"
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

    cLevelOffer MakeOffer(int receiverCount)
    {
        return {"host/",       "level.inf",
                PORT,          {{cSimulatedNetwork::GetHost(1), 1}, {cSimulatedNetwork::GetHost(2), 1}},
                receiverCount, m_Host};
    }

    cLevelFetch& AddFetch(const char* directory, const char* levelFile = "level.inf")
    {
        return m_Fetches.emplace_back("10.0.0.1", PORT, 2, levelFile, directory, m_Network.AddMachine());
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
    std::deque<cLevelFetch> m_Fetches;
};

TEST_F(LevelHandOverTest, EveryClientGetsTheLevelWithoutTheGridAndTheGameMayStartOnceAllHaveAnswered)
{
    Testing::WriteFile("a/stale.inf", "from another game");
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
        const cSocketAddress client{cSimulatedNetwork::GetHost(++clientMachine), 1};
        if (test.m_HostOffers)
            offer = std::make_unique<cLevelOffer>("host/", "level.inf", PORT, std::vector<cSocketAddress>{client}, 1,
                                                  m_Host);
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
