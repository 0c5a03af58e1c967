#include "game/GUI/Start/StartScreen.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Network/Messages/Kp5ClientInfo.h"
#include "COMMON/Network/NetworkException.h"
#include "COMMON/Network/Transport/LocalAddresses.h"
#include "COMMON/System/CommandLine.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Version.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "game/GUI/MPSetupScreen.h"
#include "game/GUI/MessageScreen.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/LevelCatalogue.h"
#include "game/Settings/Options.h"

#include <ctime>

namespace
{
constexpr int PLAYER_LIMIT = 8;

CString Cut(const CString& text, size_t length)
{
    return text.GetLength() > static_cast<int>(length) ? text.Left(static_cast<int>(length)) : text;
}

/// What the player reads when hosting failed: of a port that another program holds, which port and what to do.
CString HostingFailureText(const std::exception& error, uint16_t port)
{
    const auto* network = dynamic_cast<const Network::cNetworkException*>(&error);
    if (!network || network->GetCode() != Network::SOCKET_ERROR_ADDRESS_IN_USE)
        return error.what();
    return CStringFormat("#iC_START_PORTUSED# %u, #iC_START_PORTUSED2#", port);
}

/// The race of a level's first empire as a host record carries it: the first two races by number, else 0.
int32_t RecordRace(int32_t race)
{
    return race == 1 || race == 2 ? race : 0;
}
} // namespace

cKp5ClientInfo cStartScreen::MakeOwnClientInfo() const
{
    const cCommandLine& commandLine = cCommandLine::Get();
    ProgLog.Write("COMMAND LINE: %s", commandLine.GetText());
    const CString name =
        commandLine.HasOption("name") ? commandLine.GetOptionText("name", true) : cOptions::Get().GetMPName();
    cKp5ClientInfo record;
    record.m_szName = CutUtf8(name.Str(), cKp5ClientInfo::MAX_NAME_LENGTH); // names travel in UTF-8
    record.m_bReady = false;
    return record;
}

bool cStartScreen::HostSession(bool announce, bool readyAtOnce)
{
    cMPSetupScreen::Get();
    const CString gameName = cOptions::Get().GetMPName();
    // Nothing carried from an earlier level goes into a new session.
    cGameDataHolder& holder = cGameDataHolder::Get();
    holder.m_TransferSquadsNr = 0;
    holder.m_TransferHeroesNr = 0;
    holder.m_CarriedResearchPoints = 0;

    cKp5ClientInfo record = MakeOwnClientInfo();
    record.m_bReady = readyAtOnce;
    record.m_bHost = true;
    record.m_szVersion = Cut(cVersion::GetFileVersion(), cKp5ClientInfo::MAX_NAME_LENGTH);
    record.m_nSeed = static_cast<int32_t>(m_Clock ? m_Clock() : static_cast<int64_t>(std::time(nullptr)));
    record.m_nSetupMode = 1;
    record.m_nDifficulty = m_nDifficulty = 0;
    record.m_nCampaignChoice = m_nCampaignChoice = 2;

    try
    {
        if (!m_pLevelCatalogue)
            m_pLevelCatalogue = &cLevelCatalogue::Get();
        const std::vector<cMPLevelInfo>& levels = m_pLevelCatalogue->GetMultiplayerLevels();
        if (!levels.empty())
        {
            const cMPLevelInfo& first = levels.front();
            record.m_szLevelName = Cut(first.m_MultiPlayerName, cKp5ClientInfo::MAX_NAME_LENGTH);
            record.m_nLevelChecksum = static_cast<int32_t>(first.m_Checksum);
            record.m_nEmpire = 0;
            if (!first.m_Empires.empty())
                record.m_nRace = RecordRace(first.m_Empires.front().m_Race);
        }
    }
    catch (const cFileException& error)
    {
        // The setup screen names a fault of the level lists where it would offer the levels.
        ProgLog.Write("%s", error.what());
        m_pLevelCatalogue = nullptr;
    }

    try
    {
        cMPApi& api = cMPApi::Get();
        // The seats of an earlier session, locked once its game began, would refuse this one's records.
        api.SetAcceptRecord(nullptr);
        api.SetGameName(gameName);
        // A skirmish is a session of this machine alone.
        api.HostGame(announce, PLAYER_LIMIT, readyAtOnce ? cMPApi::eReach::ThisMachine : cMPApi::eReach::Network);
        api.SetOwnClientInfo(record);
    }
    catch (const std::exception& error)
    {
        // A port in use: the menu stays where it is.
        ProgLog.Write("The game could not be hosted: %s", error.what());
        cMessageScreen::Get().Show(HostingFailureText(error, cMPApi::Get().GetServerPort()), cMessageScreen::KIND_OK);
        return false;
    }

    m_nPhase = StartPhase_Leave;
    m_nTargetPage = StartPage_MPSetup;
    m_nSetupMode = 0;
    ClearHighlights();
    m_nMPSetupMode = readyAtOnce ? MPSetup_Skirmish : MPSetup_NetworkHost;
    return true;
}

int cStartScreen::ApplyCommandLine()
{
    const cCommandLine& commandLine = cCommandLine::Get();
    const bool server = commandLine.HasOption("server");
    const bool client = !server && commandLine.HasOption("client");
    if ((!server && !client) || Network::GetNumberOfInterfaces() <= 0)
        return StartPage_Main;

    cOptions& options = cOptions::Get();
    options.SetMPName(commandLine.HasOption("name") ? commandLine.GetOptionText("name") : options.GetGameSpyName());
    if (server)
    {
        m_nMPSetupMode = MPSetup_NetworkHost;
        m_nSetupMode = 0;
        return HostSession(false, false) ? StartPage_MPSetup : StartPage_Main;
    }

    const CString address = commandLine.HasOption("ip") ? commandLine.GetOptionText("ip") : CString();
    if (auto* field = KindCast<cVellocEditField>(FindControl("IPAddress")))
    {
        field->SetText(address);
        field->MoveCaretToEnd();
    }
    m_ConnStatHidden = false;
    // "/client" alone, or with "/ip=", shows the join page and waits for an address.
    if (!address.IsEmpty())
        JoinAddress(address);
    return StartPage_Join;
}
