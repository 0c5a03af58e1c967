#include "game/GUI/MPSetupScreen.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Network/Transfer/TransferReceiver.h"
#include "COMMON/Network/Transfer/TransferSender.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Logs.h"
#include "game/GUI/MessageScreen.h"
#include "game/GameLogic/LevelCatalogue.h"
#include "game/MultiPlayer/DirectoryPack.h"

namespace
{
/// Level files of this kind stay with the host.
constexpr const char* UNSENT_EXTENSION = "grd";
constexpr Network::cTicks TIME_PER_RECEIVER = 12000;
constexpr Network::cTicks TIME_TO_BEGIN = 1000;

/// Why the level cannot be read, in its first lines, or empty. Where the world is built, a damaged level would end
/// the program.
CString CheckLevelFile(const CString& file)
{
    try
    {
        const cInfAnalyzer level(file, {.m_ThrowErrors = true});
    }
    catch (const std::exception& error)
    {
        const std::string_view text = error.what();
        CString reason(text.substr(0, text.find("\n\n")));
        reason.Replace('\n', ' ');
        return reason;
    }
    return {};
}

/// "address:port" without its port.
std::string_view HostPart(const CString& address)
{
    const std::string_view text = address.Str();
    return text.substr(0, text.rfind(':'));
}
} // namespace

void cMPSetupScreen::SetTransferDeadline()
{
    m_ExpectedReceivers = std::max(cMPApi::Get().GetNetPlayerCount() - 1, 0);
    m_TransferDeadline =
        Network::Now() + static_cast<Network::cTicks>(m_ExpectedReceivers) * TIME_PER_RECEIVER + TIME_TO_BEGIN;
}

void cMPSetupScreen::OnStartButtonDown()
{
    if (m_Mode == MODE_CLIENT || !CheckStartConditions() || m_LevelDirectory.IsEmpty() || m_LevelSender)
        return;
    if (const CString fault = CheckLevelFile(m_LevelDirectory + m_LevelSettings->m_FileName); !fault.IsEmpty())
    {
        ShowError(fault);
        return;
    }
    cMPApi& api = cMPApi::Get();
    std::vector<std::byte> stream;
    try
    {
        cDirectoryPack pack(UNSENT_EXTENSION);
        pack.PackDirectory(m_LevelDirectory);
        if (pack.GetSize() == 0)
            return;
        stream = pack.Compress();
    }
    catch (const cException& error)
    {
        ShowError(error.what());
        return;
    }
    // A skirmish has nobody to fetch the level, and takes no port that another copy of the game may use.
    const uint16_t port = m_Mode == MODE_SKIRMISH ? 0 : api.GetTransferPort();
    m_LevelSender = std::make_unique<cTransferSender>(port, stream, api.GetClientAddresses());
    cMessageScreen::Get().Show("#iMULTI_13#", cMessageScreen::KIND_NONE);
    SetTransferDeadline();
    if (m_SeatTable)
        m_SeatTable->Lock();
    api.SendChat(std::string_view(&START_BYTE, 1));
    ProgLog.Write("cMPSetupScreen::OnStartButtonDown - Atoltes indul");
}

void cMPSetupScreen::StartDownload()
{
    SetTransferDeadline();
    cMPApi& api = cMPApi::Get();
    m_LevelReceiver = std::make_unique<cTransferReceiver>(HostPart(api.GetServerAddressText()), api.GetTransferPort(),
                                                          cDirectoryPack::MAX_SIZE);
    m_DownloadDone = false;
    cMessageScreen::Get().Show("#iMULTI_12#", cMessageScreen::KIND_NONE);
    ProgLog.Write("cMPSetupScreen::SysChatCB - Atvetel indul");
}

void cMPSetupScreen::CheckDS()
{
    if (m_LevelReceiver && !m_DownloadDone)
    {
        if (Network::HasPassed(m_TransferDeadline, Network::Now()))
            FailDownload("TIMEOUT");
        else
        {
            m_LevelReceiver->Step();
            if (m_LevelReceiver->GetReceivedSize() > 0)
                WriteDownload();
        }
    }
    if (m_LevelSender)
        CheckUpload();
}

void cMPSetupScreen::WriteDownload()
{
    const CString directory = cLevelCatalogue::RECEIVED_LEVEL_DIRECTORY;
    try
    {
        // Checked whole before a file is written: a damaged or hostile block leaves the directory empty.
        cDirectoryPack pack;
        pack.Decompress(m_LevelReceiver->GetData());
        CreateDirectoryPath(directory);
        DeleteFilesOfDirectory(directory);
        pack.UnpackToDirectory(directory);
        if (const CString fault = CheckLevelFile(directory + m_LevelSettings->m_FileName); !fault.IsEmpty())
            throw cException(fault);
    }
    catch (const cException& error)
    {
        ProgLog.Write("%s", error.what());
        DeleteFilesOfDirectory(directory);
        FailDownload("DAMAGED");
        return;
    }
    m_LevelDirectory = directory;
    m_DownloadDone = true;
    cMessageScreen::Get().Close();
    ProgLog.Write("cMPSetupScreen::CheckDS() - Atoltes vege sikeres.");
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
    if (Network::HasPassed(m_TransferDeadline, Network::Now()))
    {
        m_LevelSender.reset();
        if (m_SeatTable)
            m_SeatTable->Unlock();
        box.Close();
        box.Show("#iMULTI_15#", cMessageScreen::KIND_OK);
        return;
    }
    m_LevelSender->Step();
    ProgLog.Write("cMPSetupScreen::CheckDS %d %d", m_LevelSender->GetAckCount(), m_ExpectedReceivers);
    if (m_LevelSender->GetAckCount() < m_ExpectedReceivers)
        return;
    m_LevelSender.reset();
    box.Close();
    cMPApi::Get().StartGame();
}
