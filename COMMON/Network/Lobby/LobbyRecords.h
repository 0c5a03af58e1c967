#pragma once

#include "COMMON/Nomfc/CString.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

// What the lobby service and its clients say to each other over TCP; docs/formats/lobby.md shows the bytes. Each
// record is a 16-bit length, a type byte and the type's fields. A record is read whole and checked before anybody
// acts on it.

namespace Network::Lobby
{
inline constexpr uint16_t PROTOCOL_VERSION = 2;
/// The game's identifier at the service: its title room and its listing.
inline constexpr const char* GAME_IDENTIFIER = "brellomontxp";
inline constexpr uint16_t DEFAULT_PORT = 53325;

inline constexpr size_t MAX_RECORD_SIZE = 4096;
inline constexpr size_t MAX_NICK_LENGTH = 31;
inline constexpr size_t MAX_ROOM_NAME_LENGTH = 63;
inline constexpr size_t MAX_CHAT_LENGTH = 255;
inline constexpr size_t MAX_ROOM_MEMBERS = 8;
inline constexpr size_t MAX_STAGING_ROOMS = 64;
/// The most members and listed games that a client takes from the service.
inline constexpr size_t MAX_LISTED = 256;

enum eRoomKind : uint8_t
{
    ROOM_TITLE = 0,
    ROOM_STAGING = 2,
};

/// A member's flags, as a room's list of members carries them.
enum eMemberFlag : uint8_t
{
    MEMBER_STAGING = 1, ///< In a staging room.
    MEMBER_READY = 2,
    MEMBER_PLAYING = 4, ///< Its staging room's game has started.
    MEMBER_HOST = 16,   ///< It created its staging room.
};

enum eListingMessage : uint8_t
{
    LISTING_ADD = 0,
    LISTING_UPDATE = 1,
    LISTING_REMOVE = 2,
    LISTING_CLEAR = 3,
};

/// Why a staging room was not entered.
enum eRoomRefusal : uint8_t
{
    ROOM_REFUSED = 0, ///< No such room, its game has started, or the member is in one already.
    ROOM_FULL = 1,
    ROOM_NAME_TAKEN = 2,   ///< Another staging room has that name, whatever the case of its letters.
    ROOM_NAME_INVALID = 3, ///< Empty, longer than a room's name may be, or with a control character.
    ROOM_NO_MORE = 4,      ///< The service holds as many staging rooms as it may.
};

enum eNickRefusal : uint8_t
{
    NICK_TAKEN = 0,
    NICK_INVALID = 1,
    NICK_SERVICE_FULL = 2,  ///< Not the name: the service takes no more connections, or none more from that address.
    NICK_OTHER_VERSION = 3, ///< Not the name: the hello is of another protocol version or game.
};

/// The first record of a connection.
struct sHello
{
    static constexpr uint8_t TYPE = 1;
    uint16_t m_Version = PROTOCOL_VERSION;
    CString m_Game;
    CString m_Nick;
};

struct sJoinTitle
{
    static constexpr uint8_t TYPE = 2;
};

struct sCreateRoom
{
    static constexpr uint8_t TYPE = 3;
    CString m_Name;
    uint8_t m_MaxMembers = MAX_ROOM_MEMBERS;
};

struct sJoinRoom
{
    static constexpr uint8_t TYPE = 4;
    uint32_t m_Room = 0;
};

struct sLeaveRoom
{
    static constexpr uint8_t TYPE = 5;
    uint8_t m_Kind = ROOM_TITLE;
};

/// To the service a line for one of the sender's rooms, with an empty nick; from it the line and its sender.
struct sChat
{
    static constexpr uint8_t TYPE = 6;
    uint8_t m_Kind = ROOM_TITLE;
    CString m_Nick;
    CString m_Text;
};

struct sSetReady
{
    static constexpr uint8_t TYPE = 7;
    bool m_Ready = false;
};

struct sStartListing
{
    static constexpr uint8_t TYPE = 8;
};

struct sStopListing
{
    static constexpr uint8_t TYPE = 9;
};

/// From the host of a staging room.
struct sStartGame
{
    static constexpr uint8_t TYPE = 10;
    CString m_Text;
};

struct sStopGame
{
    static constexpr uint8_t TYPE = 11;
};

/// Either side answers a ping with the same token.
struct sPong
{
    static constexpr uint8_t TYPE = 12;
    uint32_t m_Token = 0;
};

/// The answer to a hello: the caller's IPv4 address as the service sees it, first byte in the highest bits.
struct sWelcome
{
    static constexpr uint8_t TYPE = 64;
    uint32_t m_Address = 0;
};

struct sNickRefused
{
    static constexpr uint8_t TYPE = 65;
    uint8_t m_Refusal = NICK_TAKEN;
    CString m_Nick;
};

struct sRoomJoined
{
    static constexpr uint8_t TYPE = 66;
    bool m_Success = false;
    uint8_t m_Kind = ROOM_TITLE;
    uint32_t m_Room = 0;
    uint8_t m_Refusal = ROOM_REFUSED; ///< An eRoomRefusal; ROOM_REFUSED when it succeeded.
};

struct sMember
{
    CString m_Nick;
    uint8_t m_Flags = 0;

    bool operator==(const sMember&) const = default;
};

/// A room's members whenever they or their flags change.
struct sMembers
{
    static constexpr uint8_t TYPE = 67;
    uint8_t m_Kind = ROOM_TITLE;
    std::vector<sMember> m_Members;
};

/// A change of the listing of the staging rooms whose game has not started. The ping is the service's round trips
/// to the room's host and to the receiver, in milliseconds.
struct sListing
{
    static constexpr uint8_t TYPE = 68;
    uint8_t m_Message = LISTING_ADD;
    uint32_t m_Room = 0;
    CString m_Name;
    uint32_t m_HostAddress = 0;
    uint16_t m_Ping = 0;
};

/// To the other members of a staging room once its host has started the game.
struct sGameStarted
{
    static constexpr uint8_t TYPE = 69;
    uint32_t m_HostAddress = 0;
    CString m_Text;
};

struct sPing
{
    static constexpr uint8_t TYPE = 70;
    uint32_t m_Token = 0;
};

using cRecord = std::variant<sHello, sJoinTitle, sCreateRoom, sJoinRoom, sLeaveRoom, sChat, sSetReady, sStartListing,
                             sStopListing, sStartGame, sStopGame, sPong, sWelcome, sNickRefused, sRoomJoined, sMembers,
                             sListing, sGameStarted, sPing>;

/// The record with its length in front, ready to be sent.
std::vector<std::byte> EncodeRecord(const cRecord& record);

/// A record's type byte and fields, without the length. Throws cFileException, naming the source, for a record that
/// is cut short, too long, of an unknown type, or holds a text longer than its field allows.
cRecord DecodeRecord(std::span<const std::byte> bytes, const CString& sourceName);

/// Whether a nick or a room name may be used: 1 to `longest` bytes, no "#" and no control character.
bool IsValidName(const CString& name, size_t longest);
} // namespace Network::Lobby
