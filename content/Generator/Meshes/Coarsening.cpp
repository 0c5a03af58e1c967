#include "content/Generator/Meshes/Coarsening.h"

#include "COMMON/Math/Scalar.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// The game chooses the level of a mesh by the metric 0.0015 d (f / 45 degrees) / (s w / l), where d is the camera's
// distance, f its vertical field of view, s the larger of half the screen's width / 1024 and half its height / 768, so
// 0.5 at 1024 x 768, w the scale that the mesh is drawn at and l its level-of-detail factor. The loader sets l to the
// scale of the freshly loaded model, which is 1, and the game scales planets to their diameter and swells their
// clouds only afterwards. So the metric is the distance measured in the model's own units, and a threshold found for
// the model's own size holds for the largest planet as for the smallest.
//
// The player's detail setting multiplies the metric too: by 0.35 at High, where a new player finds it, and by 0.6 and
// 1 at Medium and Low, where the player asks for less. The bounds below hold at High and grow by the same steps below
// it, to 0.83 and 1.43 pixels for the outline.
constexpr float HIGH_DETAIL_FACTOR = 0.35f;

// A length L of the model, at the distance d and square to the view, spans L 384 / (d tan(f / 2)) of the 768 lines.
// Where it spans P pixels, the metric is 0.0015 384 L f / (P 0.5 (pi / 4) tan(f / 2)), and f / tan(f / 2) is below 2
// for every field of view, so the metric is below 2.9335 L / P there, times the detail factor. A threshold of that
// size therefore keeps L within P pixels wherever the level is drawn at 1024 x 768, and on every other screen too,
// since s grows at least as fast as the screen's height. The game's camera sees 52 degrees, where the metric comes
// within 7 percent of that bound.
constexpr float METRIC_PER_LENGTH_IN_PIXELS = HIGH_DETAIL_FACTOR * 0.0015f * 384 * 2 / (0.5f * (Pi / 4));

// The outline of a coarser ball lies between the ball and its deepest point, and so does that of the finer one: where
// the depth spans half a pixel, the two outlines stay within half a pixel of each other.
constexpr float OUTLINE_PIXELS = 0.5f;

// Lighting, the specular highlight of the seas among it, the edge of the night where the city lights come on, and the
// glow of the air, which is looked up by the normal, are all worked out at the vertices and drawn in between. A coarse
// level therefore changes the shape of the highlight and of that edge, by a few steps of 255 in their brightness,
// however far away it is drawn. What hides that is the size of the triangles on the screen: where the longest edge of
// the coarser level spans at most 8 pixels, the ball is about 80 pixels across, or less, and its highlight a dozen.
constexpr float LIGHTING_PIXELS = 8;

struct cCoarseness
{
    float m_Depth = 0; ///< How far the triangles sink into the ball at most.
    float m_LongestEdge = 0;
};

cCoarseness Measure(const cPrimitiveDesc& ball)
{
    cCoarseness coarseness;
    for (size_t first = 0; first + 2 < ball.m_Indices.size(); first += 3)
    {
        const std::array corners = {ball.m_Positions[ball.m_Indices[first]],
                                    ball.m_Positions[ball.m_Indices[first + 1]],
                                    ball.m_Positions[ball.m_Indices[first + 2]]};
        const Point3 normal = Cross(corners[1] - corners[0], corners[2] - corners[0]);
        if (normal.LengthSq() == 0)
            continue; // The poles of a sphere of rings have triangles without area, which draw nothing.
        const float radius = corners[0].Length();
        // The plane of the triangle lies no further from the centre than any point of it.
        const float planeDistance = std::abs(Dot(normal.Normalized(), corners[0]));
        coarseness.m_Depth = std::max(coarseness.m_Depth, radius - planeDistance);
        for (size_t corner = 0; corner < corners.size(); ++corner)
            coarseness.m_LongestEdge =
                std::max(coarseness.m_LongestEdge, Distance(corners[corner], corners[(corner + 1) % corners.size()]));
    }
    return coarseness;
}
} // namespace

float Coarsening::FindThreshold(const cPrimitiveDesc& coarser, bool lit)
{
    const cCoarseness coarseness = Measure(coarser);
    const float outline = METRIC_PER_LENGTH_IN_PIXELS * coarseness.m_Depth / OUTLINE_PIXELS;
    const float lighting = METRIC_PER_LENGTH_IN_PIXELS * coarseness.m_LongestEdge / LIGHTING_PIXELS;
    return lit ? std::max(outline, lighting) : outline;
}

std::vector<cMeshLevelDesc> Coarsening::MakeLevels(const std::vector<cPrimitiveDesc>& coarser, bool lit)
{
    std::vector<cMeshLevelDesc> levels;
    for (const cPrimitiveDesc& ball : coarser)
        levels.push_back({FindThreshold(ball, lit), {ball}});
    return levels;
}
