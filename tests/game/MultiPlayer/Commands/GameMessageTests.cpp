#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Network/Messages/MessageCatalogue.h"
#include "game/MultiPlayer/Commands/EconomyCommands.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"
#include "game/MultiPlayer/Commands/GameMessages.h"
#include "game/MultiPlayer/Commands/GroupCommands.h"
#include "game/MultiPlayer/Commands/HeroCommands.h"
#include "tests/COMMON/System/Support/LogCapture.h"

#include <gmock/gmock.h>

#include <cstring>
#include <set>

namespace
{
cMessageCatalogue MakeCatalogue()
{
    cMessageCatalogue catalogue;
    RegisterGameMessages(catalogue);
    return catalogue;
}

std::vector<std::byte> Write(const cNetworkMessage& message)
{
    cByteWriter writer;
    WriteNetworkMessage(writer, message);
    return writer.TakeBytes();
}

/// A message with every field set, the bytes that it must take on the wire, type byte included.
struct cWireCase
{
    tRef<cGameMessage> m_Message;
    size_t m_Size;
};

/// Fields with a value of their own each, so that a swapped or skipped field shows.
std::vector<cWireCase> EveryMessage()
{
    const auto make = [](auto* message, size_t size) { return cWireCase{tRef<cGameMessage>(message), size}; };
    auto withPos = new cCommandWithPosMessage();
    *withPos = cCommandWithPosMessage(nullptr, 1, 2.5f, -3.25f, 4, {.m_HoldForPatrol = true});
    withPos->m_Group = 0x11223344;
    auto group = [](auto* message) {
        message->m_Group = 0x01020304;
        return message;
    };
    const std::byte state[] = {std::byte{1}, std::byte{0}, std::byte{255}};

    std::vector<cWireCase> cases = {
        make(new cTestMessage(-7), 5),
        make(group(new cCommandMessage(nullptr, 9)), 9),
        make(withPos, 23),
        make(group(new cCommandWithEntityMessage(nullptr, 3, nullptr)), 13),
        make(group(new cCommandWithEntitySpyMessage(nullptr, 13, nullptr, 2)), 17),
        make(group(new cGroupSelfDeployHereMessage(nullptr, true)), 6),
        make(group(new cGroupDeployMineHereMessage()), 5),
        make(group(new cGroupDestroyMinesMessage()), 5),
        make(group(new cGroupStopJumpNodeInhibitationMessage()), 5),
        make(group(new cGroupSetFormationMessage(nullptr, "Wedge")), 11),
        make(group(new cGroupSetAttackTargetTypeMessage(nullptr, 2)), 9),
        make(new cSetProductionMessage(nullptr, 1, 2, nullptr, nullptr), 21),
        make(new cAddProductionMessage(nullptr, 3, 4, nullptr, nullptr), 21),
        make(new cDeleteProductionMessage(nullptr, 5), 9),
        make(new cSetProductedNumber(nullptr, 6), 9),
        make(new cStartInvention(nullptr, 1), 9),
        make(new cPlanetAddCapacitySliderWantedMessage(nullptr, -3), 9),
        make(new cPlanetSetCapacitySliderWantedMessage(nullptr, 50), 9),
        make(new cPlanetAddTaxMessage(nullptr, -1), 9),
        make(new cPlanetSetTaxMessage(nullptr, 20), 9),
        make(new cPlanetProductionRedirectMessage(nullptr, nullptr), 9),
        make(new cJumpRedirectMessage(nullptr, nullptr, nullptr), 13),
        make(new cHeroCommandMessage(nullptr, 2, nullptr), 13),
        make(new cDiplomacyMessage(nullptr, nullptr, 2), 13),
        make(new cSyncCheck(3, state), 9 + 3),
        make(new cGetGameState(), 1),
        make(group(new cGroupDestructMessage(nullptr, true)), 6),
        make(group(new cSetMaxSpeed(nullptr, 0.75f)), 9),
        make(new cExitGame(-2, 4, true), 10),
        make(new cSetAIControlled("EMPIRE2"), 9 + 4),
        make(new cRemoveMessageInMulti(""), 2),
        make(new cInGameChat("Ann", "Empire1", "hello", 1), 1 + 4 + 8 + 6 + 4),
        make(new cNetPause(), 1),
        make(group(new cHoldPosition()), 5),
        make(new cTransferMessage(1, 4), 9),
        make(new cWinMessage(), 1),
        make(new cSetGameSpeed(4), 5),
        make(new cDestroyBuilding(nullptr, 3), 9),
        make(new cForceWin(), 1),
        make(new cScrMessage("boom.scp"), 10),
        make(new cInGameUserChat(2, "psst", "Bo"), 1 + 4 + 5 + 3),
        make(group(new cChangeNameMessage(nullptr, "Red Squadron")), 18),
        make(new cDiplomatEnableJump(nullptr, true), 6),
        make(new cDiplomatSetMission(nullptr, 3), 9),
        make(new cDiplomatMissionInvention(nullptr, "Cloak"), 11),
        make(new cEmpireWin(1), 5),
    };
    return cases;
}
} // namespace

TEST(GameMessages, EveryMessageKeepsItsBytesThroughWritingAndReading)
{
    const cMessageCatalogue catalogue = MakeCatalogue();
    std::set<uint8_t> types;
    for (const auto& [message, size] : EveryMessage())
    {
        SCOPED_TRACE(static_cast<int>(message->GetType()));
        types.insert(message->GetType());
        const std::vector<std::byte> bytes = Write(*message);
        EXPECT_EQ(bytes.size(), size);

        cMessageReader reader(bytes, catalogue);
        const tRef<cNetworkMessage> read = ReadNetworkMessage(reader);
        ASSERT_TRUE(read);
        EXPECT_TRUE(reader.IsAtEnd());
        EXPECT_EQ(read->GetType(), message->GetType());
        EXPECT_EQ(Write(*read), bytes);
    }

    // Every game type but the two that have no class.
    EXPECT_EQ(types.size(), 46u);
    for (uint8_t type = 0; type < Network::MESSAGE_TYPE_COUNT; ++type)
        EXPECT_EQ(catalogue.Create(type) != nullptr, types.contains(type) || !Network::IsGameMessageType(type))
            << +type;
}

TEST(GameMessages, FieldsStandInTheOrderOfTheWire)
{
    cCommandWithPosMessage move(nullptr, 1, 2.5f, -3.25f, 4, {.m_HoldForPatrol = true});
    move.m_Group = 0x11223344;
    const std::vector<std::byte> bytes = Write(move);
    const std::vector<uint8_t> expected = {18,   0x44, 0x33, 0x22, 0x11, 1, 0, 0,    0,    0, 0, 0x20,
                                           0x40, 0,    0,    0x50, 0xC0, 0, 0, 0x80, 0x40, 1, 0};
    ASSERT_EQ(bytes.size(), expected.size());
    for (size_t at = 0; at < bytes.size(); ++at)
        EXPECT_EQ(static_cast<uint8_t>(bytes[at]), expected[at]) << at;

    // The client number of a leaver is four bytes on the wire, of which the reader keeps the low one.
    const std::vector<std::byte> exit = Write(cExitGame(-2, 7, true));
    EXPECT_EQ(std::vector<std::byte>(exit.begin() + 1, exit.begin() + 5),
              (std::vector{std::byte{0xFE}, std::byte{0xFF}, std::byte{0xFF}, std::byte{0xFF}}));
    const cMessageCatalogue catalogue = MakeCatalogue();
    cMessageReader reader(exit, catalogue);
    const tRef<cNetworkMessage> read = ReadNetworkMessage(reader);
    EXPECT_EQ(read->As<cExitGame>()->m_Client, -2);
    EXPECT_EQ(read->As<cExitGame>()->m_Empire, 7);
}

TEST(GameMessages, DamagedMessagesAreRefusedWhereTheyAreRead)
{
    const cMessageCatalogue catalogue = MakeCatalogue();
    const auto read = [&](std::vector<uint8_t> raw) {
        const auto bytes = std::as_bytes(std::span(raw));
        cMessageReader reader(bytes, catalogue);
        ReadNetworkMessage(reader);
    };
    // A string without its end, a field cut short, a state longer than the packet.
    EXPECT_THROW(read({25, 1, 2, 3, 4, 'W', 'e'}), cException);
    EXPECT_THROW(read({17, 1, 2, 3, 4, 5}), cException);
    EXPECT_THROW(read({40, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1}), cException);

    // A position or a speed that is not a finite number: NaN, and infinity of either sign.
    for (const uint32_t bits : {0x7FC00000u, 0x7F800000u, 0xFF800000u})
    {
        SCOPED_TRACE(bits);
        std::vector<uint8_t> move = {18, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        std::memcpy(&move[13], &bits, sizeof bits);
        EXPECT_THROW(read(move), cException);
        std::vector<uint8_t> speed = {43, 1, 0, 0, 0, 0, 0, 0, 0};
        std::memcpy(&speed[5], &bits, sizeof bits);
        EXPECT_THROW(read(speed), cException);
    }
    EXPECT_NO_THROW(read({43, 1, 0, 0, 0, 0, 0, 0x20, 0x40}));
}

TEST(ScriptCommand, APeerNamesAScriptNeverAPath)
{
    const cLogCapture log(MultiLog);
    for (const char* name : {"../../etc/boom", "levels\\other\\boom", "/boom", "c:boom", ""})
        cScrMessage(name).Use(0);
    cScrMessage("boom").Use(0);
    int refused = 0;
    for (const std::string& line : log.GetLines())
        refused += line.find("refused") != std::string::npos ? 1 : 0;
    EXPECT_EQ(refused, 5);
}
