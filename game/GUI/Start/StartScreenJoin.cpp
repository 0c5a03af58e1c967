#include "game/GUI/Start/StartScreen.h"

#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Network/DDEOptionsLink.h"
#include "COMMON/Network/Discovery/GameFinder.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Network/MPSettings.h"
#include "COMMON/Network/Messages/Kp5ClientInfo.h"
#include "COMMON/Network/Messages/SystemMessages.h"
#include "COMMON/Network/Ticks.h"
#include "COMMON/Network/Transport/LocalAddresses.h"
#include "COMMON/System/CommandLine.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Version.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocScrollBar.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/GUI/MessageScreen.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/MultiPlayer/Players.h"
#include "game/Settings/Options.h"

#include <algorithm>
#include <string>

namespace
{
constexpr const char* NETWORK_SETTINGS = "game_inf\\mplayer.inf";
constexpr uint32_t DOT_PERIOD = 500;
constexpr int MAX_DOTS = 20;
/// An address is at least "1.2.3.4" long.
constexpr int MIN_ADDRESS_LENGTH = 7;

const char* const JOIN_CONTROLS[] = {"JoinIPButton", "BackFromJoinButton", "IPAddress"};

std::string RowName(const char* kind, int row)
{
    return kind + std::to_string(row);
}

/// The two join parameters of the network settings, or their defaults when the file is missing or refused.
std::pair<int, int> ReadJoinParameters()
{
    cMPSettings settings;
    if (!FileExists(NETWORK_SETTINGS))
        return {settings.m_JoinTime, settings.m_JoinAttempts};
    try
    {
        settings = cMPSettings::Load();
    }
    catch (const std::exception& error)
    {
        WarningLog.Write("%s", error.what());
    }
    return {settings.m_JoinTime, settings.m_JoinAttempts};
}
} // namespace

void cStartScreen::RegisterNetworkCallbacks()
{
    cMPApi& api = cMPApi::Get();
    api.SetCallback<MP_SLOT_GAME_LIST>([this](const CString& text, int index) { GameFoundCB(text, index); });
    api.SetCallback<MP_SLOT_JOIN_RESULT>(
        [this](const CString& address, bool success) { JoinResultCB(address, success); });
    api.SetCallback<MP_SLOT_GAME_STARTED>([this] { SessionStartedCB(); });
    api.SetCallback<MP_SLOT_CHAT>([this](const Network::Events::cSysChatArrived& chat) { ChatArrivedCB(chat); });
    api.SetCallback<MP_SLOT_RECORD_ARRIVED>([this](int client) { InfoArrivedCB(client); });
}

void cStartScreen::InfoArrivedCB(int client)
{
    cMPApi& api = cMPApi::Get();
    bool changed = false;
    cKp5ClientInfo own;
    bool haveOwn = cPlayers::Get().GetOwnPlayerInfo(own);
    if (haveOwn && own.m_nClientID == -1)
    {
        own.m_nClientID = api.GetClientState();
        changed = true;
        ProgLog.Write("MP --- InfoArrivedCB Set1");
    }
    if (m_nSetupMode != 1)
        return;
    if (!changed)
        haveOwn = api.GetOwnClientInfo(own);
    cKp5ClientInfo arrived;
    if (haveOwn && api.GetClientInfoByID(client, arrived) && arrived.m_nClientID != own.m_nClientID &&
        arrived.m_nTeam == own.m_nTeam && arrived.m_nEmpire == own.m_nEmpire && arrived.m_nRace != own.m_nRace)
    {
        // Players who share an empire share its race.
        own.m_nRace = arrived.m_nRace;
        changed = true;
        ProgLog.Write("MP --- InfoArrivedCB Set2");
    }
    if (!changed)
        return;
    cPlayers::Get().SetPlayerInfo(own);
    ProgLog.Write("MP --- cStartScreen :: InfoArrivedCB()");
}

void cStartScreen::SetControlText(std::string_view name, const CString& text) const
{
    if (auto* field = KindCast<cVellocEditField>(FindControl(name)))
    {
        field->SetText(text);
        field->MoveCaretToEnd();
    }
    else if (auto* label = KindCast<cVellocText>(FindControl(name)))
        label->SetText(text);
}

CString cStartScreen::GetControlText(std::string_view name) const
{
    if (const auto* field = KindCast<cVellocEditField>(FindControl(name)))
        return field->GetText();
    if (const auto* label = KindCast<cVellocText>(FindControl(name)))
        return label->GetText();
    return {};
}

void cStartScreen::SetJoinControlsEnabled(bool enabled)
{
    m_JoinControlsEnabled = enabled;
    for (const char* name : JOIN_CONTROLS)
        SetControlEnabled(name, enabled);
    for (int row = 0; row < ADDRESS_ROWS; ++row)
        SetControlEnabled(RowName("IpLstText", row), enabled);
}

void cStartScreen::SetControlEnabled(std::string_view name, bool enabled) const
{
    cVellocControl* control = FindControl(name);
    if (!control)
        return;
    control->m_bEnabled = enabled;
    if (!enabled)
        cVelloc::Get()->ForgetControl(control);
    if (m_Screen)
        m_Screen->InvalidateHitAreas();
}

void cStartScreen::ShowAddressRows(bool show)
{
    for (int row = 0; row < ADDRESS_ROWS; ++row)
    {
        SetControlVisible(RowName("IpLstButton", row), show);
        SetControlVisible(RowName("IpLstText", row), show);
    }
    if (show)
        ShowLanGames();
    else
        SetControlVisible("IpLstBar", false);
}

void cStartScreen::OnMultiplayer()
{
    if (m_nPhase != StartPhase_Active)
        return;
    if (Network::GetNumberOfInterfaces() <= 0)
    {
        cMessageScreen::Get().Show("No TCP/IP", cMessageScreen::KIND_OK);
        return;
    }
    m_nPhase = StartPhase_Leave;
    m_nTargetPage = StartPage_Multiplayer;
    ClearHighlights();
}

void cStartScreen::OnJoin()
{
    if (m_nPhase != StartPhase_Active)
        return;
    m_nPhase = StartPhase_Leave;
    m_nTargetPage = StartPage_Join;
    ClearHighlights();
    cGameDataHolder::Get().ClearCarriedUnits();
    cMPApi::Get().FindGames(true);
    if (const CString& last = cOptions::Get().GetLastJoinIP(); !last.IsEmpty())
        SetControlText("IPAddress", last);
    SetControlText("ConnStat", "#iC_START_42#");
    m_ConnStatHidden = false;
    SetJoinControlsEnabled(true);
}

void cStartScreen::OnJoinIP()
{
    const CString address = GetControlText("IPAddress");
    if (address.View().find_first_not_of(" \t") != std::string_view::npos)
    {
        JoinAddress(address);
        return;
    }
    // Nothing to try: the page's hint says what it needs again, at once, instead of a search that cannot answer.
    SetControlText("ConnStat", "#iC_START_42#");
    SetControlVisible("ConnStat", true);
    m_ConnStatHidden = false;
}

void cStartScreen::OnLanGame(int row)
{
    if (row < 0 || row >= ADDRESS_ROWS || m_LanTop + row >= static_cast<int>(m_LanGames.size()))
        return;
    const CString text = m_LanGames[static_cast<size_t>(m_LanTop + row)];
    const std::string_view line = text.Str();
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos || blank < static_cast<size_t>(MIN_ADDRESS_LENGTH))
        return;
    JoinAddress(CString(line.substr(0, blank)));
}

void cStartScreen::OnAddressFocus()
{
    cMPApi::Get().CloseClient();
    SetControlVisible("ConnStat", false);
    m_nJoinDotTime = 0;
    SetControlText("ConnStat", "#iC_START_42#");
    m_ConnStatHidden = true;
}

void cStartScreen::OnBackFromJoin()
{
    m_nPhase = StartPhase_Leave;
    m_nTargetPage = StartPage_Multiplayer;
    ClearHighlights();
    cMPApi::Get().CloseClient();
    SetControlVisible("ConnStat", false);
    m_nJoinDotTime = 0;
}

void cStartScreen::JoinAddress(const CString& address)
{
    SetJoinControlsEnabled(false);
    const auto [joinTime, joinNumber] = ReadJoinParameters();
    cMPApi& api = cMPApi::Get();
    api.SetCallback<MP_SLOT_KICKED>([this](int reason) { JoinRefusedCB(reason); });
    api.JoinGame(address, joinTime, joinNumber);
    cKp5ClientInfo record = MakeOwnClientInfo();
    record.m_bHost = false;
    const CString version = cVersion::GetFileVersion();
    record.m_szVersion = version.GetLength() > static_cast<int>(cKp5ClientInfo::MAX_NAME_LENGTH)
                             ? version.Left(static_cast<int>(cKp5ClientInfo::MAX_NAME_LENGTH))
                             : version;
    api.SetOwnClientInfo(record);
    SetControlText("ConnStat", "#iC_START_08#");
    m_ConnStatHidden = false;
    m_nJoinDotTime = Network::Now() + DOT_PERIOD;
    if (m_nJoinDotTime == 0)
        m_nJoinDotTime = 1;
    m_nJoinDotCount = 0;
}

void cStartScreen::GameFoundCB(const CString& text, int index)
{
    if (text.IsEmpty())
        m_LanGames.clear();
    else if (index >= 0 && static_cast<size_t>(index) < Network::cGameFinder::MAX_GAMES)
    {
        if (static_cast<size_t>(index) >= m_LanGames.size())
            m_LanGames.resize(static_cast<size_t>(index) + 1);
        m_LanGames[static_cast<size_t>(index)] = text;
    }
    ShowLanGames();
}

void cStartScreen::ShowLanGames()
{
    // A game that leaves the list below the rows' first one keeps the rows where they are, as far as there are games.
    const int games = static_cast<int>(m_LanGames.size());
    m_LanTop = std::clamp(m_LanTop, 0, std::max(games - ADDRESS_ROWS, 0));
    ShowLanRows();
    auto* bar = KindCast<cVellocScrollBar>(FindControl("IpLstBar"));
    if (!bar)
        return;
    // A player who sees four full rows and nothing beside them would take them for every game there is.
    const cVellocControl* firstRow = FindControl(RowName("IpLstButton", 0));
    const bool rowsShown = firstRow && firstRow->m_bVisible;
    bar->SetSteps(cVellocScrollBar::CountSteps(games, ADDRESS_ROWS));
    bar->SetPosition(static_cast<float>(m_LanTop));
    if (rowsShown && games > ADDRESS_ROWS)
        bar->Show();
    else
        bar->Hide();
}

void cStartScreen::ShowLanRows() const
{
    for (int row = 0; row < ADDRESS_ROWS; ++row)
    {
        const size_t game = static_cast<size_t>(m_LanTop + row);
        SetControlText(RowName("IpLstText", row),
                       game < m_LanGames.size() ? CString(ShownAsTyped(m_LanGames[game].Str())) : CString());
    }
}

void cStartScreen::OnLanBarMoved()
{
    // The bar follows the pointer smoothly; the rows go by whole games and the bar is left where the pointer has it.
    if (const auto* bar = KindCast<cVellocScrollBar>(FindControl("IpLstBar")))
        m_LanTop = bar->GetStep();
    ShowLanRows();
}

bool cStartScreen::ScrollLanGames(const cVellocControl& over, int lines)
{
    if (m_nPage != StartPage_Join)
        return false;
    bool isOverList = &over == FindControl("IpLstBar");
    for (int row = 0; row < ADDRESS_ROWS; ++row)
        isOverList |=
            &over == FindControl(RowName("IpLstButton", row)) || &over == FindControl(RowName("IpLstText", row));
    if (!isOverList)
        return false;
    m_LanTop -= lines;
    ShowLanGames();
    return true;
}

void cStartScreen::JoinResultCB(const CString& address, bool success)
{
    cMPApi& api = cMPApi::Get();
    if (!success)
    {
        api.ClearCallback<MP_SLOT_RECORD_ARRIVED>();
        // A click into the address field ended the search; the page lists what is announced from now on again.
        api.FindGames(true);
        SetJoinControlsEnabled(true);
        SetControlText("ConnStat", "#iC_START_09##b##iC_START_09a#");
        m_nJoinDotTime = 0;
        return;
    }
    cOptions::Get().SetLastJoinIP(address);
    SetControlText("IPAddress", address);

    cKp5ClientInfo own;
    api.GetOwnClientInfo(own);
    for (int index = 0; index < api.GetNetPlayerCount(); ++index)
    {
        cKp5ClientInfo record;
        if (!api.GetClientInfoByIndex(index, record) || !record.m_bHost)
            continue;
        if (record.GetVersion() != own.GetVersion())
        {
            cMessageScreen::Get().Show("#iMP_VERCHECK#", cMessageScreen::KIND_OK);
            OnAddressFocus();
            return;
        }
        break;
    }

    for (const char* name : {"JoinIPButton", "BackFromJoinButton", "IPAddress", "ConnStat"})
        SetControlVisible(name, false);
    ShowAddressRows(false);
    m_LanGames.clear();
    ShowLanGames();
    m_nPhase = StartPhase_Leave;
    m_nTargetPage = StartPage_MPSetup;
    m_nSetupMode = 1;
    ClearHighlights();
    m_nMPSetupMode = MPSetup_Client;
    m_nJoinDotTime = 0;
}

void cStartScreen::JoinRefusedCB(int reason)
{
    // A host of an older version tells only a player whom he removed; the setup screen takes over once it is open.
    const CString why = reason == Network::KICK_GAME_STARTED ? "#iMP_JOIN_STARTED#"
                        : reason == Network::KICK_GAME_FULL  ? "#iMP_JOIN_FULL#"
                                                             : "#iMP_KICKED#";
    cMPApi& api = cMPApi::Get();
    api.CloseClient();
    api.ClearCallback<MP_SLOT_KICKED>();
    // Closing the client ends the search too, but the page stays: it lists what is announced from now on, and nothing
    // heard before, which may have closed meanwhile.
    api.FindGames(true);
    SetJoinControlsEnabled(true);
    SetControlText("ConnStat", why);
    m_nJoinDotTime = 0;
    if (m_nTargetPage == StartPage_MPSetup)
    {
        // The join had succeeded, from another address; the page was on its way to the setup.
        m_nTargetPage = StartPage_Join;
        for (const char* name : {"JoinIPButton", "BackFromJoinButton", "IPAddress", "ConnStat"})
            SetControlVisible(name, true);
        ShowAddressRows(true);
    }
    // The box is the news; once it is read the status gives the hint again, as the refusal may not hold for a game
    // that the host makes later. The box holds the page meanwhile, so only a join that the network began may stand
    // in the status by then.
    cMessageScreen::Get().Show(why, cMessageScreen::KIND_OK, [this](int) {
        if (m_nJoinDotTime == 0)
            SetControlText("ConnStat", "#iC_START_42#");
    });
}

void cStartScreen::SessionStartedCB()
{
    // A session that starts while this machine is still on the start screen has no level here.
    cMPApi::Get().CloseClient();
    cMessageScreen::Get().Show("#iMULTI_14#", cMessageScreen::KIND_OK);
}

uint32_t cStartScreen::RefreshConnection(int)
{
    const uint32_t now = Network::Now();
    if (m_nJoinDotTime != 0 && Network::HasPassed(m_nJoinDotTime, now))
    {
        m_nJoinDotTime = now + DOT_PERIOD;
        if (m_nJoinDotTime == 0)
            m_nJoinDotTime = 1;
        ++m_nJoinDotCount;
        if (m_nJoinDotCount <= MAX_DOTS)
            SetControlText("ConnStat", GetControlText("ConnStat") + ".");
        else
        {
            m_nJoinDotCount = 0;
            SetControlText("ConnStat", "#iC_START_08#");
        }
    }

    if (cDDEOptionsLink* link = cDDEOptionsLink::Get())
        if (const CString text = link->GetParam(); !text.IsEmpty())
        {
            DebugLog.Write("Command line of a second start: %s", text);
            // A start that asks neither to host nor to join leaves the menu where it is.
            if (m_nPage != StartPage_Join)
            {
                cCommandLine::Get().SetText(text);
                if (const int page = ApplyCommandLine(); page != StartPage_Main)
                {
                    m_nPhase = StartPhase_Leave;
                    m_nTargetPage = page;
                }
            }
        }
    return TIMER_KEEP;
}
