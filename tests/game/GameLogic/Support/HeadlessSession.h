#pragma once

#include "COMMON/Nomfc/CString.h"

#include <cstdint>
#include <optional>
#include <string>

/// How the headless game takes part in a network session of processes on this machine, as host or as client.
struct sSessionOptions
{
    std::optional<int> m_HostPlayers; ///< --host N: hosts a session of N machines.
    std::optional<uint16_t> m_Port;   ///< --port P: the host's port; any free one without it.
    int m_GatherSeconds = 60;         ///< --gather S: how long the host waits for the others.
    std::optional<int> m_Speed;       ///< --speed K: the host's first command sets the game speed.
    std::optional<int> m_DropSilent;  ///< --drop-silent S: the host drops a client after S seconds of its silence.
    std::string m_Join;               ///< --join ADDRESS:PORT
    std::optional<uint16_t> m_TransferPort; ///< --transfer-port T: where the host offers the level.
    std::string m_Name;                     ///< --name NAME, as the others see this player.
    int m_OrdersPerMinute = 0;              ///< --orders K, a game minute, to the own empire's groups.
    bool m_Forge = false;                   ///< --forge 1 also orders another empire's group.
    std::optional<int> m_Propose; ///< --propose R: at the tenth game second, relation R to every other real empire.

    bool IsSession() const { return m_HostPlayers.has_value() || !m_Join.empty(); }
};

/// What the session's reports and its end need of the rest of the command line.
struct sSessionPlay
{
    CString m_Level; ///< The host's; a client fetches the host's.
    int m_Seconds = 600;
    int m_Every = 60;
    int m_Seed = 1;
};

/// Hosts or joins, hands the level over, starts as every machine does, and plays on the real clock, printing what
/// the headless game prints for its state: "t=<second> hash=<hash>" every m_Every game seconds after the frame that
/// reaches that second, and "end t=<second> winner=<empire or none> hash=<hash>" after the one that reaches
/// m_Seconds. On the way: "listening port=P transfer=T" on the host, "joined client=N" on a client, "started
/// empire=E", "silent client=N name=NAME t=S", "back client=N name=NAME t=S" and "dropped client=N name=NAME
/// empire=E why=lost|left|removed t=S" on the host, "t=S computer empire=E" wherever the computer takes an empire over,
/// "t=S relation A B R" wherever two real empires come to relation R, and "t=S desync" where this machine first finds
/// that its state and another's have parted, as its screen would then say, and on a client in play "host silent t=S
/// text=TEXT" with what its box says once the host is reported silent or gone. Past its end a client stays until the
/// host ends the session; the host waits for every client's end, then prints "closed players=N" with the machines still
/// in the session and ends it. A client whose session is over before its end, as the host has ended it, has put this
/// machine out or has been silent for half a minute (20 s once its machine refuses this one's packets), prints "over
/// why=closed|removed|left-behind|silent t=S" and stops. The program's status: 0 once it has played to its end, 1 when
/// the session failed on the way, and why goes to stderr.
int PlaySession(const sSessionOptions& options, const sSessionPlay& play);
