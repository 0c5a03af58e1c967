#include "tests/COMMON/Network/Support/PacketTargets.h"

#include "COMMON/Network/Messages/SystemMessages.h"
#include "COMMON/Network/Transfer/TransferReceiver.h"
#include "COMMON/Network/Transfer/TransferSender.h"
#include "tests/COMMON/Network/Support/SimulatedGame.h"

using namespace Network;

namespace
{
constexpr cTicks STEP = 60;
constexpr cTicks FIRST_FRAMES = 1000;

cPayload MakeSystemPacket(uint8_t sequence, const cNetworkMessage& message)
{
    cByteWriter writer;
    WriteNetworkMessage(writer, message);
    return cPayload{0, sequence} + ToPayload(writer.GetBytes());
}

void Bombard(cSimulatedGame& game, cRawPeer& attacker, const std::vector<cPayload>& packets)
{
    for (const cPayload& packet : packets)
    {
        attacker.Send(packet);
        attacker.SendDatagram(packet);
        game.Run(cSimulatedGame::LOOP_PERIOD);
    }
    game.Run(FIRST_FRAMES);
}

void AttackServer(const std::vector<cPayload>& packets, bool isPlaying)
{
    cSimulatedGame game(1);
    game.Gather();
    cRawPeer attacker(game.m_Network.AddMachine(), cSimulatedGame::SERVER);
    attacker.Send({});
    game.Run(STEP);
    attacker.AnswerJoinOffer();
    game.Run(STEP);
    if (isPlaying)
    {
        game[0].m_Api.StartGame();
        game.Run(FIRST_FRAMES);
    }
    Bombard(game, attacker, packets);
}

void AttackClient(const std::vector<cPayload>& packets)
{
    cSimulatedGame game(1);
    cRawPeer server(game.m_Network.AddMachine(), {}, cSimulatedGame::SETTINGS.m_ServerPort);
    game[0].m_Api.JoinGame(AddressToText(cSimulatedNetwork::GetHost(1)), 1000, 1);
    game.Run(STEP);
    server.Receive();
    server.Send({0, 0, MESSAGE_GAME_CLIENT_INIT, 1, 1, 0, 0});
    server.Send({0, 1, MESSAGE_GAME_SESSION_STARTED});
    game.Run(FIRST_FRAMES);
    Bombard(game, server, packets);
}

void AttackFinder(const std::vector<cPayload>& packets)
{
    cSimulatedGame game(1);
    game[0].m_Api.FindGames(true);
    cRawPeer attacker(game.m_Network.AddMachine(),
                      {cSimulatedNetwork::GetHost(0), cSimulatedGame::SETTINGS.m_FinderPort});
    Bombard(game, attacker, packets);
}

void AttackTransfer(const std::vector<cPayload>& packets)
{
    cSimulatedNetwork network;
    cSocketSystem& machine = network.AddMachine();
    cTransferSender sender(TRANSFER_PORT, AsBytes("level"), {{0, {LOOPBACK_HOST}, 1}}, machine);

    const auto toSender = machine.Create(eSocketType::Stream);
    toSender->Connect({LOOPBACK_HOST, TRANSFER_PORT});
    const auto falseSender = machine.Create(eSocketType::Stream);
    falseSender->Bind({});
    falseSender->Listen();
    cTransferReceiver receiver("127.0.0.1", falseSender->GetSockName().m_Port, 1, 1000, machine);
    const auto toReceiver = falseSender->Accept();

    for (const cPayload& packet : packets)
    {
        toSender->Send(std::as_bytes(std::span(packet)));
        toReceiver->Send(std::as_bytes(std::span(packet)));
        network.Run(1);
        sender.Step();
        receiver.Step();
    }
}
} // namespace

std::vector<cPayload> MakeSamplePackets()
{
    const auto record = MakeRef<cKp5ClientInfo>();
    record->m_szName = "Name";
    record->m_szVersion = MakeProbeCatalogue().GetVersionText();
    record->m_bHost = true;
    record->m_Level.m_Empires.resize(2);
    record->m_Level.m_FixedOptions = {7};
    cGameClientInit init;
    init.m_Entries = {{1, record}, {2, nullptr}};
    const cPayload command{EVERYBODY, cProbeCommand::TYPE, 1, 0, 0, 0, 'x', 0};

    return {cPayload{3, 0, 0, 0, 'a', 'b', 'c'},
            MakeSystemPacket(2, cSetAuxiliaryClientInfo(0, record)),
            MakeSystemPacket(3, cSysChat(0, "Hello")),
            MakeSystemPacket(4, cSysStat({1, 0.5f})),
            MakeSystemPacket(0, cACK()),
            MakeSystemPacket(0, cFACK(0)),
            cPayload{1, 0, 15, 0, 1, 1, 0} + command + cPayload{MESSAGE_FACK, 0},
            cPayload{1, 1, 0, 0, 1, 0, 0},
            cPayload{1, 0, 0, 1, 0} + command +
                cPayload{0xFF, 2, 0, MESSAGE_FACK, 0, MESSAGE_CHANGE_PAR, 0, 0, 0, 0, 4, 0, 0, 0, 6, 0, 0, 0},
            MakeSystemPacket(5, cGameClientAdded(3)),
            MakeSystemPacket(6, cGameClientDropped(0)),
            MakeSystemPacket(7, cPause(100)),
            MakeSystemPacket(8, cKicked(1)),
            MakeSystemPacket(9, cGameSessionStarted()),
            MakeSystemPacket(10, init),
            MakeSystemPacket(11, cClientClose())};
}

void AttackEveryPort(const std::vector<cPayload>& packets)
{
    AttackServer(packets, false);
    AttackServer(packets, true);
    AttackClient(packets);
    AttackFinder(packets);
    AttackTransfer(packets);
}
