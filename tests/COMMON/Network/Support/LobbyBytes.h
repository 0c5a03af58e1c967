#pragma once

#include "COMMON/Network/Lobby/LobbyRecords.h"

#include <initializer_list>
#include <string>

/// The records one after another, as they travel on a lobby connection.
std::string LobbyBytes(std::initializer_list<Network::Lobby::cRecord> records);
