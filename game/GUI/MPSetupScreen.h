#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "game/GUI/GameScreen.h"

/// The setting up of a session before it starts: the level, the players and the computer players. The start screen
/// opens it once it has hosted or joined a session, and closes it when the player goes back.
class cMPSetupScreen : public cGameScreen, public tSingleton<cMPSetupScreen>
{
public:
    enum eMode : int
    {
        MODE_NETWORK_HOST = 0,
        MODE_CLIENT = 1,
        MODE_SKIRMISH = 2,
    };

    cMPSetupScreen();

    /// Shows the screen for the session in that mode.
    void Open(int mode);
    /// Hides it; the session stays as it is.
    void Close();

    int m_Mode = MODE_SKIRMISH;
};
