#pragma once

#include "COMMON/Network/Messages/Kp5ClientInfo.h"
#include "COMMON/Nomfc/CString.h"

#include <vector>

class cMPApi;
class cPlayers;

/// What a network game or a skirmish starts from: the same on every machine of the session but for the own empire.
struct cSessionSettings
{
    CString m_LevelFile;    ///< The level.inf.
    int m_SinglePlayer = 1; ///< 1 for a skirmish, 0 for a network session.
    int m_OwnEmpire = 0;    ///< The empire index of this machine's player: 0 leads "Empire1".
    /// The record that carries the settings: the seed, the option indices, the computer players.
    cKp5ClientInfo m_Host;
    /// The network players and the computer-player slots, each with its empire index, team and name.
    std::vector<cKp5ClientInfo> m_Players;
    /// The entries of the setup's lists of starting money and research limits, which the host's record indexes. A
    /// research limit that does not begin with a digit is no limit, and so is an empty list of research limits.
    std::vector<CString> m_StartingMoneyTexts;
    std::vector<CString> m_ResearchLimitTexts;
};

/// Turns the settings into a running level, as every machine of the session does alike: seeds the random channels
/// with the host's seed, numbers the new entities from the start, builds the level, takes the empires that nobody
/// plays out of the game (their planets go to the ownerless empire, and all they own but groups and inventions),
/// gives each played empire its money, research limit, technical level and research list, scales the minerals once
/// for every played empire, allies the players of a team, hands the computer players' empires to the computer and
/// starts the play. What it did goes to MultiLog.
///
/// The players are taken in the order of their client numbers, whatever order the caller's roster has; an empire
/// index outside 0 to 7 seats nobody, and an option index outside its list takes the nearest end of it. An own empire
/// outside 0 to 7 throws cException before anything changes; one that the level lacks, the level's cFileException.
void StartSession(const cSessionSettings& settings);

/// The empire index that an empire's identifier stands for: "Empire1" is 0 and "Empire8" is 7; -1 for any other.
int SessionEmpireNumber(const CString& stringID);

/// The record that carries the settings: the one marked as the host's (of several, the lowest client number), else the
/// last of the session's records. False, with `host` left alone, without a session.
bool GetHostInfo(const cMPApi& front, cKp5ClientInfo& host);

/// What the running session holds of a start: the host's record, this machine's empire and every participant of the
/// roster. The level and the lists of amounts are the caller's to add.
cSessionSettings CollectSessionSettings(const cMPApi& front, const cPlayers& players);
