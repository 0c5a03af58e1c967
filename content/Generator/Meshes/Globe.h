#pragma once

#include "content/Generator/Pictures/Canvas.h"
#include "tools/Lathewise/SceneBuilder/SceneDescription.h"

/// Balls that are cubes blown up round, and so have no poles. Their texture holds the six sides, three by two, each
/// with a margin that goes on into its neighbours. `side` is the width of one in pixels.
namespace Globe
{
/// `divisions` is the number of quads along an edge of the cube.
cPrimitiveDesc Mesh(int divisions, float radius, int material);

/// A lumpy one, whose radius depends on the direction.
cPrimitiveDesc Mesh(int divisions, const std::function<float(const Point3&)>& radiusAt, int material);

/// Asks for the colour in every direction.
cCanvas Paint(int side, const std::function<frgba(const Point3&)>& colorAt);

struct cGround
{
    frgba m_Color;
    float m_Height = 0;           ///< Against the radius. Slopes are painted lighter or darker.
    std::optional<frgba> m_Light; ///< What shines by itself.
};

struct cGroundMaps
{
    cCanvas m_Surface;
    std::optional<cCanvas> m_Lights; ///< None if nothing shines.
};

cGroundMaps PaintGround(int side, const std::function<cGround(const Point3&)>& groundAt);
} // namespace Globe
