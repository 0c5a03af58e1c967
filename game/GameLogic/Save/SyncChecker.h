#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"
#include "game/GameLogic/Save/GameSection.h"

#include <memory>

/// Finds the machines of a network game whose simulations have drifted apart. Every 64th frame it builds the desync
/// state and sends it to all; a machine that receives another's compares it with its own latest one, appends what
/// differs to the desync log, and shows "!!! Desync !!!" until its next own state.
///
/// It is switched on by DESYNCCHECK = 1 in game_inf/mplayer.inf; switched off it still compares the states that
/// others send, once it has one of its own.
class cSyncChecker : public tSingleton<cSyncChecker>
{
public:
    static constexpr const char* LOG_NAME = "desync.log";
    static constexpr int FRAME_PERIOD = 64;
    static constexpr float LOG_CLEARING_TIME = 180.0F;

    /// A game_inf/mplayer.inf that cannot be read ends the program, through ErrorLog.
    cSyncChecker();
    ~cSyncChecker();

    /// The multiplayer front calls this when it has executed a frame, with the frame's 8-bit number.
    void SyncCB(int frame);

    /// Compares another machine's state with the own one; null for a message that came without one.
    void AddGameInfo(const cGameSection* state, int client);

    /// What the frame shows: "!!! Desync !!!" while a desync has been found, else nothing.
    CString ShowDesync() const;

    /// For the start of a network game.
    void DeleteLogs();

    /// The world that the states were of has gone: nothing more is compared with it, and the frame no longer says
    /// that it parted, over the menus or a game against the computer that follows. The log stays, to be read, until
    /// the next network game starts.
    void ForgetWorld();

    bool IsEnabled() const { return m_Enabled; }
    bool HasFoundDesync() const { return m_DesyncFound; }
    const cGameSection* GetOwnState() const { return m_OwnState.get(); }

private:
    bool m_DesyncFound = false;
    bool m_Enabled = false;
    uint32_t m_ReferenceTime = 0;
    std::unique_ptr<cGameSection> m_OwnState;
};
