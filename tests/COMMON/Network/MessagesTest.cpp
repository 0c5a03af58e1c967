#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Network/Messages/SystemMessages.h"
#include "COMMON/Network/Session/SessionPacket.h"
#include "tests/COMMON/Network/Support/RawPeer.h"
#include "tests/COMMON/Network/Support/TestPlayer.h"

#include <gmock/gmock.h>

using namespace Network;

namespace
{
cPayload Write(const cNetworkMessage& message)
{
    cByteWriter writer;
    WriteNetworkMessage(writer, message);
    return ToPayload(writer.GetBytes());
}

tRef<cNetworkMessage> Read(const cPayload& bytes)
{
    cMessageCatalogue catalogue;
    catalogue.SetVersionText("V");
    cMessageReader reader(std::as_bytes(std::span(bytes)), catalogue);
    tRef<cNetworkMessage> message = ReadNetworkMessage(reader);
    EXPECT_TRUE(reader.IsAtEnd());
    return message;
}

cPayload Words(std::initializer_list<int32_t> words)
{
    return ToPayload(std::as_bytes(std::span(words)));
}

/// Every number in it is different.
cPayload MakeHostRecord(uint8_t version)
{
    return cPayload{7, 'N', 0, 1} + Words({1, 2, 3, 4}) + cPayload{1, version, 0} + Words({5, 6}) + cPayload{1} +
           Words({7, 8, 9}) + cPayload{'L', 0} + Words({10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}) +
           cPayload{'A', 0, 'B', 0, 'C', 0, 1} + Words({22, 1, 23, 24, 2, 25, 26}) +
           Words({27, 28, 29, 30, 31, 32, 33, 34, 35});
}

TEST(Messages, HaveTheirBytesOnTheWire)
{
    const auto record = MakeRef<cKp5ClientInfo>();
    record->m_szVersion = "V";
    const cPayload recordBytes =
        cPayload{7, 0, 0} + Words({0, 0, 0, -1}) + cPayload{0, 'V', 0} + Words({0, 0}) + cPayload{0};
    const auto init = MakeRef<cGameClientInit>();
    init->m_Receiver = 5;
    init->m_Entries = {{4, nullptr}, {2, record}};

    const std::pair<tRef<cNetworkMessage>, cPayload> cases[] = {
        {MakeRef<cNetworkMessage>(), {0}},
        {init, cPayload{1, 5, 2, 4, 0, 2, 1} + recordBytes},
        {MakeRef<cGameClientAdded>(9), {2, 9}},
        {MakeRef<cGameClientDropped>(9), {3, 9}},
        {MakeRef<cKicked>(-2), {4, 0xFE, 0xFF, 0xFF, 0xFF}},
        {MakeRef<cGameSessionStarted>(), {5}},
        {MakeRef<cSetAuxiliaryClientInfo>(3, record), cPayload{6, 3} + recordBytes},
        {record, recordBytes},
        {MakeRef<cACK>(), {8}},
        {MakeRef<cClientClose>(), {9}},
        {MakeRef<cSysChat>(1, "Hi"), {11, 1, 2, 0, 0, 0, 'H', 'i'}},
        {MakeRef<cSysChat>(1, ""), {11, 1, 0, 0, 0, 0}},
        {MakeRef<cSysStat>(cClientFigures{1, 2}), {12, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40}},
        {MakeRef<cChangePar>(4, 6), cPayload{13} + Words({0, 4, 6})},
        {MakeRef<cPing>(), {14}},
        {MakeRef<cPause>(100), {15, 100, 0, 0, 0}},
        {MakeRef<cFACK>(200), {16, 200}},
    };
    for (const auto& [message, bytes] : cases)
    {
        EXPECT_EQ(Write(*message), bytes);
        EXPECT_EQ(Write(*Read(bytes)), bytes);
    }
}

TEST(Messages, HostRecordCarriesTheSettingsInOrder)
{
    const tRef<cNetworkMessage> message = Read(MakeHostRecord('V'));
    const cKp5ClientInfo& r = *message->As<cKp5ClientInfo>();
    const cPlayerInfo& level = r.m_Level;

    std::vector<int32_t> numbers{r.m_nEmpire,
                                 r.m_nTeam,
                                 r.m_nRace,
                                 r.m_nClientID,
                                 r.m_nLevelChecksum,
                                 r.m_nSeed,
                                 r.m_nSetupMode,
                                 r.m_nDifficulty,
                                 r.m_nCampaignChoice,
                                 r.m_nStartingMoney,
                                 r.m_nRandomEvents,
                                 r.m_nResearchPointLimit,
                                 r.m_nMineralAbundance,
                                 r.m_nTechnicalLevel,
                                 r.m_nPauseMode,
                                 r.m_nAIPlayerCount,
                                 r.m_nAILevel,
                                 r.m_nRandomHeroes,
                                 r.m_nResearchTime,
                                 level.m_EmpireCount,
                                 level.m_TeamCount,
                                 level.m_AINumber,
                                 level.m_Empires.at(0).m_Team,
                                 level.m_Empires.at(0).m_Race,
                                 level.m_FixedOptions.at(0),
                                 level.m_FixedOptions.at(1)};
    for (size_t player = 0; player < 3; ++player)
        numbers.insert(numbers.end(), {r.m_anAIEmpire[player], r.m_anAITeam[player], r.m_anAIRace[player]});

    for (size_t index = 0; index < numbers.size(); ++index)
        EXPECT_EQ(numbers[index], static_cast<int32_t>(index) + 1);
    EXPECT_EQ(r.m_szName + r.m_szLevelName + level.m_Name + level.m_Description + level.m_FileName, "NLABC");
    EXPECT_EQ(Write(r), MakeHostRecord('V'));
}

TEST(Messages, RecordOfAnotherVersionKeepsItsDefaultsAndDoesNotSpoilTheNext)
{
    const tRef<cNetworkMessage> message =
        Read(cPayload{1, 0, 2, 1, 1} + MakeHostRecord('W') + cPayload{2, 1} + MakeHostRecord('V'));
    const auto& entries = message->As<cGameClientInit>()->m_Entries;

    EXPECT_EQ(entries[0].m_Record->GetVersion(), "W");
    EXPECT_EQ(entries[0].m_Record->GetClientNumber(), 4);
    EXPECT_EQ(entries[0].m_Record->m_nSeed, 0);
    EXPECT_EQ(entries[0].m_Record->m_Level, cPlayerInfo());
    EXPECT_EQ(entries[1].m_Record->m_nSeed, 6);
}

TEST(Messages, LongNameIsCut)
{
    const cPayload whole = MakeHostRecord('V');
    const tRef<cNetworkMessage> message =
        Read(cPayload{7} + cPayload(300, 'n') + cPayload(whole.begin() + 1, whole.end()));

    EXPECT_EQ(message->As<cKp5ClientInfo>()->GetName().GetLength(), 127);
    EXPECT_EQ(message->As<cKp5ClientInfo>()->m_nEmpire, 1);
}

TEST(Messages, DamageIsRefused)
{
    const cPayload record = MakeHostRecord('V');
    std::vector<cPayload> cases{{62},
                                {255},
                                {17},
                                {6, 0, 8},
                                {6, 0, 6, 0, 8},
                                {1, 0, 1, 0, 1, 14},
                                {1, 0xFE, 0},
                                {1, 0, 1, 0xFF, 0},
                                {11, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'x'}};
    for (auto end = record.begin(); end != record.end(); ++end)
        cases.emplace_back(record.begin(), end);

    for (const cPayload& bytes : cases)
        EXPECT_THROW(Read(bytes), cException) << testing::PrintToString(bytes);
}

TEST(Messages, ClientFrameIsCheckedWhole)
{
    const std::pair<cPayload, bool> cases[] = {
        {{1, 0, 0, 0, 0, 0, 0}, true},
        {{1, 0, 7, 0, 0, 0, 0}, true},
        {{1, 0, 14, 0, 0, 1, 0, 0xFF, 10, 1, 0, 0, 0, 0, 16, 3}, true},
        {{1, 0, 3, 0, 0, 0, 0}, false},             // The trailer begins in the header,
        {{1, 0, 6, 0, 0, 0, 0}, false},             // in the contribution,
        {{1, 0, 8, 0, 0, 0, 0}, false},             // or beyond the end.
        {{1, 0, 7, 0, 0, 0, 0, 16}, false},         // Half an acknowledgement.
        {{1, 0, 0, 0, 0, 1, 0, 0xFF, 14}, false},   // A ping is no command.
        {{1, 0, 0, 0, 0, 1, 0}, false},             // Fewer commands than counted,
        {{1, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0}, false}, // or a part of the server's smuggled in behind them.
    };
    for (const auto& [bytes, isSound] : cases)
    {
        EXPECT_EQ(ReadClientPacket(std::as_bytes(std::span(bytes)), MakeProbeCatalogue()).has_value(), isSound)
            << testing::PrintToString(bytes);
    }
}
} // namespace
