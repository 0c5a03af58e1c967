#include "COMMON/Network/MPSettings.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Network/Session/GameServer.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"

#include <cmath>
#include <limits>

namespace
{
constexpr const char* SETTINGS_FILE = "game_inf\\mplayer.inf";

/// Discovery moves this far when it was given the server's port.
constexpr uint16_t FINDER_PORT_SHIFT = 256;

/// Port 0 would take any free port, where no other machine could find it.
constexpr int LOWEST_PORT = 1;
constexpr int HIGHEST_PORT = std::numeric_limits<uint16_t>::max();
constexpr int FEWEST_PLAYERS = 1;
constexpr int MOST_PLAYERS = static_cast<int>(Network::cGameServer::MAX_CLIENTS);
/// A joining machine waits this long for an answer at most, and makes this many attempts at most.
constexpr int LONGEST_JOIN_TIME = 60000;
constexpr int MOST_JOIN_ATTEMPTS = 100;

/// A file that is there but cannot be read as one is told in the parser's words, which name its file and line.
cInfAnalyzer LoadFile()
{
    if (!FileExists(SETTINGS_FILE))
        throw cException("mplayer.inf file is not accessible!");
    try
    {
        return cInfAnalyzer(SETTINGS_FILE, {.m_ThrowErrors = true});
    }
    catch (const cSyntaxError& error)
    {
        throw cException(error.GetText());
    }
}

[[noreturn]] void Refuse(const cIAItem& item, const cIASection& root, const CString& fault)
{
    throw cFileException(ItemFileName(item, root), ItemLinePrefix(item) + fault);
}

/// The key's number, which must be whole and lie from `least` to `most`: a fraction cut off would give another port
/// than the one that the file asks for, without a word.
int RequireNumber(const cIASection& root, const char* key, int least, int most, const char* what)
{
    const cIAItem& item = root.RequireItem(key);
    const double number = item.IsNumber() ? item.GetFloat() : std::numeric_limits<double>::quiet_NaN();
    if (!(number >= least && number <= most && number == std::trunc(number)))
        Refuse(item, root, CStringFormat("%s must be %s, a whole number from %d to %d", key, what, least, most));
    return FloatToInt(number);
}

uint16_t RequirePort(const cIASection& root, const char* key)
{
    return static_cast<uint16_t>(RequireNumber(root, key, LOWEST_PORT, HIGHEST_PORT, "a port"));
}
} // namespace

cMPSettings cMPSettings::Load()
{
    const cInfAnalyzer file = LoadFile();
    const cIASection& root = file.GetRootSection();

    cMPSettings settings;
    settings.m_ServerPort = RequirePort(root, "SERVERPORT");
    settings.m_FinderPort = RequirePort(root, "FINDERPORT");
    settings.m_PlayerLimit =
        RequireNumber(root, "MAXPLAYERNUM", FEWEST_PLAYERS, MOST_PLAYERS, "the number of machines in a game");
    if (root.HasItem("TRANSFERPORT"))
        settings.m_TransferPort = RequirePort(root, "TRANSFERPORT");
    if (root.HasItem("JOINTIME"))
        settings.m_JoinTime =
            RequireNumber(root, "JOINTIME", 1, LONGEST_JOIN_TIME, "the milliseconds of one attempt to join");
    if (root.HasItem("JOINNUMBER"))
        settings.m_JoinAttempts =
            RequireNumber(root, "JOINNUMBER", 1, MOST_JOIN_ATTEMPTS, "the number of attempts to join");
    if (settings.m_FinderPort == settings.m_ServerPort)
    {
        if (settings.m_ServerPort > HIGHEST_PORT - FINDER_PORT_SHIFT)
            Refuse(root.RequireItem("FINDERPORT"), root,
                   CStringFormat("FINDERPORT, the same as SERVERPORT, would be moved by %d to a port beyond %d",
                                 FINDER_PORT_SHIFT, HIGHEST_PORT));
        settings.m_FinderPort += FINDER_PORT_SHIFT;
    }
    return settings;
}
