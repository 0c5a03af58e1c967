#include "COMMON/Scene/Animation/VellocModelAnimator.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/ProfileScope.h"

#include <algorithm>

namespace
{
using cTrack = cVellocModelAnimator::cTrack;

/// The m_Speed of a track whose description says 1.
constexpr float UNIT_SPEED = 40;
constexpr float HUNDREDTHS_PER_SECOND = 100;

/// The end itself would show the first frame of a looping animation.
constexpr float LAST_FRACTION = 0.99999f;

auto IsNamed(std::string_view name)
{
    return [name](const cTrack& track) { return StringEqualsNoCase(track.m_Name, name); };
}

auto IsOfModel(const cModel* model, std::string_view name)
{
    return [model, name](const cTrack& track) { return track.m_Model == model && track.m_Name == name; };
}

template <class Predicate> cTrack* FindTrack(std::vector<cTrack>& tracks, Predicate matches)
{
    const auto track = std::ranges::find_if(tracks, matches);
    return track != tracks.end() ? &*track : nullptr;
}

/// Into the range from 0 to the period.
float Wrap(float position, float period)
{
    if (!(period > 0))
        return 0;
    const float rest = std::fmod(position, period);
    return rest < 0 ? rest + period : rest;
}
} // namespace

bool cTrack::Advance(float seconds)
{
    const float reached = m_Position + seconds * m_Speed * HUNDREDTHS_PER_SECOND;
    if (m_Mode == PLAY_ONCE)
    {
        m_Position = reached < 0 ? 0 : std::min(reached, m_Length);
        return reached >= 0 && reached < m_Length;
    }

    if (m_Mode == PLAY_LOOP)
        m_Position = Wrap(reached, m_Length);
    else if (m_Mode == PLAY_BACK_AND_FORTH)
    {
        m_Position = Wrap(reached, 2 * m_Length);
        if (m_Position >= m_Length)
        {
            m_Position = 2 * m_Length - m_Position;
            m_Speed = -m_Speed;
        }
    }
    return true;
}

void cTrack::Rewind(int speed)
{
    m_Speed = static_cast<float>(speed) * UNIT_SPEED;
    m_Position = speed < 0 ? std::max(m_Length - 1, 0.0f) : 0;
}

void cTrack::Pose() const
{
    m_Model->SetFrame(m_Animation, m_Position);
}

cVellocModelAnimator::cVellocModelAnimator(int timerChannel, bool gameTime)
    : m_TimerChannel(timerChannel), m_GameTime(gameTime)
{
}

cVellocModelAnimator::~cVellocModelAnimator()
{
    if (m_Registered)
        GetTimerServer().RemoveAll(this);
}

void cVellocModelAnimator::LoadTrack(const cIAItem& item, cModel* model)
{
    Define(item.GetName(), model, item.GetString(), static_cast<eMode>(item.GetInt(1)),
           item.HasValue(2) ? item.GetInt(2) : 1);
}

void cVellocModelAnimator::AddTrack(cModel* model, const CString& animation, eMode mode, bool reverse,
                                    const CString& next)
{
    if (!animation.IsEmpty())
        Define(animation, model, animation, mode, reverse ? -1 : 1, mode == PLAY_ONCE ? next : CString());
}

void cVellocModelAnimator::Define(const CString& name, cModel* model, std::string_view animation, eMode mode, int speed,
                                  const CString& next)
{
    const cBaseModel* base = model ? model->GetBaseModel() : nullptr;
    for (int index = 0; base && index < base->GetAnimationCount(); ++index)
    {
        const cAnimationSection section = base->GetAnimation(index);
        if (StringEqualsNoCase(section.m_Name, animation))
        {
            m_Definitions.push_back({.m_Name = name,
                                     .m_Model = model,
                                     .m_Animation = index,
                                     .m_Mode = mode,
                                     .m_Length = section.m_Length,
                                     .m_Next = next});
            return m_Definitions.back().Rewind(speed);
        }
    }
}

void cVellocModelAnimator::EnableTrack(std::string_view name, bool enabled)
{
    if (cTrack* definition = FindTrack(m_Definitions, IsNamed(name)))
        definition->m_Enabled = enabled;
}

template <class Predicate> void cVellocModelAnimator::Restart(Predicate matches, bool reversed, bool evenIfDisabled)
{
    const auto playing = std::ranges::find_if(m_Playing, matches);
    if (playing != m_Playing.end())
        m_Playing.erase(playing);

    const cTrack* definition = FindTrack(m_Definitions, matches);
    if (definition && (definition->m_Enabled || evenIfDisabled))
    {
        cTrack& track = m_Playing.emplace_back(*definition);
        if (reversed)
            track.Rewind(track.m_Speed > 0 ? -1 : 1);
    }
    UpdateRegistration();
}

void cVellocModelAnimator::PlayTrack(std::string_view name)
{
    Restart(IsNamed(name), false, false);
}

void cVellocModelAnimator::PlayTrackReversed(std::string_view name)
{
    Restart(IsNamed(name), true, false);
}

void cVellocModelAnimator::PlayModelTrack(const cModel* model, std::string_view name)
{
    Restart(IsOfModel(model, name), false, true);
}

void cVellocModelAnimator::PlayModelTrackReversed(const cModel* model, std::string_view name)
{
    Restart(IsOfModel(model, name), true, true);
}

void cVellocModelAnimator::SetTrackPosition(std::string_view name, float fraction)
{
    cTrack* track = FindTrack(m_Playing, IsNamed(name));
    if (!track)
    {
        const cTrack* definition = FindTrack(m_Definitions, IsNamed(name));
        if (!definition)
            return;
        track = &m_Playing.emplace_back(*definition);
        track->m_Mode = PLAY_HELD;
        UpdateRegistration();
    }
    track->m_Position = (fraction >= 1 ? LAST_FRACTION : fraction) * track->m_Length;
}

bool cVellocModelAnimator::IsBusy() const
{
    return std::ranges::any_of(m_Playing, [](const cTrack& track) { return track.m_Mode != PLAY_HELD; });
}

bool cVellocModelAnimator::IsPlaying(std::string_view name) const
{
    return std::ranges::any_of(m_Playing, IsNamed(name));
}

cTimerServer& cVellocModelAnimator::GetTimerServer() const
{
    return m_GameTime ? GameTimerServer() : AnimTimerServer();
}

void cVellocModelAnimator::UpdateRegistration()
{
    if (m_Registered == !m_Playing.empty())
        return;

    m_Registered = !m_Registered;
    if (m_Registered)
        GetTimerServer().Add(MakeCallback<&cVellocModelAnimator::Refresh>(this), m_TimerChannel, TIMER_KIND_FRAME);
    else
        GetTimerServer().RemoveAll(this);
}

void cVellocModelAnimator::Refresh()
{
    PROFILE_SCOPE("Velloc", "ModelAnimatorRefresh");
    const float seconds = GetTimerServer().GetFrameTime();
    std::vector<CString> followers;
    for (auto track = m_Playing.begin(); track != m_Playing.end();)
    {
        track->Pose();
        if (track->Advance(seconds))
            ++track;
        else
        {
            track->Pose();
            if (!track->m_Next.IsEmpty())
                followers.push_back(track->m_Next);
            track = m_Playing.erase(track);
        }
    }
    // The follower starts from its own beginning at the next refresh, and stands where it starts meanwhile.
    for (const CString& next : followers)
    {
        Restart(IsNamed(next), false, true);
        if (const cTrack* follower = FindTrack(m_Playing, IsNamed(next)))
            follower->Pose();
    }
    UpdateRegistration();
}
