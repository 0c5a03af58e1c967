#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Network/Messages/MessageCatalogue.h"
#include "COMMON/System/Logs.h"
#include "fuzz/Support/Fuzzer.h"
#include "game/MultiPlayer/Commands/EconomyCommands.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"
#include "game/MultiPlayer/Commands/GameMessages.h"
#include "game/MultiPlayer/Commands/GroupCommands.h"
#include "game/MultiPlayer/Commands/HeroCommands.h"
#include "tests/Support/Sandbox.h"

// An input is what a peer may put into a frame: its first byte is the sender's client number, the rest game
// messages one after another, as the network layer reads them.

namespace
{
const cMessageCatalogue& Catalogue()
{
    static const cMessageCatalogue catalogue = [] {
        cMessageCatalogue made;
        RegisterGameMessages(made);
        return made;
    }();
    return catalogue;
}

std::string Packet(uint8_t sender, std::initializer_list<tRef<cGameMessage>> messages)
{
    cByteWriter writer;
    writer.Write(sender);
    for (const tRef<cGameMessage>& message : messages)
        WriteNetworkMessage(writer, *message);
    return std::string(AsText(writer.GetBytes()));
}
} // namespace

std::vector<std::string> MakeSeeds()
{
    const std::byte state[] = {std::byte{1}, std::byte{2}};
    return {
        Packet(1, {MakeRef<cCommandWithPosMessage>(nullptr, 1, 1.0f, 2.0f, 3.0f, cMoveFlags{.m_QueueOnly = true}),
                   MakeRef<cGroupSetFormationMessage>(nullptr, "Wedge"), MakeRef<cSyncCheck>(1, state)}),
        Packet(2, {MakeRef<cInGameChat>("Ann", "Empire1", "hi", 1), MakeRef<cExitGame>(2, 1, false),
                   MakeRef<cSetGameSpeed>(4), MakeRef<cNetPause>(), MakeRef<cDiplomatMissionInvention>(nullptr, "X")}),
        Packet(0, {MakeRef<cSetProductionMessage>(nullptr, 0, 1, nullptr, nullptr),
                   MakeRef<cHeroCommandMessage>(nullptr, 5, nullptr), MakeRef<cEmpireWin>(0)}),
        Packet(0, {MakeRef<cSetAIControlled>("Empire1", Network::Events::eDeparture::Removed),
                   MakeRef<cSetAIControlled>("Empire2", Network::Events::eDeparture::Lost)}),
    };
}

void Fuzz(std::string_view input)
{
    WarningLog.SetEnabled(false);
    Testing::WriteFile("game_inf/mplayer.inf", "DESYNCCHECK = 1\n");
    if (input.empty())
        return;
    const auto sender = static_cast<Network::cClientNumber>(input[0]);
    cMessageReader reader(AsBytes(input.substr(1)), Catalogue());
    std::vector<tRef<cNetworkMessage>> messages;
    while (!reader.IsAtEnd())
        messages.push_back(ReadNetworkMessage(reader));

    // What was read is written again, and used as a peer's command on a machine without a game.
    for (const tRef<cNetworkMessage>& message : messages)
    {
        cByteWriter writer;
        WriteNetworkMessage(writer, *message);
        if (auto* command = dynamic_cast<cGameMessage*>(message.Get()))
            command->Use(sender);
    }
}
