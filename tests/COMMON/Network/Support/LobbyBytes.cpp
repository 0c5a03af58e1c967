#include "tests/COMMON/Network/Support/LobbyBytes.h"

std::string LobbyBytes(std::initializer_list<Network::Lobby::cRecord> records)
{
    std::string bytes;
    for (const Network::Lobby::cRecord& record : records)
        for (const std::byte byte : Network::Lobby::EncodeRecord(record))
            bytes += static_cast<char>(byte);
    return bytes;
}
