#include "tools/Lathewise/GltfHost/GltfTimeline.h"

#include "tools/Lathewise/GltfHost/GltfAxes.h"

namespace
{
constexpr HostTime LATEST_TIME = 3600 * cGltfTimeline::TICKS_PER_SECOND;
constexpr size_t MOST_KEYS = size_t{1} << 22;

constexpr std::pair<std::string_view, eTransformChannel> CHANNEL_PATHS[] = {
    {"translation", eTransformChannel::Position},
    {"rotation", eTransformChannel::Rotation},
    {"scale", eTransformChannel::Scale},
};

Point3 ToPosition(const tVec4& value)
{
    return GltfAxes::PointToGame(value.XYZ());
}

cScaleValue ToScale(const tVec4& value)
{
    return {GltfAxes::ConvertScale(value.XYZ())};
}

/// A quaternion and its negative are one rotation, but a spline between keys of opposite sign goes the long way.
void KeepOnOneSide(std::vector<tControllerKey<quat>>& keys)
{
    for (size_t key = 1; key < keys.size(); ++key)
    {
        if (Dot(keys[key - 1].m_Value, keys[key].m_Value) < 0.0f)
            keys[key].m_Value = keys[key].m_Value * -1.0f;
    }
}
} // namespace

cGltfTimeline::cGltfTimeline(const tinygltf::Model& model, cGltfAccessors& accessors)
{
    for (const tinygltf::Animation& animation : model.animations)
        AddClip(model, animation, accessors);
}

void cGltfTimeline::AddClip(const tinygltf::Model& model, const tinygltf::Animation& animation,
                            cGltfAccessors& accessors)
{
    cClip clip{animation.name.empty() ? "GLOBAL" : animation.name,
               (m_Clips.empty() ? 0 : m_Clips.back().m_End) + KEY_SPACING};
    double length = KEY_SPACING; // Even a single pose needs two keys for the game to keep it.
    for (const tinygltf::AnimationChannel& channel : animation.channels)
    {
        const auto path =
            std::ranges::find(CHANNEL_PATHS, channel.target_path, [](const auto& entry) { return entry.first; });
        if (path == std::end(CHANNEL_PATHS))
            continue;
        Gltf::CheckIndex(channel.target_node, model.nodes.size(), "animated node");
        cGltfCurve curve(Gltf::At(animation.samplers, channel.sampler, "animation sampler"),
                         path->second == eTransformChannel::Rotation, accessors);
        length = std::max(length, std::round(curve.GetEndTime() * TICKS_PER_SECOND));
        clip.m_Curves.emplace(Target{channel.target_node, path->second}, std::move(curve));
    }

    if (clip.m_Start + length > LATEST_TIME)
        Gltf::Refuse("the animations last longer than an hour");
    clip.m_End = clip.m_Start + static_cast<HostTime>(length);
    m_Clips.push_back(std::move(clip));
}

void cGltfTimeline::Annotate(cHostScene& scene) const
{
    std::vector<cHostNoteKey> notes;
    for (const cClip& clip : m_Clips)
    {
        notes.push_back({clip.m_Start, clip.m_Name});
        notes.push_back({clip.m_End, "*"});
        scene.m_AnimationEnd = clip.m_End;
    }
    scene.m_TrackNodes.push_back({CLASS_GLOBAL_TRACKS, {std::move(notes)}});
}

bool cGltfTimeline::MovesNode(const cClip& clip, int node)
{
    return std::ranges::any_of(CHANNEL_PATHS, [&](const auto& path) {
        return clip.m_Curves.contains({node, path.second});
    });
}

template <typename T>
std::vector<tControllerKey<T>> cGltfTimeline::MakeChannelKeys(const Target& target, const T& rest, const T& inFile,
                                                              T (*convert)(const tVec4&))
{
    std::vector<tControllerKey<T>> keys = {{0, rest}};
    if (rest == inFile &&
        std::ranges::none_of(m_Clips, [&](const cClip& clip) { return clip.m_Curves.contains(target); }))
        return keys;

    for (const cClip& clip : m_Clips)
    {
        const auto curve = clip.m_Curves.find(target);
        // An animation that does not move the node at all gets no keys of it, so that playing it leaves the node as
        // it stands, as with a node that an artist did not key in that segment.
        if (!MovesNode(clip, target.first))
            continue;
        if (curve == clip.m_Curves.end())
        {
            keys.push_back({clip.m_Start, inFile});
            keys.push_back({clip.m_End, inFile});
            continue;
        }
        for (HostTime time = clip.m_Start; time < clip.m_End; time += KEY_SPACING)
        {
            // As a float, like the file's own times, so that a step falls on the key that it is meant for.
            const float seconds = static_cast<float>(time - clip.m_Start) / TICKS_PER_SECOND;
            keys.push_back({time, convert(curve->second.Sample(seconds))});
        }
        keys.push_back({clip.m_End, convert(curve->second.Sample(curve->second.GetEndTime()))});
    }

    if ((m_KeyCount += keys.size()) > MOST_KEYS)
        Gltf::Refuse("the animations need too many keys");
    return keys;
}

cPlacementKeys cGltfTimeline::MakeKeys(int node, const cPlacement& rest, const cPlacement& inFile)
{
    cPlacementKeys keys{
        MakeChannelKeys({node, eTransformChannel::Position}, rest.m_Position, inFile.m_Position, ToPosition),
        MakeChannelKeys({node, eTransformChannel::Rotation}, rest.m_Rotation, inFile.m_Rotation, Gltf::ToRotation),
        MakeChannelKeys({node, eTransformChannel::Scale}, rest.m_Scale, inFile.m_Scale, ToScale)};
    KeepOnOneSide(keys.m_Rotations);
    return keys;
}
