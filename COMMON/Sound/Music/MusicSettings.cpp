#include "COMMON/Sound/Music/MusicSettings.h"

#include "COMMON/System/InfAnalyzer/IASection.h"

bool cMusicSettings::cThreshold::IsReachedIn(const cMusicSituation& situation) const
{
    return situation.m_Units > 0 && situation.m_Fighting >= m_Units &&
           int64_t{situation.m_Fighting} * 100 >= int64_t{m_Percent} * situation.m_Units;
}

cMusicSettings::cMusicSettings(const cIASection& root)
{
    root.Read("FadeTimeNormal", m_FadeTimeNormal);
    root.Read("FadeTimeBattle", m_FadeTimeBattle);
    root.Read("HanyBattleZene", m_BattleSetCount);
    root.Read("Min_Units_Fighting_To_Reach_Level_4", m_Level4.m_Units);
    root.Read("Min_Percent_of_Units_Fighting_To_Reach_Level_4", m_Level4.m_Percent);
    root.Read("Min_Units_Fighting_To_Reach_Level_5", m_Level5.m_Units);
    root.Read("Min_Percent_of_Units_Fighting_To_Reach_Level_5", m_Level5.m_Percent);
    root.Read("Min_Seconds_of_Playing_Before_Change_To_Battle_Music", m_MinSecondsBeforeBattleMusic);
    root.Read("Min_Seconds_of_Playing_Before_Change_To_Menu_Music", m_MinSecondsBeforeMenuMusic);

    for (const cIASection& group : root.GetSections())
    {
        for (const cIASection& entry : group.GetSections())
            m_Playlists.emplace_back(entry, m_Playlists.empty() ? 0 : m_Playlists.back().GetLevel());
    }
}

eMusicLevel cMusicSettings::RateSituation(const cMusicSituation& situation) const
{
    if (!situation.m_HasWorld)
        return MUSIC_LEVEL_PEACE;
    if (situation.m_StartScreen)
        return MUSIC_LEVEL_START_SCREEN;
    if (situation.m_MissionEnd != eMissionEndScreen::None)
        return situation.m_MissionEnd == eMissionEndScreen::Lost ? MUSIC_LEVEL_DEFEAT : MUSIC_LEVEL_PEACE;
    if (m_Level5.IsReachedIn(situation))
        return MUSIC_LEVEL_GREAT_BATTLE;
    if (m_Level4.IsReachedIn(situation))
        return MUSIC_LEVEL_BATTLE;
    if (situation.m_Fighting > 0)
        return MUSIC_LEVEL_SKIRMISH;
    return situation.m_EnemyInRadar ? MUSIC_LEVEL_ENEMY_NEAR : MUSIC_LEVEL_PEACE;
}
