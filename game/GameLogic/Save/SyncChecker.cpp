#include "game/GameLogic/Save/SyncChecker.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Logs.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"

#include <filesystem>

namespace
{
constexpr const char* SETTINGS_FILE = "game_inf/mplayer.inf";

void DeleteLogFiles()
{
    std::error_code ignored;
    std::filesystem::remove(Os::LogDirectory() / cSyncChecker::LOG_NAME, ignored);
    std::filesystem::remove(Os::LogDirectory() / "entity.log", ignored);
}
} // namespace

cSyncChecker::cSyncChecker()
{
    try
    {
        const cInfAnalyzer settings(SETTINGS_FILE);
        const cIAItem* check = settings.GetRootSection().GetItem("DESYNCCHECK");
        m_Enabled = check && check->GetInt() == 1;
    }
    catch (const cFileException& error)
    {
        // A network game cannot be played without its settings.
        ErrorLog.Write("#iC_GAME_06#\n%s", error.GetText());
    }
    cMPApi::Get().SetCallback<MP_SLOT_FRAME_EXECUTED>([this](int frame) { SyncCB(frame); });
    DeleteLogFiles();
}

cSyncChecker::~cSyncChecker()
{
    if (cMPApi::Exists())
        cMPApi::Get().ClearCallback<MP_SLOT_FRAME_EXECUTED>();
}

void cSyncChecker::SyncCB(int frame)
{
    const cWorld* world = cWorld::GetIfExists();
    if (!m_Enabled || frame % FRAME_PERIOD != 0 || !world || world->m_GameMode == 0)
        return;
    if (m_OwnState)
        MultiLog.Write("cSyncChecker::SyncCB delete");
    m_OwnState = cSaveGame::Get().Write(cSaveGame::MODE_DESYNC_STATE, nullptr);
    m_DesyncFound = false;
    cMPApi::Get().Send(MakeRef<cSyncCheck>(cMPApi::Get().GetClientState(), m_OwnState->GetData()));
}

void cSyncChecker::AddGameInfo(const cGameSection* state, int client)
{
    MultiLog.Write("cSyncChecker::AddGameInfo --- clientID: %d %s", client, state ? "VALID" : "INVAID");
    if (!cSaveGame::CompareDesyncStates(m_OwnState.get(), state, LOG_NAME))
        m_DesyncFound = true;

    const cWorld* world = cWorld::GetIfExists();
    if (!m_DesyncFound && world && world->m_TimePassed - static_cast<float>(m_ReferenceTime) > LOG_CLEARING_TIME)
        MultiLog.Clear();
}

CString cSyncChecker::ShowDesync() const
{
    return HasFoundDesync() ? "!!! Desync !!!" : "";
}

void cSyncChecker::DeleteLogs()
{
    m_ReferenceTime = 0;
    m_DesyncFound = false;
    DeleteLogFiles();
}

void cSyncChecker::ForgetWorld()
{
    m_OwnState.reset();
    m_DesyncFound = false;
}
