#include "game/MultiPlayer/LevelHandOver.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Network/NetLog.h"
#include "COMMON/Network/Transfer/TransferReceiver.h"
#include "COMMON/Network/Transfer/TransferSender.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "game/GameLogic/LevelValues.h"
#include "game/MultiPlayer/DirectoryPack.h"

namespace LevelHandOver
{
CString CheckLevelFile(const CString& file)
{
    try
    {
        const cInfAnalyzer level(file, {.m_ThrowErrors = true});
        LevelValues::Check(level.GetRootSection());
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

Network::cTicks MakeDeadline(int receiverCount)
{
    return Network::Now() + static_cast<Network::cTicks>(std::max(receiverCount, 0)) * TIME_PER_RECEIVER +
           TIME_TO_BEGIN;
}
} // namespace LevelHandOver

namespace
{
std::vector<std::byte> PackLevel(const CString& directory, const CString& levelFile)
{
    if (const CString fault = LevelHandOver::CheckLevelFile(directory + levelFile); !fault.IsEmpty())
        throw cException(fault);
    cDirectoryPack pack(LevelHandOver::UNSENT_EXTENSION);
    pack.PackDirectory(directory);
    return pack.Compress();
}
} // namespace

cLevelOffer::cLevelOffer(const CString& directory, const CString& levelFile, uint16_t port,
                         std::vector<Network::cMemberIdentity> members, int receiverCount,
                         Network::cSocketSystem& sockets)
    : m_Sender(std::make_unique<cTransferSender>(port, PackLevel(directory, levelFile), std::move(members), sockets)),
      m_ReceiverCount(std::max(receiverCount, 0)),
      m_Deadline(LevelHandOver::MakeDeadline(m_ReceiverCount))
{
    if (const CString& failure = m_Sender->GetStartFailure(); !failure.IsEmpty())
        throw cException(CStringFormat("The level cannot be sent: port %u cannot be opened for it (%s). It is "
                                       "TRANSFERPORT in game_inf/mplayer.inf, the same for every player.",
                                       port, failure));
}

cLevelOffer::~cLevelOffer() = default;

cLevelOffer::eState cLevelOffer::Step()
{
    if (m_State != eState::Offering)
        return m_State;
    if (Network::HasPassed(m_Deadline, Network::Now()))
    {
        Network::GetServerNetLog().Write("The level transfer is given up: %d of %d receivers answered in time",
                                         m_Sender->GetAckCount(), m_ReceiverCount);
        m_Sender.reset();
        return m_State = eState::TimedOut;
    }
    m_Sender->Step();
    if (m_Sender->GetAckCount() < m_ReceiverCount)
        return m_State;
    Network::GetServerNetLog().Write("The level has reached all %d receivers", m_ReceiverCount);
    m_Sender.reset();
    return m_State = eState::Done;
}

uint16_t cLevelOffer::GetPort() const
{
    return m_Sender ? m_Sender->GetPort() : 0;
}

int cLevelOffer::GetAckCount() const
{
    return m_Sender ? m_Sender->GetAckCount() : m_State == eState::Done ? m_ReceiverCount : 0;
}

cLevelFetch::cLevelFetch(std::string_view host, uint16_t port, uint32_t sessionKey, int receiverCount,
                         CString levelFile, CString directory, Network::cSocketSystem& sockets)
    : m_Receiver(std::make_unique<cTransferReceiver>(host, port, sessionKey, cDirectoryPack::MAX_SIZE, sockets)),
      m_LevelFile(std::move(levelFile)),
      m_Directory(std::move(directory)),
      m_Deadline(LevelHandOver::MakeDeadline(receiverCount))
{
}

cLevelFetch::~cLevelFetch() = default;

cLevelFetch::eState cLevelFetch::Step()
{
    if (m_State != eState::Fetching)
        return m_State;
    if (Network::HasPassed(m_Deadline, Network::Now()))
    {
        m_Failure = "TIMEOUT";
        Network::GetClientNetLog().Write("The level did not arrive in time");
        m_Receiver.reset();
        return m_State = eState::Failed;
    }
    m_Receiver->Step();
    if (m_Receiver->GetReceivedSize() > 0)
        Write();
    return m_State;
}

void cLevelFetch::Write()
{
    try
    {
        // The host's record names the level file: one beside the received files, never one elsewhere on this disk.
        if (!cDirectoryPack::IsPlainFileName(m_LevelFile))
            throw cException("The host names a level file outside the received level: '" + m_LevelFile + "'");
        // Checked whole before a file is written: a damaged or hostile block leaves the folder empty.
        cDirectoryPack pack;
        pack.Decompress(m_Receiver->GetData());
        CreateDirectoryPath(m_Directory);
        DeleteFilesOfDirectory(m_Directory);
        pack.UnpackToDirectory(m_Directory);
        if (const CString fault = LevelHandOver::CheckLevelFile(m_Directory + m_LevelFile); !fault.IsEmpty())
            throw cException(fault);
        Network::GetClientNetLog().Write("The level has arrived whole: %zu bytes", m_Receiver->GetData().size());
        m_State = eState::Done;
    }
    catch (const cException& error)
    {
        Network::GetClientNetLog().Write("The level is refused: %s", error.what());
        DeleteFilesOfDirectory(m_Directory);
        m_Failure = "DAMAGED";
        m_State = eState::Failed;
    }
    m_Receiver.reset();
}
