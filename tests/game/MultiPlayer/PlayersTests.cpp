#include "game/MultiPlayer/Players.h"

#include "COMMON/Datatypes/TextCharacter.h"
#include "game/MultiPlayer/SeatTable.h"
#include "tests/COMMON/Network/Support/SimulatedGame.h"

#include <gmock/gmock.h>

namespace
{
cKp5ClientInfo ComputerPlayer(const char* name, int32_t empire)
{
    cKp5ClientInfo record;
    record.m_szName = name;
    record.m_nEmpire = empire;
    record.m_nTeam = empire + 10;
    record.m_nRace = 2;
    return record;
}

/// A host and one client, as the host's roster sees them.
class Players : public testing::Test
{
protected:
    Players()
    {
        m_Game.Gather();
        m_Players.SetFront(&m_Game[0].m_Api);
    }

    ~Players() override { m_Players.SetFront(nullptr); }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        cKp5ClientInfo record;
        for (int index = 0; m_Players.GetPlayerInfo(index, record); ++index)
            names.push_back(CStringFormat("%s:%d", record.GetName(), record.GetClientNumber()).Str());
        return names;
    }

    cSimulatedGame m_Game{2};
    cPlayers& m_Players = cPlayers::Get();
};
} // namespace

TEST_F(Players, NetworkPlayersComeFirstAndComputerPlayersAfterThem)
{
    m_Players.AddComputerPlayer(ComputerPlayer("Computer 0", 2));
    EXPECT_EQ(m_Players.GetPlayerCount(), 3);
    EXPECT_THAT(Names(), testing::ElementsAre("Player 0:0", "Player 1:1", "Computer 0:-1"));
    EXPECT_EQ(m_Players.GetComputerSlot(0), -1);
    EXPECT_EQ(m_Players.GetComputerSlot(1), -1);
    EXPECT_EQ(m_Players.GetComputerSlot(2), 0);

    cKp5ClientInfo record;
    ASSERT_TRUE(m_Players.GetPlayerInfoByNumber(-1, record));
    EXPECT_EQ(record.m_nEmpire, 2);
    EXPECT_TRUE(m_Players.GetPlayerInfoByNumber(1, record) && record.GetName() == "Player 1");
    EXPECT_FALSE(m_Players.GetPlayerInfoByNumber(-2, record) || m_Players.GetPlayerInfoByNumber(7, record));
    EXPECT_FALSE(m_Players.GetPlayerInfo(3, record) || m_Players.GetPlayerInfo(-1, record));
    EXPECT_TRUE(cPlayers::IsComputerNumber(-3) && !cPlayers::IsComputerNumber(-4) && !cPlayers::IsComputerNumber(0));
}

TEST_F(Players, APersonsNameShowsAsTypedAndAComputersAsTheGameTextItNames)
{
    m_Players.AddComputerPlayer(ComputerPlayer("#iAI_ID#1", 2));
    cKp5ClientInfo computer;
    ASSERT_TRUE(m_Players.GetPlayerInfo(2, computer));
    EXPECT_EQ(cPlayers::ShownName(computer), "#iAI_ID#1");

    cKp5ClientInfo person;
    ASSERT_TRUE(m_Players.GetPlayerInfo(1, person));
    person.m_szName = "Zo\xC3\xAB#cred#";
    EXPECT_EQ(cPlayers::ShownName(person), LiteralText("Zo\xEB#cred#"));
}

TEST_F(Players, RemovingAComputerPlayerMovesTheLastIntoItsPlace)
{
    for (const char* name : {"Computer 1", "Computer 2", "Computer 3"})
        m_Players.AddComputerPlayer(ComputerPlayer(name, 1));
    m_Players.AddComputerPlayer(ComputerPlayer("Computer 2", 4)); // the same name replaces
    EXPECT_EQ(m_Players.GetComputerPlayerCount(), 3);

    m_Players.RemoveComputerPlayer(1);
    EXPECT_THAT(Names(), testing::ElementsAre("Player 0:0", "Player 1:1", "Computer 3:-1", "Computer 2:-2"));
    m_Players.RemoveComputerPlayer(9);
    EXPECT_EQ(m_Players.GetComputerPlayerCount(), 2);
    m_Players.ClearComputerPlayers();
    EXPECT_EQ(m_Players.GetPlayerCount(), 2);
}

TEST_F(Players, ComputerPlayerChangesTravelInTheHostsRecord)
{
    m_Players.AddComputerPlayer(ComputerPlayer("Computer 0", 0));
    m_Players.AddComputerPlayer(ComputerPlayer("Computer 1", 0));
    cKp5ClientInfo changed = ComputerPlayer("Computer 1", 3);
    changed.m_nClientID = -2;
    m_Players.SetPlayerInfo(changed);
    m_Game.Run(500);

    cKp5ClientInfo host;
    ASSERT_TRUE(m_Game[1].m_Api.GetClientInfoByID(0, host));
    EXPECT_EQ(host.m_anAIEmpire[1], 3);
    EXPECT_EQ(host.m_anAITeam[1], 13);
    EXPECT_EQ(host.m_anAIRace[1], 2);
    cKp5ClientInfo slot;
    ASSERT_TRUE(m_Players.GetPlayerInfoByNumber(-2, slot));
    EXPECT_EQ(slot.m_nEmpire, 3);

    // A slot that does not exist changes nothing.
    changed.m_nClientID = -3;
    m_Players.SetPlayerInfo(changed);
    EXPECT_EQ(m_Players.GetComputerPlayerCount(), 2);
}

TEST(SeatTable, RecordsTakeTheFreeSeatsAndWhatTheLevelPrescribes)
{
    cSeatTable seats;
    cKp5ClientInfo first, second, third, known;
    known.m_nClientID = 4;
    known.m_nEmpire = 9;
    EXPECT_TRUE(seats.AcceptRecord(first, 3));
    EXPECT_EQ(first.m_nEmpire, 0);

    first = {};
    seats.SetSeats({{-1, -1}, {1, 2}, {-1, 0}}, {true});
    EXPECT_TRUE(seats.AcceptRecord(first, 3) && seats.AcceptRecord(second, 5) && seats.AcceptRecord(known, 4));
    EXPECT_TRUE(seats.AcceptRecord(third, 6));
    EXPECT_EQ(std::tie(first.m_nEmpire, first.m_nTeam, first.m_nRace, first.m_nClientID), std::tuple(1, 1, 2, 3));
    EXPECT_EQ(std::tie(second.m_nEmpire, second.m_nTeam, second.m_nRace), std::tuple(2, 0, 0));
    EXPECT_EQ(known.m_nEmpire, 9);
    EXPECT_EQ(third.m_nEmpire, 0); // no seat left
    EXPECT_EQ(third.m_nClientID, 6);
}

TEST(SeatTable, OnlyTheHostCarriesTheSettingsAndSeatsStayOnceTheGameIsStarting)
{
    cSeatTable seats;
    const auto record = [](bool host, int empire, int team) {
        cKp5ClientInfo info;
        info.m_bHost = host;
        info.m_nEmpire = empire;
        info.m_nTeam = team;
        return info;
    };
    cKp5ClientInfo host = record(true, 0, 0);
    cKp5ClientInfo guest = record(true, 1, 1);
    EXPECT_TRUE(seats.AcceptRecord(host, 0));
    EXPECT_TRUE(seats.AcceptRecord(guest, 1));
    EXPECT_TRUE(host.m_bHost);
    EXPECT_FALSE(guest.m_bHost) << "a client that calls itself the host";

    seats.Lock();
    const struct
    {
        const char* m_Case;
        cKp5ClientInfo m_Record;
        Network::cClientNumber m_Client;
        bool m_Accepted;
    } CASES[] = {
        {"the same seat, now ready", record(false, 1, 1), 1, true},
        {"another empire", record(false, 2, 1), 1, false},
        {"another team", record(false, 1, 0), 1, false},
        {"a newcomer", record(false, 3, 3), 2, false},
    };
    for (auto test : CASES)
        EXPECT_EQ(seats.AcceptRecord(test.m_Record, test.m_Client), test.m_Accepted) << test.m_Case;

    seats.Unlock();
    cKp5ClientInfo moved = record(false, 2, 1);
    EXPECT_TRUE(seats.AcceptRecord(moved, 1));
}

TEST(LevelChoice, HostsRecordTakesTheLevelAndTheSettingsItFixesInTheirOrder)
{
    cLevelChoice entry;
    entry.m_Level = {.m_EmpireCount = 4,
                     .m_TeamCount = 2,
                     .m_Name = "Duel",
                     .m_FileName = "level.inf",
                     .m_AINumber = 1,
                     .m_Empires = {{-1, 2}, {0, -1}},
                     .m_FixedOptions = {99}};
    entry.m_ResearchPointLimit = 0;
    entry.m_StartingMoney = 4;
    entry.m_ResearchTime = 2;

    cKp5ClientInfo record;
    record.m_nAIPlayerCount = 3;
    record.m_nRandomEvents = 1;
    cPlayers::SetLevelFromCatalogue(record, entry);
    EXPECT_EQ(record.m_Level.m_Name, "Duel");
    EXPECT_EQ(record.m_Level.m_Empires, entry.m_Level.m_Empires);
    EXPECT_THAT(record.m_Level.m_FixedOptions, testing::ElementsAre(7, 6, 9));
    EXPECT_EQ(std::tie(record.m_nStartingMoney, record.m_nResearchPointLimit, record.m_nResearchTime),
              std::tuple(4, 0, 2));
    EXPECT_EQ(record.m_nRandomEvents, 1) << "left to the host";
    EXPECT_EQ(record.m_nAIPlayerCount, 3);

    // A level without computer players, or with their level fixed, takes the count away from the host.
    entry.m_AILevel = 2;
    cPlayers::SetLevelFromCatalogue(record, entry);
    EXPECT_THAT(record.m_Level.m_FixedOptions, testing::ElementsAre(7, 6, 10, 4, 9));
    EXPECT_EQ(record.m_nAIPlayerCount, 0);
    EXPECT_EQ(record.m_nAILevel, 2);
}
