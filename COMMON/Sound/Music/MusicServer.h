#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Sound/Music/MusicSettings.h"
#include "COMMON/Sound/SoundEffect3D.h"
#include "COMMON/System/Root.h"

#include <functional>

/// Chooses the music for the player's situation and cross-fades from track to track. It runs on the
/// real-time timer server, and also keeps the files of inf/cachedsounds.inf loaded, so the sound
/// engine must have been started before the first Get.
class cMusicServer : public cRoot, public tSingleton<cMusicServer>
{
    DECLARE_KIND(cMusicServer, cRoot);

    static constexpr int NO_OVERRIDE = -1;

    /// Throws if inf/Music.inf or inf/cachedsounds.inf cannot be read.
    cMusicServer();
    ~cMusicServer() override;

    /// It is asked once a second.
    void SetSituationQuery(std::function<cMusicSituation()> query) { m_SituationQuery = std::move(query); }

    void LoadSettings();

    /// Fades the music in anew, as at the program's start or when its window is activated.
    void Start();
    /// For good: nothing restarts the music.
    void Stop();
    void Pause();
    void Resume();
    void ResumeWithFadeIn();

    /// A script's choice of level, which is heard at once; NO_OVERRIDE returns to the situation's.
    void SetLevelOverride(int level);

    /// Timer callbacks, a hundred times and once a second.
    void Refresh();
    void ComputeLevel();

    /// The developer overlay's lines on tracks and levels, in text markup, for the caller to print.
    /// Empty with sound off.
    CString DrawDebugText();

    int m_ConsoleOverride = NO_OVERRIDE; ///< Goes before the script's.
    bool m_Disabled = false;             ///< The program's no-sound setting.
    bool m_Running = false;              ///< Nothing plays until a screen sets this.
    float m_SilenceTarget = 0;           ///< 0 is full volume and 1 silence; the fade takes a second.
    bool m_ForcedChange = false;         ///< The next change of level does not wait for the track's end.
    bool m_VolumeChanged = false;        ///< To be set when the user's music volume changes.

private:
    enum class eState
    {
        NotStarted,
        Playing,
        CrossFading,
        Stopped,
    };

    struct cCrossFade
    {
        /// The percentages of the outgoing and of the incoming track.
        std::pair<float, float> GetLevels() const;

        CString m_NextTrack;
        float m_Length = 0;
        float m_TimeLeft = 0;
        bool m_BattleChain = false; ///< Both tracks stay at full volume.
    };

    using tTrack = tSoundHandle<cSoundEffect>;

    void Init();
    void PreloadSounds();
    bool IsMuted() const;
    float Volume() const;
    void RestartFadeIn();

    int UpdateLevel();
    CString ChooseTrack(int level);
    tTrack StartTrack(const CString& name, float percent = 100);
    void FollowLevel(int level);
    void ContinueBattle(int level);
    bool MayLeaveBattle(int level) const;
    bool EndsWithin(float fadeTime) const;
    void StartCrossFade(int level, bool battleChain);
    void AdvanceCrossFade();

    cMusicSettings m_Settings;
    std::function<cMusicSituation()> m_SituationQuery = [] { return cMusicSituation(); };
    std::vector<tSoundHandle<cSoundEffect3D>> m_PreloadedSounds;

    int m_ScriptOverride = NO_OVERRIDE;
    int m_Level = MUSIC_LEVEL_PEACE;
    int m_PlayingLevel = -1;
    bool m_MissionEnded = false;
    std::optional<int> m_BattleSet; ///< Drawn once for each battle.

    eState m_State = eState::NotStarted;
    bool m_Paused = false;
    tTrack m_Current;
    tTrack m_Incoming;
    cCrossFade m_Fade;
    float m_Silence = 0;
    float m_FadeInPosition = 3;
    float m_SongTimer = 0; ///< Seconds since the last track was started.
};
