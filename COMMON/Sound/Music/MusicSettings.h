#pragma once

#include "COMMON/Sound/Music/MusicSituation.h"
#include "COMMON/Sound/Music/Playlist.h"

/// The contents of the music's parameter file.
struct cMusicSettings
{
    /// How much of the player's forces must be fighting for a battle level.
    struct cThreshold
    {
        bool IsReachedIn(const cMusicSituation& situation) const;

        int m_Units;
        int m_Percent;
    };

    cMusicSettings() = default;
    explicit cMusicSettings(const cIASection& root);

    eMusicLevel RateSituation(const cMusicSituation& situation) const;

    float m_FadeTimeNormal = 4; ///< Seconds, into calm music.
    float m_FadeTimeBattle = 1; ///< Seconds, into battle music.
    int m_BattleSetCount = 1;
    cThreshold m_Level4{2, 20};
    cThreshold m_Level5{4, 40};
    int m_MinSecondsBeforeBattleMusic = 10; ///< Has no effect on playback.
    int m_MinSecondsBeforeMenuMusic = 5;    ///< Has no effect on playback.
    std::vector<cPlaylist> m_Playlists;
};
