#pragma once

#include <cstddef>
#include <cstdint>

namespace Network
{
/// The type bytes of the session's own messages. Type 10 and those from 17 on are the game's.
enum eMessageType : uint8_t
{
    MESSAGE_EMPTY = 0,
    MESSAGE_GAME_CLIENT_INIT = 1,
    MESSAGE_GAME_CLIENT_ADDED = 2,
    MESSAGE_GAME_CLIENT_DROPPED = 3,
    MESSAGE_KICKED = 4,
    MESSAGE_GAME_SESSION_STARTED = 5,
    MESSAGE_SET_AUXILIARY_CLIENT_INFO = 6,
    MESSAGE_CLIENT_INFO = 7,
    MESSAGE_ACK = 8,
    MESSAGE_CLIENT_CLOSE = 9,
    MESSAGE_SYS_CHAT = 11,
    MESSAGE_SYS_STAT = 12,
    MESSAGE_CHANGE_PAR = 13,
    MESSAGE_PING = 14,
    MESSAGE_PAUSE = 15,
    MESSAGE_FACK = 16,
};

constexpr size_t MESSAGE_TYPE_COUNT = 62;

constexpr bool IsGameMessageType(uint8_t type)
{
    constexpr uint8_t TEST_MESSAGE = 10;
    return type == TEST_MESSAGE || (type > MESSAGE_FACK && type < MESSAGE_TYPE_COUNT);
}
} // namespace Network
