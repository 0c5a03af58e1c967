#include "COMMON/Network/MPSettings.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"

namespace
{
/// Discovery moves this far when it was given the server's port.
constexpr uint16_t FINDER_PORT_SHIFT = 256;

cInfAnalyzer LoadFile()
{
    try
    {
        return cInfAnalyzer("game_inf\\mplayer.inf", {.m_ThrowErrors = true});
    }
    catch (const std::exception&)
    {
        throw cException("mplayer.inf file is not accessible!");
    }
}
} // namespace

cMPSettings cMPSettings::Load()
{
    const cInfAnalyzer file = LoadFile();
    const auto getNumber = [&](const char* key) { return file.GetRootSection().RequireItem(key).GetInt(); };

    cMPSettings settings;
    settings.m_ServerPort = static_cast<uint16_t>(getNumber("SERVERPORT"));
    settings.m_FinderPort = static_cast<uint16_t>(getNumber("FINDERPORT"));
    settings.m_PlayerLimit = getNumber("MAXPLAYERNUM");
    if (file.GetRootSection().HasItem("TRANSFERPORT"))
        settings.m_TransferPort = static_cast<uint16_t>(getNumber("TRANSFERPORT"));
    if (settings.m_FinderPort == settings.m_ServerPort)
        settings.m_FinderPort += FINDER_PORT_SHIFT;
    return settings;
}
