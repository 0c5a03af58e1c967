#pragma once

#include "tools/Lathewise/GltfHost/GltfCurve.h"
#include "tools/Lathewise/GltfHost/PlacementController.h"
#include "tools/Lathewise/HostApi/HostScene.h"

/// Lays a file's animations one after another on the host's single time line. Time 0 is the rest pose.
class cGltfTimeline
{
public:
    static constexpr HostTime TICKS_PER_SECOND = 4000;

    /// Between two keys, and between two animations.
    static constexpr HostTime KEY_SPACING = 160;

    cGltfTimeline(const tinygltf::Model& model, cGltfAccessors& accessors);

    /// Sets the scene's animation range, and marks each animation with a note at its start and a "*" at its end.
    void Annotate(cHostScene& scene) const;

    /// Samples a node's curves. Through an animation that moves the node but has no curve for a channel, it holds the
    /// file's placement; an animation that does not move the node at all gets no keys of it.
    cPlacementKeys MakeKeys(int node, const cPlacement& rest, const cPlacement& inFile);

private:
    using Target = std::pair<int, eTransformChannel>;

    struct cClip
    {
        std::string m_Name;
        HostTime m_Start = 0;
        HostTime m_End = 0;
        std::map<Target, cGltfCurve> m_Curves;
    };

    static bool MovesNode(const cClip& clip, int node);
    void AddClip(const tinygltf::Model& model, const tinygltf::Animation& animation, cGltfAccessors& accessors);

    template <typename T>
    std::vector<tControllerKey<T>> MakeChannelKeys(const Target& target, const T& rest, const T& inFile,
                                                   T (*convert)(const tVec4&));

    std::vector<cClip> m_Clips;
    size_t m_KeyCount = 0;
};
