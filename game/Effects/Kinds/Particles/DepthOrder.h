#pragma once

#include "COMMON/Math/Vec3.h"

#include <span>
#include <vector>

class cCamera;

/// The order in which to draw a frame's particles. It sorts into as many buckets as there are particles, so the time
/// grows in step with their number.
class cDepthOrder
{
public:
    void Reserve(int count);

    /// Forgets the last frame's particles, and works out the camera's m_ViewDirection.
    void Begin(cCamera& camera);

    /// The next particle, by its offset from any point that is the same for all.
    void Add(const tVec3<float>& offset) { m_Depths.push_back(Dot(m_ViewDirection, offset)); }

    /// The numbers of the particles: as they were added, or sorted from the farthest on. Of equally far ones, the
    /// later comes first.
    std::span<const int> Arrange(bool sorted);

private:
    void FillBuckets();

    tVec3<float> m_ViewDirection;
    std::vector<float> m_Depths;
    std::vector<int> m_FirstInBucket;
    std::vector<int> m_NextInBucket; ///< By particle.
    std::vector<int> m_Order;
};
