#pragma once

#include "COMMON/Network/Messages/NetworkMessage.h"
#include "COMMON/Network/Messages/PlayerInfo.h"

#include <array>

/// One player's record, which the setup screens fill and the session passes on to every machine.
/// The host's also carries the settings of the game. It is a plain value and may be copied freely.
class cKp5ClientInfo final : public tMessage<Network::MESSAGE_CLIENT_INFO>
{
public:
    /// The player's name and the level's are cut to this length on the wire.
    static constexpr size_t MAX_NAME_LENGTH = 127;
    static constexpr size_t MAX_VERSION_LENGTH = 130;
    static constexpr size_t MAX_AI_PLAYERS = 3;

    void Assign(const cKp5ClientInfo& source) { *this = source; }

    /// Of a record from another version, the fields after the version keep their values.
    void Read(cMessageReader& reader) override;
    void Write(cByteWriter& writer) const override;

    /// Takes the sender's number.
    bool AcceptFrom(Network::cClientNumber client) override;

    const CString& GetName() const { return m_szName; }
    const CString& GetVersion() const { return m_szVersion; }
    int32_t GetClientNumber() const { return m_nClientID; }
    const cPlayerInfo& GetPlayerInfo() const { return m_Level; }

    CString m_szName;
    bool m_bReady = false;
    int32_t m_nEmpire = 0;
    int32_t m_nTeam = 0;
    int32_t m_nRace = 0;
    int32_t m_nClientID = -1; ///< -1 until the server has accepted the record.
    bool m_bHost = false;
    CString m_szVersion;
    int32_t m_nLevelChecksum = 0;
    int32_t m_nSeed = 0;
    bool m_bPauseDenied = false; ///< Takes the pause key away from this player.

    // The rest travels only in the host's record.
    int32_t m_nSetupMode = 1;
    int32_t m_nDifficulty = 0;
    int32_t m_nCampaignChoice = 2;
    CString m_szLevelName;
    int32_t m_nStartingMoney = 2;
    int32_t m_nRandomEvents = 0;
    int32_t m_nResearchPointLimit = 3;
    int32_t m_nMineralAbundance = 1;
    int32_t m_nTechnicalLevel = 0;
    int32_t m_nPauseMode = 2;
    int32_t m_nAIPlayerCount = 0;
    int32_t m_nAILevel = 1;
    int32_t m_nRandomHeroes = 0;
    int32_t m_nResearchTime = 1;
    cPlayerInfo m_Level;
    std::array<int32_t, MAX_AI_PLAYERS> m_anAIEmpire{};
    std::array<int32_t, MAX_AI_PLAYERS> m_anAITeam{};
    std::array<int32_t, MAX_AI_PLAYERS> m_anAIRace{};
};
