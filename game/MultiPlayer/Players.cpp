#include "game/MultiPlayer/Players.h"

#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Network/MPApi.h"

#include <algorithm>
#include <span>

namespace
{
/// A setting that a level may fix, with the code under which the host's record lists it.
struct cFixedSetting
{
    int32_t cLevelChoice::*m_Choice;
    int32_t cKp5ClientInfo::*m_Setting;
    int32_t m_Code;
};

constexpr int32_t COMPUTER_PLAYER_COUNT_CODE = 10;

constexpr cFixedSetting SETTINGS_BEFORE_COMPUTERS[] = {
    {&cLevelChoice::m_StartingMoney, &cKp5ClientInfo::m_nStartingMoney, 7},
    {&cLevelChoice::m_RandomEvents, &cKp5ClientInfo::m_nRandomEvents, 2},
    {&cLevelChoice::m_ResearchPointLimit, &cKp5ClientInfo::m_nResearchPointLimit, 6},
    {&cLevelChoice::m_MineralAbundance, &cKp5ClientInfo::m_nMineralAbundance, 3},
    {&cLevelChoice::m_TechnicalLevel, &cKp5ClientInfo::m_nTechnicalLevel, 1},
};

constexpr cFixedSetting SETTINGS_AFTER_COMPUTERS[] = {
    {&cLevelChoice::m_AILevel, &cKp5ClientInfo::m_nAILevel, 4},
    {&cLevelChoice::m_RandomHeroes, &cKp5ClientInfo::m_nRandomHeroes, 8},
    {&cLevelChoice::m_ResearchTime, &cKp5ClientInfo::m_nResearchTime, 9},
};

void ApplyFixed(cKp5ClientInfo& record, const cLevelChoice& entry, std::span<const cFixedSetting> settings)
{
    for (const cFixedSetting& setting : settings)
    {
        if (entry.*setting.m_Choice < 0)
            continue;
        record.*setting.m_Setting = entry.*setting.m_Choice;
        record.m_Level.m_FixedOptions.push_back(setting.m_Code);
    }
}
} // namespace

cMPApi& cPlayers::Front() const
{
    return m_Front ? *m_Front : cMPApi::Get();
}

int cPlayers::GetNetPlayerCount() const
{
    return std::max(Front().GetNetPlayerCount(), 0);
}

int cPlayers::GetPlayerCount() const
{
    return GetNetPlayerCount() + GetComputerPlayerCount();
}

bool cPlayers::GetSenderInfo(int number, cKp5ClientInfo& record) const
{
    return GetPlayerInfoByNumber(number, record) || Front().GetDepartedClientInfo(number, record);
}

const cKp5ClientInfo* cPlayers::FindSlot(int slot) const
{
    return slot >= 0 && slot < GetComputerPlayerCount() ? &m_ComputerPlayers[static_cast<size_t>(slot)] : nullptr;
}

bool cPlayers::GetOwnPlayerInfo(cKp5ClientInfo& record) const
{
    return Front().GetOwnClientInfo(record);
}

bool cPlayers::GetPlayerInfo(int index, cKp5ClientInfo& record) const
{
    const int netPlayers = GetNetPlayerCount();
    if (index >= 0 && index < netPlayers)
        return Front().GetClientInfoByIndex(index, record);
    const cKp5ClientInfo* slot = FindSlot(index - netPlayers);
    if (!slot || index < 0)
        return false;
    record.Assign(*slot);
    record.m_nClientID = -1 - (index - netPlayers);
    return true;
}

bool cPlayers::GetPlayerInfoByNumber(int number, cKp5ClientInfo& record) const
{
    if (number >= 0)
        return number <= UINT8_MAX && Front().GetClientInfoByID(number, record);
    const cKp5ClientInfo* slot = FindSlot(-1 - number);
    if (!slot)
        return false;
    record.Assign(*slot);
    record.m_nClientID = number;
    return true;
}

void cPlayers::SetPlayerInfo(const cKp5ClientInfo& record)
{
    const int number = record.GetClientNumber();
    if (number >= 0)
        return Front().SetOwnClientInfo(record);

    const int slot = -1 - number;
    cKp5ClientInfo host;
    if (!FindSlot(slot) || slot >= MAX_COMPUTER_PLAYERS || !Front().GetOwnClientInfo(host))
        return;
    m_ComputerPlayers[static_cast<size_t>(slot)].Assign(record);
    host.m_anAIEmpire[static_cast<size_t>(slot)] = record.m_nEmpire;
    host.m_anAITeam[static_cast<size_t>(slot)] = record.m_nTeam;
    host.m_anAIRace[static_cast<size_t>(slot)] = record.m_nRace;
    Front().SetOwnClientInfo(host);
}

CString cPlayers::ShownName(const cKp5ClientInfo& record)
{
    return IsComputerNumber(record.GetClientNumber()) ? record.m_szName : CString(ShownAsTyped(record.m_szName.Str()));
}

CString cPlayers::DepartureLine(const cKp5ClientInfo& record, Network::Events::eDeparture departure)
{
    // By the departure's number: lost, left, removed, not known.
    static constexpr const char* DEPARTURE_TEXTS[] = {" #iMP_DROP_CL#", " #iMP_LEFT_CL#", " #iMP_REMOVED_CL#",
                                                      " #iMP_GONE_CL#"};
    const size_t text = std::min(static_cast<size_t>(departure), std::size(DEPARTURE_TEXTS) - 1);
    return ShownName(record) + DEPARTURE_TEXTS[text];
}

void cPlayers::AddComputerPlayer(const cKp5ClientInfo& record)
{
    const auto same = std::ranges::find(m_ComputerPlayers, record.GetName(), &cKp5ClientInfo::GetName);
    if (same != m_ComputerPlayers.end())
        same->Assign(record);
    else if (GetComputerPlayerCount() < MAX_COMPUTER_PLAYERS)
        m_ComputerPlayers.push_back(record);
}

void cPlayers::RemoveComputerPlayer(int number)
{
    const char digit = static_cast<char>('0' + number);
    const auto found = std::ranges::find_if(m_ComputerPlayers, [&](const cKp5ClientInfo& slot) {
        const CString& name = slot.GetName();
        return !name.IsEmpty() && name.Str().back() == digit;
    });
    if (found == m_ComputerPlayers.end())
        return;
    if (found + 1 != m_ComputerPlayers.end())
        found->Assign(m_ComputerPlayers.back());
    m_ComputerPlayers.pop_back();
}

int cPlayers::GetComputerSlot(int index) const
{
    const int netPlayers = GetNetPlayerCount();
    return index < netPlayers ? -1 : index - netPlayers;
}

void cPlayers::SetLevelFromCatalogue(cKp5ClientInfo& record, const cLevelChoice& entry)
{
    record.m_Level = entry.m_Level;
    record.m_Level.m_FixedOptions.clear();
    ApplyFixed(record, entry, SETTINGS_BEFORE_COMPUTERS);
    if (!entry.m_AllowsComputerPlayers || entry.m_AILevel >= 0)
    {
        record.m_nAIPlayerCount = 0;
        record.m_Level.m_FixedOptions.push_back(COMPUTER_PLAYER_COUNT_CODE);
    }
    ApplyFixed(record, entry, SETTINGS_AFTER_COMPUTERS);
}
