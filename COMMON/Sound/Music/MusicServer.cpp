#include "COMMON/Sound/Music/MusicServer.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Sound/SoundEngine.h"
#include "COMMON/Sound/SoundErrorReporter.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"

#include <algorithm>

namespace
{
constexpr float TICK_SECONDS = 0.01f;
constexpr float SILENCE_PER_TICK = 0.01f;
constexpr float FADE_IN_LENGTH = 15;
constexpr float FADE_IN_PER_TICK = 1 / FADE_IN_LENGTH;

/// A cross-fade at the end of a track starts so much earlier than it must.
constexpr float CHAINING_MARGIN_SECONDS = 0.1f;

bool IsBattle(int level)
{
    return level >= MUSIC_LEVEL_SKIRMISH;
}

float GetMusicVolume()
{
    return cSoundEngine::Get().m_Volumes.MusicVolume;
}

/// What the developer line shows of a track; nothing for an empty slot.
struct cTrackStatus
{
    cTrackStatus() = default;

    explicit cTrackStatus(const tSoundHandle<cSoundEffect>& track)
    {
        if (!track)
            return;
        m_Name = track->GetFileName();
        m_Remaining = track->GetRemainingTime();
        m_Progress = FloatToInt(track->GetProgress());
        m_Volume = track->GetVolume();
    }

    CString Describe(int slot) const
    {
        return CStringFormat("Music%d: %s (-%0.fsec) - %d%%", slot, m_Name, m_Remaining, m_Progress);
    }

    CString m_Name;
    float m_Remaining = 0;
    int m_Progress = 0;
    int m_Volume = 0;
};
} // namespace

cMusicServer::cMusicServer()
{
    Init();
}

cMusicServer::~cMusicServer()
{
    AnimTimerServer().RemoveAll(this);
    Stop();
}

void cMusicServer::Init()
{
    // Asked for here, so that it outlives the server.
    cSoundEngine::Get();

    LoadSettings();
    PreloadSounds();
    AnimTimerServer().Add(MakeCallback<&cMusicServer::Refresh>(this), CHANNEL_ANIM_100HZ);
    AnimTimerServer().Add(MakeCallback<&cMusicServer::ComputeLevel>(this), CHANNEL_ANIM_1HZ);
}

void cMusicServer::LoadSettings()
{
    m_Settings = cMusicSettings(cInfAnalyzer("inf/Music.inf").GetRootSection());
}

void cMusicServer::PreloadSounds()
{
    const cInfAnalyzer file("inf/cachedsounds.inf");
    for (const cIASection& section : file.GetRootSection().GetSections())
    {
        for (const cIAItem& item : section.GetItems())
        {
            m_PreloadedSounds.push_back(tSoundHandle<cSoundEffect3D>::Create(item.GetString(), 100, 0, Vec3Zero,
                                                                             Vec3Zero, 0, SOUND_CATEGORY_EFFECT_3D));
        }
    }
}

void cMusicServer::Start()
{
    RestartFadeIn();
    m_VolumeChanged = true;
    cSoundEngine::Get().SetCategoryVolume(SOUND_CATEGORY_MUSIC, FloatToInt(GetMusicVolume()));
}

void cMusicServer::Stop()
{
    for (tTrack* track : {&m_Current, &m_Incoming})
    {
        if (*track)
            (*track)->SetVolume(0);
        track->Stop();
    }
    m_State = eState::Stopped;
    m_Running = false;
}

void cMusicServer::Pause()
{
    if (std::exchange(m_Paused, true) || IsMuted())
        return;

    for (const tTrack* track : {&m_Current, &m_Incoming})
    {
        if (*track)
            (*track)->Pause();
    }
}

void cMusicServer::Resume()
{
    if (m_State == eState::Stopped || !std::exchange(m_Paused, false) || IsMuted())
        return;

    for (const tTrack* track : {&m_Current, &m_Incoming})
    {
        if (*track)
            (*track)->Resume();
    }
}

void cMusicServer::ResumeWithFadeIn()
{
    Resume();
    RestartFadeIn();
}

void cMusicServer::SetLevelOverride(int level)
{
    m_ScriptOverride = level;
    if (level != NO_OVERRIDE)
        m_ForcedChange = true;
}

void cMusicServer::Refresh()
{
    cSoundErrorReporter::Get().DeliverPending();
    if (IsMuted() || !m_Running)
        return;
    if (GetMusicVolume() == 0)
        return Pause();

    const float previousSilence = m_Silence;
    ApproachValue(m_FadeInPosition, FADE_IN_LENGTH, FADE_IN_PER_TICK);
    ApproachValue(m_Silence, m_SilenceTarget, SILENCE_PER_TICK);
    m_SongTimer += TICK_SECONDS;

    const int level = UpdateLevel();
    switch (m_State)
    {
    case eState::NotStarted:
        m_Current = StartTrack(ChooseTrack(level));
        m_PlayingLevel = level;
        m_State = eState::Playing;
        break;
    case eState::Playing:
        FollowLevel(level);
        if (std::exchange(m_VolumeChanged, false) || m_Silence != previousSilence || m_FadeInPosition < FADE_IN_LENGTH)
            m_Current->SetVolume(FloatToInt(Volume()));
        break;
    case eState::CrossFading:
        AdvanceCrossFade();
        break;
    case eState::Stopped:
        break;
    }
}

void cMusicServer::ComputeLevel()
{
    if (cSoundEngine::Get().SoundOff)
        return;

    const cMusicSituation situation = m_SituationQuery();
    m_Level = m_Settings.RateSituation(situation);
    m_MissionEnded = situation.m_MissionEnd != eMissionEndScreen::None;
}

CString cMusicServer::DrawDebugText()
{
    if (cSoundEngine::Get().SoundOff)
        return {};

    const cTrackStatus current(m_Current);
    return CStringFormat("%s%s - Vol: %d#b#%s#b#%s#b#Level: %d (Override: %d), LevelOld: %d, SongTimer: %.02f",
                         current.Describe(1), m_State == eState::CrossFading ? " (Fading!)" : "", current.m_Volume,
                         cTrackStatus(m_Incoming).Describe(2), cTrackStatus().Describe(3), UpdateLevel(),
                         m_ScriptOverride, m_PlayingLevel, m_SongTimer);
}

bool cMusicServer::IsMuted() const
{
    return m_Disabled || !cSoundEngine::Get().IsActive();
}

float cMusicServer::Volume() const
{
    return m_FadeInPosition / FADE_IN_LENGTH * GetMusicVolume() * (1 - m_Silence);
}

void cMusicServer::RestartFadeIn()
{
    m_FadeInPosition = GetMusicVolume() == 0 ? FADE_IN_LENGTH : 0;
}

int cMusicServer::UpdateLevel()
{
    for (const int forcedLevel : {m_ScriptOverride, m_ConsoleOverride})
    {
        if (forcedLevel != NO_OVERRIDE)
            m_Level = forcedLevel;
    }

    if (!IsBattle(m_Level))
        m_BattleSet.reset();
    else if (!m_BattleSet)
        m_BattleSet = cSoundEngine::Get().DrawRandom(std::max(1, m_Settings.m_BattleSetCount));
    return m_Level;
}

CString cMusicServer::ChooseTrack(int level)
{
    if (IsBattle(level))
        return CStringFormat("Music/Battle/Battle%d-level%d.mp2", *m_BattleSet + 1, level - MUSIC_LEVEL_ENEMY_NEAR);

    CString name;
    for (cPlaylist& playlist : m_Settings.m_Playlists)
    {
        if (playlist.GetLevel() == level)
            name = playlist.ChooseTrack(level != m_PlayingLevel);
    }
    return name;
}

cMusicServer::tTrack cMusicServer::StartTrack(const CString& name, float percent)
{
    m_SongTimer = 0;
    tTrack track = tTrack::Create(name, FloatToInt(Volume() * percent / 100), SOUND_STREAMED, 0, SOUND_CATEGORY_MUSIC);
    track->Play();
    return track;
}

void cMusicServer::FollowLevel(int level)
{
    if (IsBattle(level) && IsBattle(m_PlayingLevel))
    {
        ContinueBattle(level);
    }
    else if (level == m_PlayingLevel)
    {
        if (!m_Current->IsPlaying() && !m_Current->IsPaused())
            m_Current = StartTrack(ChooseTrack(level));
    }
    else if (!IsBattle(m_PlayingLevel) || MayLeaveBattle(level))
    {
        StartCrossFade(level, false);
        m_PlayingLevel = level;
    }
}

// The playing level stays the one at which the battle began.
void cMusicServer::ContinueBattle(int level)
{
    if (level != m_PlayingLevel && std::exchange(m_ForcedChange, false))
        StartCrossFade(level, false);
    else if (EndsWithin(m_Settings.m_FadeTimeBattle))
        StartCrossFade(level, true);
}

bool cMusicServer::MayLeaveBattle(int level) const
{
    return EndsWithin(m_Settings.m_FadeTimeNormal) || m_ForcedChange || level <= MUSIC_LEVEL_START_SCREEN ||
           m_MissionEnded;
}

bool cMusicServer::EndsWithin(float fadeTime) const
{
    return m_Current->GetRemainingTime() < fadeTime + CHAINING_MARGIN_SECONDS;
}

void cMusicServer::StartCrossFade(int level, bool battleChain)
{
    const float length = IsBattle(level) ? m_Settings.m_FadeTimeBattle : m_Settings.m_FadeTimeNormal;
    m_Fade = {
        .m_NextTrack = ChooseTrack(level), .m_Length = length, .m_TimeLeft = length, .m_BattleChain = battleChain};
    m_State = eState::CrossFading;
}

void cMusicServer::AdvanceCrossFade()
{
    m_ForcedChange = false;
    const auto [outgoing, incoming] = m_Fade.GetLevels();
    m_Current->SetVolume(FloatToInt(Volume() * outgoing / 100));
    if (!m_Incoming)
        m_Incoming = StartTrack(m_Fade.m_NextTrack, incoming);
    m_Incoming->SetVolume(FloatToInt(Volume() * incoming / 100));

    m_Fade.m_TimeLeft -= TICK_SECONDS;
    if (m_Fade.m_TimeLeft <= 0)
    {
        m_Current = std::move(m_Incoming);
        m_State = eState::Playing;
    }
}

std::pair<float, float> cMusicServer::cCrossFade::GetLevels() const
{
    if (m_Length <= 0)
        return {0, 100};
    if (m_BattleChain)
        return {100, 100};

    // Both are lifted around the middle, where two half-loud tracks would sound like a dip.
    const float share = m_TimeLeft / m_Length;
    const float nearnessToMiddle = 1 - std::abs(1 - 2 * share);
    const float lift = std::max(0.0f, nearnessToMiddle * 0.5f - 0.3f);
    return {std::min(1.0f, share + lift) * 100, std::min(1.0f, 1 - share + lift) * 100};
}
