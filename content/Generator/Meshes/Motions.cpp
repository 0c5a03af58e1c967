#include "content/Generator/Meshes/Motions.h"

#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"

cMotionDesc Motions::Spin(int node, const Point3& axis, int turns, float seconds)
{
    // From key to key a node takes the shorter way round.
    constexpr int KEYS_PER_TURN = 4;

    cMotionDesc motion{.m_Node = node};
    const int lastKey = std::abs(turns) * KEYS_PER_TURN;
    for (int key = 0; key <= lastKey; ++key)
    {
        const float share = static_cast<float>(key) / static_cast<float>(lastKey);
        motion.m_Rotations.push_back(
            {seconds * share, QuatFromAxAng(axis, -TwoPi * static_cast<float>(turns) * share)});
    }
    return motion;
}
