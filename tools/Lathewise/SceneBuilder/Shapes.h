#pragma once

#include "tools/Lathewise/SceneBuilder/SceneDescription.h"

#include <functional>

/// Simple shapes around the origin, with normals and one set of texture coordinates.
namespace Shapes
{
/// In the xy plane, facing up.
cPrimitiveDesc Quad(float width, float depth, int material = NO_SCENE_PART);

/// Each side shows the whole texture.
cPrimitiveDesc Box(const Point3& size, int material = NO_SCENE_PART);

/// With its poles on the z axis; v is 0 at the top.
cPrimitiveDesc Sphere(float radius, int segments, int rings, int material = NO_SCENE_PART);

/// Around the z axis.
cPrimitiveDesc Torus(float radius, float tubeRadius, int segments, int sides, int material = NO_SCENE_PART);

struct cSurfacePoint
{
    Point3 m_Position;
    Point3 m_Normal;
};

/// A grid over texture coordinates 0 to 1. Seen from the front, u runs to the right and v down.
cPrimitiveDesc Surface(int columns, int rows, const std::function<cSurfacePoint(float u, float v)>& evaluate,
                       int material = NO_SCENE_PART);
} // namespace Shapes
