#include "COMMON/Datatypes/Bytes.h"
#include "COMMON/Network/Lobby/LobbyClient.h"
#include "fuzz/Support/Fuzzer.h"
#include "tests/COMMON/Network/Support/LobbyBytes.h"
#include "tests/COMMON/Network/Support/SimulatedNetwork.h"

// An input is what the lobby service sends a client that has said hello, records or not. The client is in the title
// room and a staging room, lists the games and enumerates the members as the lobby page does.

using namespace Network;
using namespace Network::Lobby;

std::vector<std::string> MakeSeeds()
{
    const std::string welcome = LobbyBytes({sWelcome{.m_Address = 0x7F000001}});
    return {
        welcome,
        welcome + LobbyBytes({sRoomJoined{.m_Success = true, .m_Kind = ROOM_TITLE},
                              sMembers{.m_Kind = ROOM_TITLE, .m_Members = {{"Ada", 0}, {"Bo", MEMBER_STAGING}}},
                              sChat{.m_Kind = ROOM_TITLE, .m_Nick = "Bo", .m_Text = "hi"}}),
        welcome + LobbyBytes({sListing{.m_Message = LISTING_CLEAR},
                              sListing{.m_Message = LISTING_ADD, .m_Room = 3, .m_Name = "Room", .m_HostAddress = 1},
                              sListing{.m_Message = LISTING_UPDATE, .m_Room = 3, .m_Name = "Room", .m_Ping = 40},
                              sListing{.m_Message = LISTING_REMOVE, .m_Room = 3, .m_Name = "Room"}}),
        welcome + LobbyBytes({sRoomJoined{.m_Success = true, .m_Kind = ROOM_STAGING, .m_Room = 3},
                              sMembers{.m_Kind = ROOM_STAGING, .m_Members = {{"Ada", MEMBER_HOST | MEMBER_READY}}},
                              sGameStarted{.m_HostAddress = 0x7F000001, .m_Text = "go"}, sPing{.m_Token = 9}}),
        LobbyBytes({sNickRefused{.m_Refusal = NICK_TAKEN, .m_Nick = "Ada"}}),
        welcome + LobbyBytes({sRoomJoined{.m_Kind = ROOM_STAGING, .m_Refusal = ROOM_NAME_TAKEN},
                              sRoomJoined{.m_Kind = ROOM_STAGING, .m_Room = 3, .m_Refusal = ROOM_FULL}}),
    };
}

void Fuzz(std::string_view input)
{
    cSimulatedNetwork network;
    cSocketSystem& service = network.AddMachine();
    cSocketSystem& player = network.AddMachine();
    std::unique_ptr<cSocket> listener = service.Create(eSocketType::Stream);
    listener->Bind({ANY_HOST, DEFAULT_PORT});
    listener->Listen();

    cLobbyClient client(player, {cSimulatedNetwork::GetHost(0), DEFAULT_PORT});
    client.SetNotices({.m_Disconnected = [] {},
                       .m_RoomMessage = [](int, const CString&, const CString&) {},
                       .m_GameStarted = [](uint32_t, const CString&) {}});
    client.Connect(
        "Ada", [&client](int, const CString&) { client.GiveUpNick(); }, [](bool) {});
    std::unique_ptr<cSocket> connection;
    const auto turn = [&] {
        network.Run(5);
        client.Think();
        if (!connection)
            connection = listener->Accept();
        int members = 0;
        client.EnumPlayers(ROOM_TITLE, [&members](bool, int, int, const CString&, int) { ++members; });
        client.EnumPlayers(ROOM_STAGING, [&members](bool, int, int, const CString&, int) { ++members; });
    };
    for (int step = 0; step < 4; ++step)
        turn();
    client.JoinTitleRoom([](bool, int) {});
    client.StartListingGames([](bool, const cListedGame&, int) {});
    client.JoinStagingRoom(3, [](bool, int) {});
    if (!connection)
        return;
    for (size_t start = 0; start < input.size(); start += 700)
    {
        connection->Send(AsBytes(input.substr(start, 700)));
        turn();
    }
    for (int step = 0; step < 10; ++step)
        turn();
}
