#include "COMMON/Scene/Animation/3dNodeKeyframer.h"

#include "COMMON/Scene/Nodes/3dNode.h"

#include <optional>

namespace
{

struct cFrame
{
    int m_Animation;
    float m_Time;
};

bool HasKeys(const cByteTrack& track)
{
    return !track.m_Keys.IsEmpty();
}

template <class T, class Spline> bool HasKeys(const tSplineTrack<T, Spline>& track)
{
    return !track.m_Spline.m_Keys.IsEmpty();
}

bool Evaluate(const cByteTrack& track, float time)
{
    if (!HasKeys(track))
        return track.m_Value != 0;

    bool hidden = track.m_Keys[0].value;
    for (const tTrackKey<bool>& key : track.m_Keys)
    {
        if (key.time > time)
            break;
        hidden = key.value;
    }
    return hidden;
}

template <class T, class Spline> T Evaluate(tSplineTrack<T, Spline>& track, float time)
{
    return track.Evaluate(time);
}

bool Mix(bool a, bool b, float blend)
{
    return blend < 0.5f ? a : b;
}

tVec3<float> Mix(const tVec3<float>& a, const tVec3<float>& b, float blend)
{
    return Lerp(a, b, blend);
}

quat Mix(const quat& a, const quat& b, float blend)
{
    return Slerp(a, b, blend);
}

/// Calls `sample` with each list of tracks, and gives the node whatever value comes of it.
template <class Sample> void Pose(c3dNode& node, cBase3dNodeKeyframer& keys, Sample sample)
{
    if (const auto position = sample(keys.m_PositionTracks))
        node.SetPosition(*position);
    if (const auto rotation = sample(keys.m_RotationTracks))
        node.SetRotation(*rotation);
    if (const auto scale = sample(keys.m_ScaleTracks))
        node.SetScale(*scale);
    if (const auto hidden = sample(keys.m_VisibilityTracks))
        node.SetHidden(*hidden);
}

template <class Track> using tSample = std::optional<decltype(Evaluate(std::declval<Track&>(), 0.0f))>;

template <class Track> tSample<Track> SampleFrame(tArray<Track>& tracks, cFrame frame)
{
    if (!tracks.IsValidIndex(frame.m_Animation) || !HasKeys(tracks[frame.m_Animation]))
        return std::nullopt;
    return Evaluate(tracks[frame.m_Animation], frame.m_Time);
}

template <class Track> tSample<Track> SampleBlend(tArray<Track>& tracks, cFrame a, cFrame b, float blend)
{
    if (!tracks.IsValidIndex(a.m_Animation) || !tracks.IsValidIndex(b.m_Animation))
        return std::nullopt;

    Track& trackA = tracks[a.m_Animation];
    Track& trackB = tracks[b.m_Animation];
    if (!HasKeys(trackA) && !HasKeys(trackB))
        return std::nullopt;
    return Mix(Evaluate(trackA, a.m_Time), Evaluate(trackB, b.m_Time), blend);
}

} // namespace

std::unique_ptr<cMover> c3dNodeKeyframer::Clone() const
{
    return m_Base->CreateMover();
}

void c3dNodeKeyframer::SetOwner(cMotivator& owner)
{
    m_Node = dynamic_cast<c3dNode*>(&owner);
}

void c3dNodeKeyframer::SetFrame(int animation, float time, float)
{
    if (m_Node)
        Pose(*m_Node, *m_Base, [&](auto& tracks) { return SampleFrame(tracks, {animation, time}); });
}

void c3dNodeKeyframer::SetFrameBlend(int animationA, float timeA, int animationB, float timeB, float blend)
{
    const cFrame a{animationA, timeA};
    const cFrame b{animationB, timeB};
    if (blend <= 0)
        SetFrame(animationA, timeA, 1);
    else if (blend >= 1)
        SetFrame(animationB, timeB, 1);
    else if (m_Node)
        Pose(*m_Node, *m_Base, [&](auto& tracks) { return SampleBlend(tracks, a, b, blend); });
}
