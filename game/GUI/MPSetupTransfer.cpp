#include "game/GUI/MPSetupScreen.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/System/Logs.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/TextFit.h"
#include "game/GameLogic/LevelCatalogue.h"
#include "game/MultiPlayer/LevelHandOver.h"

namespace
{
/// "address:port" without its port.
std::string_view HostPart(const CString& address)
{
    const std::string_view text = address.Str();
    return text.substr(0, text.rfind(':'));
}

int CountReceivers()
{
    return std::max(cMPApi::Get().GetNetPlayerCount() - 1, 0);
}
} // namespace

void cMPSetupScreen::OnStartButtonDown()
{
    if (m_Mode == MODE_CLIENT || !CheckStartConditions() || m_LevelDirectory.IsEmpty() || m_LevelSender)
        return;
    cMPApi& api = cMPApi::Get();
    try
    {
        // A skirmish has nobody to fetch the level, and takes no port that another copy of the game may use.
        const uint16_t port = m_Mode == MODE_SKIRMISH ? 0 : api.GetTransferPort();
        m_LevelSender = std::make_unique<cLevelOffer>(m_LevelDirectory, m_LevelSettings->m_FileName, port,
                                                      api.GetMembers(), CountReceivers());
    }
    catch (const cException& error)
    {
        // The level's own fault or the port's, with the file or the setting that the player is to mend.
        ShowError(FitError({FailureText(error)}));
        return;
    }
    cMessageScreen::Get().Show("#iMULTI_13#", cMessageScreen::KIND_NONE);
    if (m_SeatTable)
        m_SeatTable->Lock();
    api.SendChat(std::string_view(&START_BYTE, 1));
    ProgLog.Write("cMPSetupScreen::OnStartButtonDown - Atoltes indul");
}

void cMPSetupScreen::StartDownload()
{
    cMPApi& api = cMPApi::Get();
    m_LevelReceiver = std::make_unique<cLevelFetch>(HostPart(api.GetServerAddressText()), api.GetTransferPort(),
                                                    api.GetSessionKey(), CountReceivers(), m_LevelSettings->m_FileName,
                                                    cLevelCatalogue::GetReceivedLevelDirectory());
    m_DownloadDone = false;
    cMessageScreen::Get().Show("#iMULTI_12#", cMessageScreen::KIND_NONE);
    ProgLog.Write("cMPSetupScreen::SysChatCB - Atvetel indul");
}

void cMPSetupScreen::CheckDS()
{
    if (m_LevelReceiver && !m_DownloadDone)
    {
        switch (m_LevelReceiver->Step())
        {
        case cLevelFetch::eState::Fetching:
            break;
        case cLevelFetch::eState::Done:
            m_LevelDirectory = m_LevelReceiver->GetDirectory();
            m_DownloadDone = true;
            cMessageScreen::Get().Close();
            ProgLog.Write("cMPSetupScreen::CheckDS() - Atoltes vege sikeres.");
            break;
        case cLevelFetch::eState::Failed:
            FailDownload(m_LevelReceiver->GetFailure());
            break;
        }
    }
    if (m_LevelSender)
        CheckUpload();
}

void cMPSetupScreen::FailDownload(const char* cause)
{
    m_LevelReceiver.reset();
    cMessageScreen& box = cMessageScreen::Get();
    box.Close();
    box.Show("#iMULTI_14#", cMessageScreen::KIND_OK);
    ProgLog.Write("cMPSetupScreen::CheckDS() - Atoltes vege %s.", cause);
}

void cMPSetupScreen::CheckUpload()
{
    cMessageScreen& box = cMessageScreen::Get();
    const cLevelOffer::eState state = m_LevelSender->Step();
    ProgLog.Write("cMPSetupScreen::CheckDS %d %d", m_LevelSender->GetAckCount(), m_LevelSender->GetReceiverCount());
    if (state == cLevelOffer::eState::Offering)
        return;
    m_LevelSender.reset();
    box.Close();
    if (state == cLevelOffer::eState::TimedOut)
    {
        if (m_SeatTable)
            m_SeatTable->Unlock();
        box.Show("#iMULTI_15#", cMessageScreen::KIND_OK);
        return;
    }
    cMPApi::Get().StartGame();
}
