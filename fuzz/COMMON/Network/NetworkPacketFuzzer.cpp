#include "COMMON/Datatypes/Bytes.h"
#include "fuzz/Support/Fuzzer.h"
#include "tests/COMMON/Network/Support/PacketTargets.h"

#include <cstdlib>

// An input is a series of packets, each behind a byte that gives its length.

std::vector<std::string> MakeSeeds()
{
    std::vector<std::string> seeds;
    std::string all;
    for (const cPayload& packet : MakeSamplePackets())
    {
        seeds.push_back(static_cast<char>(packet.size()) + std::string(packet.begin(), packet.end()));
        all += seeds.back();
    }
    seeds.push_back(all);
    return seeds;
}

void Fuzz(std::string_view input)
{
    std::vector<cPayload> packets;
    while (!input.empty())
    {
        const std::string_view packet = input.substr(1, static_cast<uint8_t>(input.front()));
        packets.push_back(ToPayload(AsBytes(packet)));
        input.remove_prefix(1 + packet.size());
    }

    try
    {
        AttackEveryPort(packets);
    }
    catch (const std::exception&)
    {
        // Bad packets are dropped where they arrive. On a worker thread this would end the program.
        std::abort();
    }
}
