#pragma once

#include "tests/COMMON/Network/Support/RawPeer.h"

/// Well-formed packets of every sort, for spoiling.
std::vector<cPayload> MakeSamplePackets();

/// Sends the packets to everything that listens on the network, each from a peer that it trusts: to a server in
/// its lobby and one in a game, to a client in a game, to a finder, and to both ends of a level transfer.
/// Then lets some time pass.
void AttackEveryPort(const std::vector<cPayload>& packets);
