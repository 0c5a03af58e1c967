#include "game/GUI/MPSetupScreen.h"

#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/System/Logs.h"
#include "COMMON/Velloc/Controls/VellocPopupMenu.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/GUI/TextFit.h"
#include "game/GameLogic/LevelCatalogue.h"
#include "game/MultiPlayer/Players.h"

#include <algorithm>

namespace
{
constexpr argb LABEL_WHITE(255, 255, 255, 255);
constexpr argb LABEL_GREY(255, 150, 150, 150);
constexpr argb LABEL_RED(255, 200, 0, 0);
constexpr int RACE_COUNT = 4;
constexpr const char* SEPARATOR = "-----";
/// The printer's line break, with a blank after it that keeps the path of the next line a word of its own.
constexpr std::string_view LINE_BREAK = "#b# ";
constexpr const char* DESCRIPTION_MARKUP = "#aleft##w250#";

/// The host record's field of each option but the map, by option index.
constexpr int32_t cKp5ClientInfo::*OPTION_FIELDS[cMPSetupScreen::OPTION_COUNT] = {
    nullptr,
    &cKp5ClientInfo::m_nTechnicalLevel,
    &cKp5ClientInfo::m_nRandomEvents,
    &cKp5ClientInfo::m_nMineralAbundance,
    &cKp5ClientInfo::m_nAILevel,
    &cKp5ClientInfo::m_nPauseMode,
    &cKp5ClientInfo::m_nResearchPointLimit,
    &cKp5ClientInfo::m_nStartingMoney,
    &cKp5ClientInfo::m_nRandomHeroes,
    &cKp5ClientInfo::m_nResearchTime,
    &cKp5ClientInfo::m_nAIPlayerCount,
};

bool IsOption(int option)
{
    return option >= 0 && option < cMPSetupScreen::OPTION_COUNT;
}

/// The pair that the level prescribes for the record's empire, or null for an empire that the level lacks.
const cPlayerInfo::tPair* FindEmpirePair(const cKp5ClientInfo& record, const cPlayerInfo& level)
{
    if (level.m_Name.IsEmpty() || record.m_nEmpire < 0 || record.m_nEmpire >= static_cast<int>(level.m_Empires.size()))
        return nullptr;
    return &level.m_Empires[static_cast<size_t>(record.m_nEmpire)];
}

void ApplyFixedEmpire(cKp5ClientInfo& record, const cPlayerInfo& level)
{
    const cPlayerInfo::tPair* pair = FindEmpirePair(record, level);
    if (!pair)
        return;
    if (pair->m_Race >= 0 && pair->m_Race < RACE_COUNT)
        record.m_nRace = pair->m_Race;
    if (pair->m_Team != -1)
        record.m_nTeam = pair->m_Team;
}

/// The empires of the level, at most eight, that none of the players holds.
std::array<bool, cMPSetupScreen::MAX_EMPIRES> FreeEmpires(const cPlayerInfo& level,
                                                          const std::vector<cKp5ClientInfo>& players)
{
    std::array<bool, cMPSetupScreen::MAX_EMPIRES> free{};
    for (int empire = 0; empire < std::min(level.m_EmpireCount, cMPSetupScreen::MAX_EMPIRES); ++empire)
        free[static_cast<size_t>(empire)] = true;
    for (const cKp5ClientInfo& player : players)
        if (player.m_nEmpire >= 0 && player.m_nEmpire < cMPSetupScreen::MAX_EMPIRES)
            free[static_cast<size_t>(player.m_nEmpire)] = false;
    return free;
}

int LowestFree(const std::array<bool, cMPSetupScreen::MAX_EMPIRES>& free)
{
    const auto found = std::ranges::find(free, true);
    return found == free.end() ? -1 : static_cast<int>(found - free.begin());
}

/// The faults of the levels that a map list leaves out, with forward slashes.
std::vector<std::string> UnreadableLevels(const std::vector<CString>& unreadable)
{
    std::vector<std::string> faults;
    for (const CString& fault : unreadable)
    {
        faults.push_back(fault.Str());
        std::ranges::replace(faults.back(), '\\', '/');
    }
    return faults;
}

const cLevelCatalogue* FindCatalogue()
{
    if (const cLevelCatalogue* catalogue = cLevelCatalogue::GetIfExists())
        return catalogue;
    try
    {
        return &cLevelCatalogue::Get();
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
}
} // namespace

void cMPSetupScreen::OnOptionButton(int option)
{
    if (!IsOption(option) || m_Mode == MODE_CLIENT)
        return;
    if (!m_SettingsEditable)
    {
        // A ready player has said yes to the options as they stand; they wait until he takes it back.
        ShowError(READY_LOCK_TEXT);
        return;
    }
    if (cVellocPopupMenu* popup = m_OptionPopups[static_cast<size_t>(option)])
    {
        const cVellocRect area = popup->GetArea().GetRect();
        popup->Open(area.x, area.y);
    }
}

void cMPSetupScreen::OnOptionPopupChoice(int option)
{
    cVellocPopupMenu* popup = IsOption(option) ? m_OptionPopups[static_cast<size_t>(option)] : nullptr;
    if (!popup || popup->m_Selected < 0 || popup->m_Selected >= popup->GetItemCount())
        return;
    cMPApi& api = cMPApi::Get();
    cKp5ClientInfo own;
    if (!api.GetOwnClientInfo(own))
        return;
    const int entry = popup->m_Selected;
    if (option == OPTION_MAP)
    {
        const int index = popup->GetItemValue(entry).GetNumber();
        if (!GetListedLevel(index))
            return;
        ChooseMap(own, index);
    }
    else if (option == OPTION_AI_PLAYERS)
        SetComputerPlayerCount(entry, own, *m_LevelSettings, CopyPlayers());
    else
        own.*OPTION_FIELDS[option] = entry;
    api.SetOwnClientInfo(own);
}

void cMPSetupScreen::ChooseMap(cKp5ClientInfo& own, int index)
{
    const cMPLevelInfo& level = *GetListedLevel(index);
    cPlayers::SetLevelFromCatalogue(own, level.GetChoice());
    own.m_szLevelName = level.m_MultiPlayerName.Left(static_cast<int>(cKp5ClientInfo::MAX_NAME_LENGTH));
    own.m_nLevelChecksum = static_cast<int32_t>(level.m_Checksum);
    m_LevelDirectory = level.GetDirectory();
    if (m_Mode == MODE_NETWORK_HOST)
    {
        own.m_nAIPlayerCount = 0;
        return;
    }
    own.m_nEmpire = 0;
    if (level.m_MultiPlayerName != m_LevelSettings->m_Name)
        SeatComputerPlayers(own, level);
}

void cMPSetupScreen::SeatComputerPlayers(cKp5ClientInfo& own, const cMPLevelInfo& level)
{
    const cPlayerInfo choice = level.GetChoice().m_Level;
    const int wanted = std::clamp(level.m_AINumber >= 0 ? level.m_AINumber : level.m_EmpireCount - 1, 0,
                                  cPlayers::MAX_COMPUTER_PLAYERS);
    size_t seated = 0;
    for (int k = 0; k < wanted; ++k)
    {
        cKp5ClientInfo computer;
        computer.m_nEmpire = k + 1;
        if (computer.m_nEmpire >= level.m_EmpireCount)
            continue;
        ApplyLevelEmpire(computer, choice);
        own.m_anAIEmpire[seated] = computer.m_nEmpire;
        own.m_anAITeam[seated] = computer.m_nTeam;
        own.m_anAIRace[seated] = computer.m_nRace;
        ++seated;
    }
    own.m_nAIPlayerCount = static_cast<int32_t>(seated);
}

void cMPSetupScreen::ApplyLevelEmpire(cKp5ClientInfo& record, const cPlayerInfo& level)
{
    const cPlayerInfo::tPair* pair = FindEmpirePair(record, level);
    if (!pair)
        return;
    ApplyFixedEmpire(record, level);
    if (cVellocPopupMenu* races = m_ColumnPopups[COLUMN_RACE])
    {
        if (pair->m_Race >= 0 && pair->m_Race < RACE_COUNT)
            races->GetToolTip().SetText("#iGAMESTUFF_043#");
        else if (pair->m_Race == -1)
            races->GetToolTip().SetText("#iTOOL_152#");
    }
}

void cMPSetupScreen::SetComputerPlayerCount(int wanted, cKp5ClientInfo& host, const cPlayerInfo& level,
                                            const std::vector<cKp5ClientInfo>& players)
{
    if (level.m_Name.IsEmpty())
        return;
    wanted = std::clamp(wanted, 0, cPlayers::MAX_COMPUTER_PLAYERS);
    const int current = std::clamp(host.m_nAIPlayerCount, 0, cPlayers::MAX_COMPUTER_PLAYERS);
    std::vector<cKp5ClientInfo> holders = players;
    for (int k = 0; k < current; ++k)
    {
        cKp5ClientInfo computer;
        computer.m_nEmpire = host.m_anAIEmpire[static_cast<size_t>(k)];
        holders.push_back(computer);
    }
    std::array<bool, MAX_EMPIRES> free = FreeEmpires(level, holders);
    int notPlaced = 0;
    for (int k = current; k < wanted; ++k)
    {
        const int empire = LowestFree(free);
        if (empire < 0)
        {
            ++notPlaced;
            continue;
        }
        cKp5ClientInfo computer;
        computer.m_nEmpire = empire;
        ApplyFixedEmpire(computer, level);
        const auto slot = static_cast<size_t>(k - notPlaced);
        host.m_anAIEmpire[slot] = empire;
        host.m_anAITeam[slot] = computer.m_nTeam;
        host.m_anAIRace[slot] = computer.m_nRace;
        free[static_cast<size_t>(empire)] = false;
    }
    host.m_nAIPlayerCount = wanted - notPlaced;
}

void cMPSetupScreen::ShowOptions(const cKp5ClientInfo& host)
{
    for (int option = OPTION_TECH_LEVEL; option < OPTION_COUNT; ++option)
        ShowOption(option, host.*OPTION_FIELDS[option]);
    if (m_Mode == MODE_SKIRMISH)
        ShowOption(OPTION_PAUSE, 2);
    for (int32_t fixed : host.m_Level.m_FixedOptions)
        SetOptionEnabled(fixed, false, LABEL_RED);
    if (m_Mode == MODE_SKIRMISH)
        SetOptionEnabled(OPTION_PAUSE, false, LABEL_RED);
    HideControls(m_Page == 0 ? m_AdvancedControls : m_StandardControls);

    if (!host.m_Level.m_Name.IsEmpty())
    {
        if (cVellocText* label = m_OptionLabels[OPTION_MAP])
            label->SetText(CStringFormat("%s (%d)", host.m_Level.m_Name.Str(), host.m_Level.m_EmpireCount));
        if (m_MapButtonControl)
            m_MapButtonControl->GetToolTip().SetText(DESCRIPTION_MARKUP + host.m_Level.m_Description);
        if (m_BriefingControl)
            m_BriefingControl->SetText(host.m_Level.m_Description);
    }
    cVellocPopupMenu* computers = m_OptionPopups[OPTION_AI_PLAYERS];
    if (m_Mode != MODE_CLIENT && computers && !m_LevelSettings->m_Name.IsEmpty())
    {
        const int seats = std::clamp(m_LevelSettings->m_EmpireCount - cMPApi::Get().GetNetPlayerCount(), 0,
                                     cPlayers::MAX_COMPUTER_PLAYERS);
        // The menu offers no more computer players than the map has empires for; it is filled again only while it
        // is closed, so that an open menu keeps the items under the pointer.
        if (computers->GetItemCount() != seats + 1 && !computers->IsOpen())
        {
            computers->Clear();
            for (int count = 0; count <= seats; ++count)
                computers->AddItem(CStringFormat("%d", count));
        }
    }
}

void cMPSetupScreen::ShowOption(int option, int value)
{
    if (!IsOption(option))
        return;
    const bool editable = m_Mode != MODE_CLIENT && !m_LevelSettings->m_Name.IsEmpty();
    SetOptionEnabled(option, editable, LABEL_GREY);
    cVellocPopupMenu* popup = m_OptionPopups[static_cast<size_t>(option)];
    cVellocText* label = m_OptionLabels[static_cast<size_t>(option)];
    if (popup && label && value >= 0 && value < popup->GetItemCount())
        label->SetText(popup->GetItemText(value));
}

void cMPSetupScreen::SetOptionEnabled(int option, bool enabled, argb colour)
{
    if (!IsOption(option))
        return;
    m_OptionEnabled[static_cast<size_t>(option)] = enabled;
    if (cVellocControl* button = m_OptionButtons[static_cast<size_t>(option)])
    {
        if (enabled)
            button->Show();
        else
            button->Hide();
    }
    if (cVellocText* label = m_OptionLabels[static_cast<size_t>(option)])
        label->SetColor(enabled ? LABEL_WHITE : colour);
    // The button bears the option's name; where it is hidden the name stands in its place.
    if (cVellocControl* name = m_OptionNames[static_cast<size_t>(option)])
    {
        if (enabled)
            name->Hide();
        else
            name->Show();
    }
}

CString cMPSetupScreen::FitError(const std::vector<std::string>& faults) const
{
    // A fault's words print as they stand, '#' of an #include too; each begins a line, and its paths stay words.
    std::string text;
    for (const std::string& fault : faults)
        text += (text.empty() ? std::string() : std::string(LINE_BREAK)) + ShownAsTyped(fault);
    return CString(m_ErrTextControl && !text.empty() ? FitToControl(std::move(text), *m_ErrTextControl) : text);
}

const cMPLevelInfo* cMPSetupScreen::GetListedLevel(int index) const
{
    const cLevelCatalogue* catalogue = index >= 0 ? FindCatalogue() : nullptr;
    if (!catalogue)
        return nullptr;
    const std::vector<cMPLevelInfo>& levels =
        m_Mode == MODE_NETWORK_HOST ? catalogue->GetMultiplayerLevels() : catalogue->GetSkirmishLevels();
    return index < static_cast<int>(levels.size()) ? &levels[static_cast<size_t>(index)] : nullptr;
}

void cMPSetupScreen::FillMapPopup()
{
    cVellocPopupMenu* popup = m_OptionPopups[OPTION_MAP];
    if (popup)
        popup->Clear();
    const cLevelCatalogue* catalogue = nullptr;
    try
    {
        catalogue = &cLevelCatalogue::Get();
        // The faults of the list that this screen offers; a client is offered none.
        m_CatalogueError =
            m_Mode == MODE_NETWORK_HOST ? FitError(UnreadableLevels(catalogue->GetUnreadableMultiplayerLevels()))
            : m_Mode == MODE_SKIRMISH   ? FitError(UnreadableLevels(catalogue->GetUnreadableSkirmishLevels()))
                                        : CString();
    }
    catch (const std::exception& error)
    {
        // The levels cannot be offered; the player reads why and can still go back to the menu.
        m_CatalogueError = FitError({FailureText(error)});
        ProgLog.Write("%s", error.what());
        ShowError(m_CatalogueError);
        return;
    }
    // The others are offered; those that cannot be read say why.
    if (!m_CatalogueError.IsEmpty())
        ShowError(m_CatalogueError);
    if (!popup)
        return;
    const std::vector<cMPLevelInfo>& levels =
        m_Mode == MODE_NETWORK_HOST ? catalogue->GetMultiplayerLevels() : catalogue->GetSkirmishLevels();
    const int netPlayers = cMPApi::Get().GetNetPlayerCount();
    for (size_t index = 0; index < levels.size(); ++index)
    {
        const cMPLevelInfo& level = levels[index];
        if (netPlayers > level.m_EmpireCount)
            continue;
        popup->AddItem(CStringFormat("%s (%d)", level.m_MultiPlayerName.Str(), level.m_EmpireCount), false,
                       static_cast<int>(index));
        if (level.m_SeparatorAfter)
            popup->AddItem(SEPARATOR, true, -1);
    }
}

void cMPSetupScreen::RefreshMapList()
{
    if (m_Mode == MODE_CLIENT)
        return;
    const int netPlayers = cMPApi::Get().GetNetPlayerCount();
    if (netPlayers != m_LastNetPlayerCount)
    {
        FillMapPopup();
        m_LastNetPlayerCount = netPlayers;
        RefreshSeats();
    }
    cVellocPopupMenu* popup = m_OptionPopups[OPTION_MAP];
    if (!popup || popup->m_Selected < 0 || popup->m_Selected >= popup->GetItemCount())
        return;
    if (const cMPLevelInfo* level = GetListedLevel(popup->GetItemValue(popup->m_Selected).GetNumber()))
    {
        const CString tip = DESCRIPTION_MARKUP + level->m_Description;
        if (popup->GetToolTip().GetText() != tip)
            popup->GetToolTip().SetText(tip);
    }
}
