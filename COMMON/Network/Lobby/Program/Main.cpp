// The lobby service of the game, for anyone to run:
//
//     BrellomontLobby [--listen ADDRESS:PORT]
//
// It listens on 127.0.0.1:53325 unless told otherwise, prints where, keeps nothing on disk but its log and runs until
// it is interrupted or terminated. It prints every line of its log too: each refused or closed connection, with the
// peer's address, at most one line a second of each kind. It sleeps while nothing is due. The game finds it at
// LOBBYSERVER in game_inf/mplayer.inf.

#include "COMMON/Network/Lobby/LobbyServer.h"
#include "COMMON/Platform/Os/Sockets/RealSocketSystem.h"
#include "COMMON/Platform/Os/TerminationRequest.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace
{
constinit cLogFile LobbyLog("LobbyLog", cLogFile::ENABLED | cLogFile::FLUSH_EACH_LINE);

/// Where whoever runs the service looks.
class cEcho final : public cLogObserver
{
    void OnLogLine(const CString& message) override
    {
        std::printf("BrellomontLobby: %s\n", message.c_str());
        std::fflush(stdout);
    }
};

Network::cSocketAddress ParseAddress(std::string_view text)
{
    const size_t colon = text.rfind(':');
    const std::optional<Network::cHostAddress> host =
        colon == std::string_view::npos ? std::nullopt : Network::TextToAddress(text.substr(0, colon));
    unsigned port = 0;
    const std::string_view digits = colon == std::string_view::npos ? "" : text.substr(colon + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (!host || error != std::errc() || end != digits.data() + digits.size() || port > UINT16_MAX)
        throw std::invalid_argument("--listen takes ADDRESS:PORT, such as 127.0.0.1:53325, not '" + std::string(text) +
                                    "'");
    return {*host, static_cast<uint16_t>(port)};
}

Network::cSocketAddress ParseOptions(int argc, char** argv)
{
    Network::cSocketAddress address{Network::LOOPBACK_HOST, Network::Lobby::DEFAULT_PORT};
    for (int i = 1; i < argc; ++i)
    {
        if (std::string_view(argv[i]) == "--listen" && i + 1 < argc)
            address = ParseAddress(argv[++i]);
        else
            throw std::invalid_argument("Usage: BrellomontLobby [--listen ADDRESS:PORT]");
    }
    return address;
}
} // namespace

int main(int argc, char** argv)
{
    try
    {
        Network::cSocketSystem& sockets = Network::cRealSocketSystem::Get();
        Network::Lobby::cLobbyServer server(sockets, ParseOptions(argc, argv), LobbyLog);
        cEcho echo;
        LobbyLog.SetObserver(&echo);
        const Network::cSocketAddress address = server.GetAddress();
        std::printf("BrellomontLobby: listening on %s:%u\n", Network::AddressToText(address.m_Host).c_str(),
                    address.m_Port);
        std::fflush(stdout);
        const std::unique_ptr<Network::cSocketWorker> worker = sockets.CreateWorker();
        Os::WaitForTerminationRequest(
            [&] { worker->Start([&](Network::cSocketWait& wait) { return server.Serve(wait); }); });
        worker->Stop();
        LobbyLog.SetObserver(nullptr);
        return EXIT_SUCCESS;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "BrellomontLobby: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
