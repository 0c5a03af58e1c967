#pragma once

#include "COMMON/Network/Session/MemberIdentity.h"
#include "COMMON/Network/Ticks.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/Platform/Os/Sockets/RealSocketSystem.h"
#include "COMMON/Platform/Os/Sockets/SocketAddress.h"

#include <memory>
#include <string_view>
#include <vector>

class cTransferReceiver;
class cTransferSender;

/// How a network game's level goes from the host to its clients before the start. The host packs the level's
/// folder, less the scene's grid, compresses it and offers it on the transfer port to the session's members only;
/// each client fetches it, checks it whole and only then writes it into a folder of its own. A client's answer
/// bears the key with which it joined the session, and only such an answer counts for it. Both sides allow
/// twelve seconds for each receiver, and one more to begin. Step either on every update.
namespace LevelHandOver
{
/// Level files of this kind stay with the host.
inline constexpr const char* UNSENT_EXTENSION = "grd";
inline constexpr Network::cTicks TIME_PER_RECEIVER = 12000;
inline constexpr Network::cTicks TIME_TO_BEGIN = 1000;

/// Why the level file cannot be read, in its first lines, or empty: a damaged file, or values that no map can use
/// (LevelValues::Check). Where the world is built, a damaged level would end the program.
CString CheckLevelFile(const CString& file);

/// When a hand-over to so many receivers, begun now, is given up.
Network::cTicks MakeDeadline(int receiverCount);
} // namespace LevelHandOver

/// The host's side.
class cLevelOffer
{
public:
    enum class eState
    {
        Offering,
        Done,     ///< Every receiver has answered: the game may start.
        TimedOut, ///< Not all answered in time; the offer is closed.
    };

    /// Throws cException, with a text to show, when the level file is damaged, the folder cannot be packed or the
    /// port cannot be opened.
    /// Port 0 takes any free one. Only the members' machines are served (cMPApi::GetMembers).
    cLevelOffer(const CString& directory, const CString& levelFile, uint16_t port,
                std::vector<Network::cMemberIdentity> members, int receiverCount,
                Network::cSocketSystem& sockets = Network::cRealSocketSystem::Get());
    ~cLevelOffer();

    eState Step();

    uint16_t GetPort() const;
    int GetAckCount() const;
    int GetReceiverCount() const { return m_ReceiverCount; }

private:
    std::unique_ptr<cTransferSender> m_Sender;
    int m_ReceiverCount;
    Network::cTicks m_Deadline;
    eState m_State = eState::Offering;
};

/// A client's side.
class cLevelFetch
{
public:
    enum class eState
    {
        Fetching,
        Done,   ///< The level is written whole into the folder.
        Failed, ///< Too late, or the level came damaged; the folder is left empty.
    };

    /// The level file is the one the host's record names, a plain name of a file in the pack: any other fails the
    /// fetch. The folder is emptied before the level is written. The key is cMPApi::GetSessionKey.
    cLevelFetch(std::string_view host, uint16_t port, uint32_t sessionKey, int receiverCount, CString levelFile,
                CString directory, Network::cSocketSystem& sockets = Network::cRealSocketSystem::Get());
    ~cLevelFetch();

    eState Step();

    /// "TIMEOUT" or "DAMAGED" once it has failed, for the log.
    const char* GetFailure() const { return m_Failure; }
    const CString& GetDirectory() const { return m_Directory; }
    /// The level file in the folder, as the fetch checked it.
    CString GetLevelPath() const { return m_Directory + m_LevelFile; }

private:
    void Write();

    std::unique_ptr<cTransferReceiver> m_Receiver;
    CString m_LevelFile;
    CString m_Directory;
    Network::cTicks m_Deadline;
    eState m_State = eState::Fetching;
    const char* m_Failure = "";
};
