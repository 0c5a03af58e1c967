#include "COMMON/Datatypes/Bytes.h"
#include "COMMON/Network/Lobby/LobbyServer.h"
#include "fuzz/Support/Fuzzer.h"
#include "tests/COMMON/Network/Support/LobbyBytes.h"
#include "tests/COMMON/Network/Support/SimulatedNetwork.h"

// An input is what a client sends the lobby service, records or not; a second client in the title room and a
// staging room stand by to receive whatever the service makes of it.

using namespace Network;
using namespace Network::Lobby;

namespace
{

std::string Hello(const char* nick)
{
    return LobbyBytes({sHello{.m_Version = PROTOCOL_VERSION, .m_Game = GAME_IDENTIFIER, .m_Nick = nick}});
}

void Send(cSocket& socket, std::string_view bytes)
{
    socket.Send(AsBytes(bytes));
}
} // namespace

std::vector<std::string> MakeSeeds()
{
    return {
        Hello("Ada"),
        Hello("Ada") + LobbyBytes({sJoinTitle{}, sChat{.m_Kind = ROOM_TITLE, .m_Text = "hello"}, sStartListing{}}),
        Hello("Ada") + LobbyBytes({sCreateRoom{.m_Name = "Room", .m_MaxMembers = 8}, sSetReady{.m_Ready = true},
                                   sStartGame{.m_Text = "go"}, sStopGame{}, sLeaveRoom{.m_Kind = ROOM_STAGING}}),
        Hello("Ada") + LobbyBytes({sJoinRoom{.m_Room = 1}, sPong{.m_Token = 1}, sStopListing{}}),
        Hello("Bo"),
        Hello("A#a") + Hello("Ada") +
            LobbyBytes(
                {sCreateRoom{.m_Name = "Room", .m_MaxMembers = 8}, sCreateRoom{.m_Name = "#Room#", .m_MaxMembers = 8}}),
    };
}

void Fuzz(std::string_view input)
{
    cSimulatedNetwork network;
    cSocketSystem& service = network.AddMachine();
    cSocketSystem& players = network.AddMachine();
    cLobbyServer server(service, {ANY_HOST, DEFAULT_PORT});
    const cSocketAddress address{cSimulatedNetwork::GetHost(0), DEFAULT_PORT};
    const auto turn = [&] {
        network.Run(5);
        server.Step();
    };

    std::unique_ptr<cSocket> bystander = players.Create(eSocketType::Stream);
    bystander->Connect(address);
    turn();
    Send(*bystander,
         Hello("Bo") + LobbyBytes({sJoinTitle{}, sCreateRoom{.m_Name = "Room", .m_MaxMembers = 8}, sStartListing{}}));
    std::unique_ptr<cSocket> attacker = players.Create(eSocketType::Stream);
    attacker->Connect(address);
    turn();
    // In pieces, as a stream may bring them.
    for (size_t start = 0; start < input.size(); start += 700)
    {
        Send(*attacker, input.substr(start, 700));
        turn();
    }
    for (int step = 0; step < 10; ++step)
        turn();
}
