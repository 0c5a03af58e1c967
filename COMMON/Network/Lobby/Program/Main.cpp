// The lobby service of the game, for anyone to run:
//
//     BrellomontLobby [--listen ADDRESS:PORT]
//
// It listens on 127.0.0.1:53325 unless told otherwise, prints where, keeps nothing on disk and runs until it is
// interrupted or terminated. The game finds it at LOBBYSERVER in game_inf/mplayer.inf.

#include "COMMON/Network/Lobby/LobbyServer.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Platform/Os/Sockets/RealSocketSystem.h"

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace
{
volatile std::sig_atomic_t g_Stop = 0;

void OnSignal(int)
{
    g_Stop = 1;
}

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
        Network::Lobby::cLobbyServer server(Network::cRealSocketSystem::Get(), ParseOptions(argc, argv));
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        const Network::cSocketAddress address = server.GetAddress();
        std::printf("BrellomontLobby: listening on %s:%u\n", Network::AddressToText(address.m_Host).c_str(),
                    address.m_Port);
        std::fflush(stdout);
        using namespace std::chrono_literals;
        while (!g_Stop)
        {
            server.Step();
            Os::Sleep(2ms);
        }
        return EXIT_SUCCESS;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "BrellomontLobby: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
