#pragma once

#include "COMMON/Nomfc/CString.h"
#include "COMMON/Sound/Music/MusicSituation.h"
#include "COMMON/Sound/SoundServer.h"

/// The game's answers to what the music and the sounds ask of it: whether a level runs, which screens are up, how
/// many of the local player's groups and planets there are and how many of them fight.
class cGameSituation
{
public:
    static cMusicSituation ForMusic();
    static cSoundSituation ForSound(const CString& language);

    /// Set while the result of a mission is shown, which the music follows.
    static inline eMissionEndScreen MissionEnd = eMissionEndScreen::None;
};
