#pragma once

#include "COMMON/Scene/Passes/RenderPass.h"

#include <array>
#include <span>
#include <vector>

/// The passes of a scene's frame, in the four groups that materials choose by `RenderEffect`.
class cPassGroups
{
public:
    static constexpr int GROUP_COUNT = 4;
    static constexpr int DEFAULT_GROUP = 1;

    /// The group drawn first, under everything else; see cBackdrop.
    static constexpr int BACKDROP_GROUP = 0;

    /// The one group that is sorted. It also takes those passes of the default group that blend.
    static constexpr int BLENDED_GROUP = 2;

    void Add(tPassHandle<> pass);
    std::span<const tPassHandle<>> GetGroup(int group) const { return m_Groups.at(group); }

    /// For an object that leaves between the queueing and the drawing.
    void RemovePassesOf(const c3dRoot& object);

    /// From far to near.
    void Sort();

    /// Both recycle every pass. Draw writes back the scene's kept backdrop in place of the first group where it can.
    void Draw(cScene& scene);
    void Clear();

private:
    std::array<std::vector<tPassHandle<>>, GROUP_COUNT> m_Groups;
};
