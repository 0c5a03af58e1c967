#pragma once

#include "tools/Lathewise/HostApi/HostNode.h"

/// The things about a node that can be animated, in the order of their tracks.
enum class eChannel
{
    Position,
    Rotation,
    Scale,
    Visibility,
    Colour,
};

inline constexpr std::array ALL_CHANNELS = {eChannel::Position, eChannel::Rotation, eChannel::Scale,
                                            eChannel::Visibility, eChannel::Colour};

/// Reads a node's placement relative to its parent, and its visibility, at any time.
class cNodeSampler
{
public:
    /// What to make of a transform controller that has a rotation sub-controller and no other.
    enum class eLoneRotation
    {
        DrivesAllChannels,
        DrivesRotationOnly,
    };

    explicit cNodeSampler(const cHostNode& node, eLoneRotation loneRotation = eLoneRotation::DrivesAllChannels);

    /// Null when the channel has none.
    const cHostController* GetController(eChannel channel) const;

    Point3 GetPosition(HostTime time) const;
    quat GetRotation(HostTime time) const;
    cScaleValue GetScale(HostTime time) const;
    bool IsVisible(HostTime time) const;

private:
    template <typename T, typename FromMatrix>
    T Sample(eChannel channel, eSuperClass ownKind, HostTime time, const T& fallback, FromMatrix fromMatrix) const;

    mat4x4 GetLocalTransform(HostTime time) const;

    const cHostNode& m_Node;
    const cHostController* m_Position = nullptr;
    const cHostController* m_Rotation = nullptr;
    const cHostController* m_Scale = nullptr;
};
