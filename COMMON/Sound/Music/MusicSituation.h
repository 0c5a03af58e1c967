#pragma once

/// How tense the music is. The levels from MUSIC_LEVEL_SKIRMISH on are battles.
enum eMusicLevel
{
    MUSIC_LEVEL_DEFEAT = -1,
    MUSIC_LEVEL_START_SCREEN,
    MUSIC_LEVEL_PEACE,
    MUSIC_LEVEL_ENEMY_NEAR,
    MUSIC_LEVEL_SKIRMISH,
    MUSIC_LEVEL_BATTLE,
    MUSIC_LEVEL_GREAT_BATTLE,
};

enum class eMissionEndScreen
{
    None,
    Lost,
    Other, ///< A won mission or a briefing.
};

/// What the music needs to know of the game.
struct cMusicSituation
{
    bool m_HasWorld = false;
    bool m_StartScreen = false;
    eMissionEndScreen m_MissionEnd = eMissionEndScreen::None;
    int m_Units = 0;    ///< The local player's active groups and planets.
    int m_Fighting = 0; ///< Those of them that are in combat or under attack.
    bool m_EnemyInRadar = false;
};
