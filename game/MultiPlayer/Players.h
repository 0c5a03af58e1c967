#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Network/Messages/Kp5ClientInfo.h"
#include "COMMON/Network/Session/NetEvent.h"

#include <vector>

class cMPApi;

/// What the level catalogue tells of a level for a network game: its description, and the settings that it fixes,
/// -1 for each that it leaves to the host.
struct cLevelChoice
{
    cPlayerInfo m_Level; ///< Its fixed-setting list is not read.
    int32_t m_StartingMoney = -1;
    int32_t m_RandomEvents = -1;
    int32_t m_ResearchPointLimit = -1;
    int32_t m_MineralAbundance = -1;
    int32_t m_TechnicalLevel = -1;
    bool m_AllowsComputerPlayers = true;
    int32_t m_AILevel = -1;
    int32_t m_RandomHeroes = -1;
    int32_t m_ResearchTime = -1;
};

struct cLevelCatalogueEntry;

/// The participants of a network game, as every machine sees them: the network players, whose records the session
/// keeps, followed by up to three computer players that the host adds. A computer player's client number is
/// -1 - its slot.
class cPlayers : public tSingleton<cPlayers>
{
public:
    static constexpr int MAX_COMPUTER_PLAYERS = static_cast<int>(cKp5ClientInfo::MAX_AI_PLAYERS);

    int GetPlayerCount() const;

    /// These fill the record and answer true, or leave it and answer false.
    bool GetOwnPlayerInfo(cKp5ClientInfo& record) const;
    bool GetPlayerInfo(int index, cKp5ClientInfo& record) const;
    bool GetPlayerInfoByNumber(int number, cKp5ClientInfo& record) const;
    /// The same, and for a network player who has left, its last record: see cGameClient::GetDepartedClientInfo.
    bool GetSenderInfo(int number, cKp5ClientInfo& record) const;

    /// A computer player's record goes to its slot, and into the host's own record, which is sent so that the
    /// others learn of it. Any other record becomes this machine's own and is sent.
    void SetPlayerInfo(const cKp5ClientInfo& record);

    /// Replaces the slot of the same name, or adds one.
    void AddComputerPlayer(const cKp5ClientInfo& record);

    /// The slot whose name ends in the digit; the last slot takes its place.
    void RemoveComputerPlayer(int number);

    /// -1 for a network player.
    int GetComputerSlot(int index) const;

    /// Fills the host's record with the level, and with the settings that the level fixes, whose codes it lists.
    static void SetLevelFromCatalogue(cKp5ClientInfo& record, const cLevelChoice& entry);

    static bool IsComputerNumber(int number) { return number >= -MAX_COMPUTER_PLAYERS && number <= -1; }

    /// A player's name as the screens show it: a computer player's is a game text of ours; a person's, which travels
    /// in UTF-8, shows as he typed it.
    static CString ShownName(const cKp5ClientInfo& record);

    /// "<name> has left." and its kin: the line that tells why a player is no longer in the session.
    static CString DepartureLine(const cKp5ClientInfo& record, Network::Events::eDeparture departure);

    void ClearComputerPlayers() { m_ComputerPlayers.clear(); }

    int GetComputerPlayerCount() const { return static_cast<int>(m_ComputerPlayers.size()); }

    /// The multiplayer front whose records it reads: the program's own, unless a test of several machines in one
    /// process points it at one of theirs. Null returns to the program's.
    void SetFront(cMPApi* front) { m_Front = front; }

private:
    cMPApi& Front() const;
    /// Null for a slot that does not exist.
    const cKp5ClientInfo* FindSlot(int slot) const;
    int GetNetPlayerCount() const;

    std::vector<cKp5ClientInfo> m_ComputerPlayers;
    cMPApi* m_Front = nullptr;
};
