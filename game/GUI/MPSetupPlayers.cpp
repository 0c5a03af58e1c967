#include "game/GUI/MPSetupScreen.h"

#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Graphics/Images/Image3d.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocPopupMenu.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/Velloc.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/TextFit.h"
#include "game/MultiPlayer/Players.h"
#include "game/Settings/Options.h"

#include <array>

namespace
{
constexpr argb OWN_ROW_COLOUR(255, 255, 255, 0);
constexpr argb ROW_COLOUR(255, 255, 255, 255);
constexpr const char* ROW_FONT = "serpentine";
constexpr float NAME_WIDTH_LIMIT = 10000;
constexpr float LEFT_ARROW_X = -11;
constexpr float RIGHT_ARROW_X = 351;
constexpr float ARROW_Y = 7;
constexpr float POPUP_RISE = 7;

/// Between a name and the team column.
constexpr float NAME_GAP = 6;
bool IsFixedFor(const cKp5ClientInfo& record, const cPlayerInfo& level, int column)
{
    if (record.m_nEmpire < 0 || record.m_nEmpire >= static_cast<int>(level.m_Empires.size()))
        return false;
    const cPlayerInfo::tPair& pair = level.m_Empires[static_cast<size_t>(record.m_nEmpire)];
    if (column == cMPSetupScreen::COLUMN_TEAM)
        return pair.m_Team != -1;
    return column == cMPSetupScreen::COLUMN_RACE && pair.m_Race != -1;
}

CString Named(const cKp5ClientInfo& player, const char* text)
{
    return CStringFormat("%s %s", cPlayers::ShownName(player), text);
}

CString CheckAllReady(const std::vector<cKp5ClientInfo>& players)
{
    for (const cKp5ClientInfo& player : players)
        if (!player.m_bReady)
            return "#iMULTI_06#";
    return {};
}

CString CheckTeams(const std::vector<cKp5ClientInfo>& players, const cPlayerInfo& level)
{
    if (level.m_AINumber == 0)
        return {};
    std::array<bool, cMPSetupScreen::MAX_EMPIRES> teams{};
    int different = 0;
    for (const cKp5ClientInfo& player : players)
    {
        if (player.m_nTeam >= level.m_TeamCount)
            return Named(player, "#iMULTI_07#");
        if (player.m_nTeam >= 0 && player.m_nTeam < cMPSetupScreen::MAX_EMPIRES &&
            !std::exchange(teams[static_cast<size_t>(player.m_nTeam)], true))
            ++different;
    }
    return different < 2 ? CString("#iMULTI_08#") : CString();
}

CString CheckEmpires(const std::vector<cKp5ClientInfo>& players, const cPlayerInfo& level)
{
    std::array<bool, cMPSetupScreen::MAX_EMPIRES> taken{};
    for (const cKp5ClientInfo& player : players)
    {
        // An empire that the level lacks, such as one left from a larger map, is as unplayable as a shared one.
        const int empire = player.m_nEmpire;
        if (empire < 0 || empire >= cMPSetupScreen::MAX_EMPIRES || empire >= static_cast<int>(level.m_Empires.size()) ||
            taken[static_cast<size_t>(empire)])
            return "#iMULTI_11#";
        taken[static_cast<size_t>(empire)] = true;
        const cPlayerInfo::tPair& pair = level.m_Empires[static_cast<size_t>(empire)];
        if (pair.m_Race != -1 && pair.m_Race != player.m_nRace)
            return Named(player, "#iMULTI_09#");
        if (pair.m_Team != -1 && pair.m_Team != player.m_nTeam)
            return Named(player, "#iMULTI_10#");
    }
    return {};
}

void DrawIcon(const std::vector<tRef<cImage3d>>& icons, int index, int x, float y)
{
    if (index >= 0 && index < static_cast<int>(icons.size()) && icons[static_cast<size_t>(index)])
        icons[static_cast<size_t>(index)]->Draw(static_cast<float>(x), y, ROW_COLOUR);
}
} // namespace

std::vector<cKp5ClientInfo> cMPSetupScreen::CopyPlayers() const
{
    const cPlayers& roster = cPlayers::Get();
    std::vector<cKp5ClientInfo> players;
    for (int index = 0; index < roster.GetPlayerCount(); ++index)
        if (cKp5ClientInfo record; roster.GetPlayerInfo(index, record))
            players.push_back(record);
    return players;
}

int cMPSetupScreen::FindRowAtMouse(float mouseY)
{
    for (size_t row = 0; row < m_RowClientIDs.size(); ++row)
    {
        const float top = ROW_Y + ROW_STEP * static_cast<float>(row);
        if (mouseY > top && mouseY < top + ROW_STEP)
        {
            m_SelectedClientID = m_RowClientIDs[row];
            return static_cast<int>(row);
        }
    }
    return -1;
}

bool cMPSetupScreen::IsOwnOrComputerRow(int column) const
{
    if (m_SelectedClientID == m_OwnClientID)
        return true;
    return column != COLUMN_READY && m_Mode != MODE_CLIENT && cPlayers::IsComputerNumber(m_SelectedClientID);
}

void cMPSetupScreen::OnPlayerColumnPress(int column)
{
    const int row = FindRowAtMouse(MouseState().m_Position.y);
    cKp5ClientInfo record;
    if (row < 0 || !cPlayers::Get().GetPlayerInfoByNumber(m_SelectedClientID, record))
        return;
    const float rowY = ROW_Y + ROW_STEP * static_cast<float>(row);
    if (column == COLUMN_NAME)
    {
        if (m_SelectedClientID != m_OwnClientID || !m_NameFieldControl)
            return;
        m_NameFieldControl->GetArea().SetPosition(ROW_X, rowY);
        m_NameFieldControl->Show();
        m_NameFieldControl->SetText(TextFromUtf8(record.m_szName.Str()));
        m_NameFieldControl->MoveCaretToEnd();
        if (cVelloc* velloc = cVelloc::Get())
            velloc->SetFocus(m_NameFieldControl);
        m_EditingName = true;
        return;
    }
    if (column == COLUMN_READY)
    {
        if (m_SelectedClientID != m_OwnClientID || cPlayers::IsComputerNumber(m_SelectedClientID))
            return;
        record.m_bReady = !record.m_bReady;
        cPlayers::Get().SetPlayerInfo(record);
        if (!record.m_bReady && GetErrorText() == READY_LOCK_TEXT)
            ShowError("");
        return;
    }
    if (!m_SettingsEditable && IsOwnOrComputerRow(column))
    {
        ShowError(READY_LOCK_TEXT);
        return;
    }
    if (m_LevelSettings->m_Name.IsEmpty() || m_LevelSettings->m_PlayerOptionsDisabled || !IsOwnOrComputerRow(column))
        return;
    if (IsFixedFor(record, *m_LevelSettings, column))
    {
        ShowError(column == COLUMN_TEAM ? FIXED_TEAM_TEXT : FIXED_RACE_TEXT);
        return;
    }
    if (cVellocPopupMenu* popup = m_ColumnPopups[static_cast<size_t>(column)])
        popup->Open(static_cast<float>(m_ColumnX[static_cast<size_t>(column)]), rowY + ROW_STEP - POPUP_RISE);
}

void cMPSetupScreen::OnPlayerPopupChoice(int column)
{
    cVellocPopupMenu* popup = m_ColumnPopups[static_cast<size_t>(column)];
    cKp5ClientInfo record;
    if (!popup || popup->m_Selected < 0 || !cPlayers::Get().GetPlayerInfoByNumber(m_SelectedClientID, record))
        return;
    if (column == COLUMN_TEAM)
        record.m_nTeam = popup->m_Selected;
    else if (column == COLUMN_EMPIRE)
    {
        record.m_nEmpire = popup->m_Selected;
        ApplyLevelEmpire(record, *m_LevelSettings);
    }
    else if (column == COLUMN_RACE)
        record.m_nRace = popup->m_Selected;
    cPlayers::Get().SetPlayerInfo(record);
}

void cMPSetupScreen::OnPlayerRightPress()
{
    if (FindRowAtMouse(MouseState().m_Position.y) < 0 || !cMPApi::Get().IsServer())
        return;
    if (m_SelectedClientID == m_OwnClientID || cPlayers::IsComputerNumber(m_SelectedClientID) || !m_KickPopupControl)
        return;
    m_KickTarget = m_SelectedClientID;
    m_KickPopupControl->Open(MouseState().m_Position.x, MouseState().m_Position.y);
}

void cMPSetupScreen::OnPlayerNameEnter()
{
    if (!m_NameFieldControl)
        return;
    // The field holds the characters of game texts; names travel and are kept in UTF-8.
    const CString text = Utf8FromText(m_NameFieldControl->GetText().Str());
    if (text.IsEmpty())
        return;
    m_NameFieldControl->Hide();
    cPlayers& roster = cPlayers::Get();
    if (cKp5ClientInfo own; roster.GetOwnPlayerInfo(own))
    {
        own.m_szName = CutUtf8(text.Str(), cKp5ClientInfo::MAX_NAME_LENGTH);
        roster.SetPlayerInfo(own);
    }
    cOptions::Get().SetMPName(text);
    // The local network lists a hosted game under its host's name: the name that he has now.
    if (m_Mode == MODE_NETWORK_HOST)
        cMPApi::Get().SetGameName(text);
    m_EditingName = false;
}

void cMPSetupScreen::OnPlayerNameEditEnd()
{
    if (m_NameFieldControl)
        m_NameFieldControl->Hide();
    m_EditingName = false;
}

void cMPSetupScreen::OnChatEnter()
{
    if (!m_ChatFieldControl || m_ChatFieldControl->GetText().IsEmpty())
        return;
    cMPApi::Get().SendChat(Utf8FromText(m_ChatFieldControl->GetText().Str()));
    m_ChatFieldControl->SetText("");
    m_ChatFieldControl->MoveCaretToEnd();
}

CString cMPSetupScreen::CheckStart(const std::vector<cKp5ClientInfo>& players, const cPlayerInfo& level)
{
    for (const auto check : {&CheckAllReady})
        if (CString reason = check(players); !reason.IsEmpty())
            return reason;
    for (const auto check : {&CheckTeams, &CheckEmpires})
        if (CString reason = check(players, level); !reason.IsEmpty())
            return reason;
    return {};
}

bool cMPSetupScreen::CheckStartConditions()
{
    // Without a level there is nothing to start; the player is asked to choose one.
    if (m_LevelSettings->m_Name.IsEmpty())
    {
        ShowError("#iMULTI_17#");
        return false;
    }
    const CString reason = CheckStart(CopyPlayers(), *m_LevelSettings);
    if (reason.IsEmpty())
        return true;
    ShowError(reason);
    return false;
}

void cMPSetupScreen::DrawPlayerList()
{
    std::vector<cKp5ClientInfo> sorted;
    for (const cKp5ClientInfo& player : CopyPlayers())
    {
        const auto after =
            std::ranges::find_if(sorted, [&](const auto& other) { return other.m_nTeam > player.m_nTeam; });
        sorted.insert(after, player);
        if (player.m_bHost)
            ShowOptions(player);
    }
    m_RowClientIDs.clear();
    float y = ROW_Y;
    for (const cKp5ClientInfo& player : sorted)
    {
        m_RowClientIDs.push_back(player.m_nClientID);
        const bool own = player.m_nClientID == m_OwnClientID;
        DrawPlayerRow(ROW_X, y, player, own, player.m_nClientID == m_SelectedClientID);
        if (m_EditingName && own && m_NameFieldControl)
            m_NameFieldControl->GetArea().SetPosition(ROW_X, y);
        y += ROW_STEP;
    }
    if (m_ErrTextControl)
        m_ErrTextControl->SetColor(argb(cGuiHelper::Get().GetBlinkValue(), 255, 100, 100));
    if (std::exchange(m_Kicked, false))
    {
        OnBack();
        cMessageScreen::Get().Show("#iMP_KICKED#", cMessageScreen::KIND_OK);
    }
}

void cMPSetupScreen::DrawPlayerRow(float x, float y, const cKp5ClientInfo& record, bool ownRow, bool selectedRow)
{
    cText& printer = cText::Get();
    printer.m_Color = ownRow ? OWN_ROW_COLOUR : ROW_COLOUR;
    printer.SelectFont(ROW_FONT);
    if (!(ownRow && m_EditingName))
    {
        // In one line from the row's left edge, whatever the text printed before it left behind.
        printer.m_Alignment = ALIGN_NONE;
        printer.m_BoxWidth = TEXT_UNLIMITED;
        // A person's name shows as he typed it.
        // A screen without a team column to the right lets a name run on.
        const float teamX = static_cast<float>(m_ColumnX[COLUMN_TEAM]);
        const float room = teamX > x ? teamX - x - NAME_GAP : TEXT_UNLIMITED;
        printer.Print(CutToWidth(cPlayers::ShownName(record).Str(), room, printer), x, y, true, false, 0,
                      NAME_WIDTH_LIMIT);
    }
    DrawIcon(m_TeamIcons, record.m_nTeam, m_ColumnX[COLUMN_TEAM], y);
    DrawIcon(m_EmpireIcons, record.m_nEmpire, m_ColumnX[COLUMN_EMPIRE], y);
    DrawIcon(m_RaceIcons, record.m_nRace, m_ColumnX[COLUMN_RACE], y);
    if (m_Mode != MODE_SKIRMISH)
        DrawIcon(m_ReadyIcons, record.m_bReady ? 1 : 0, m_ColumnX[COLUMN_READY], y);
    if (!selectedRow)
        return;
    if (m_ArrowImages[0])
        m_ArrowImages[0]->Draw(x + LEFT_ARROW_X, y + ARROW_Y, ROW_COLOUR);
    if (m_ArrowImages[1])
        m_ArrowImages[1]->Draw(x + RIGHT_ARROW_X, y + ARROW_Y, ROW_COLOUR);
}
