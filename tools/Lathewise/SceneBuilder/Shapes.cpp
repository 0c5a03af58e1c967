#include "tools/Lathewise/SceneBuilder/Shapes.h"

#include "COMMON/Math/Scalar.h"

namespace
{
void AddGrid(cPrimitiveDesc& shape, int columns, int rows,
             const std::function<Shapes::cSurfacePoint(float, float)>& evaluate)
{
    shape.m_TextureCoords.resize(1);
    for (int row = 0; row <= rows; ++row)
    {
        for (int column = 0; column <= columns; ++column)
        {
            const tVec2<float> coord(static_cast<float>(column) / static_cast<float>(columns),
                                     static_cast<float>(row) / static_cast<float>(rows));
            const Shapes::cSurfacePoint point = evaluate(coord.x, coord.y);
            const auto here = static_cast<uint32_t>(shape.m_Positions.size());
            shape.m_Positions.push_back(point.m_Position);
            shape.m_Normals.push_back(point.m_Normal);
            shape.m_TextureCoords.front().push_back(coord);

            const uint32_t below = here + static_cast<uint32_t>(columns) + 1;
            if (row < rows && column < columns)
                shape.m_Indices.insert(shape.m_Indices.end(), {here, below, below + 1, here, below + 1, here + 1});
        }
    }
}

void AddRectangle(cPrimitiveDesc& shape, const Point3& centre, const Point3& right, const Point3& up)
{
    AddGrid(shape, 1, 1, [&](float u, float v) {
        return Shapes::cSurfacePoint{centre + right * (u - 0.5f) + up * (0.5f - v), Cross(right, up).Normalized()};
    });
}

/// The unit vector at a longitude and a latitude, both in whole turns. The angles are worked out in double
/// precision, so that a seam or a pole closes however large the shape.
Point3 GetDirection(double around, double up)
{
    constexpr double TURN = 2 * std::numbers::pi;
    return Point3(
        tVec3<double>(Cos(around * TURN) * Cos(up * TURN), Sin(around * TURN) * Cos(up * TURN), Sin(up * TURN)));
}
} // namespace

cPrimitiveDesc Shapes::Quad(float width, float depth, int material)
{
    cPrimitiveDesc shape{.m_Material = material};
    AddRectangle(shape, Vec3Zero, Vec3UnitX * width, Vec3UnitY * depth);
    return shape;
}

cPrimitiveDesc Shapes::Box(const Point3& size, int material)
{
    cPrimitiveDesc shape{.m_Material = material};
    for (const Point3& normal : {Vec3UnitX, -Vec3UnitX, Vec3UnitY, -Vec3UnitY, Vec3UnitZ, -Vec3UnitZ})
    {
        const Point3 up = normal.z == 0.0f ? Vec3UnitZ : Vec3UnitY;
        AddRectangle(shape, normal * size * 0.5f, Cross(up, normal) * size, up * size);
    }
    return shape;
}

cPrimitiveDesc Shapes::Sphere(float radius, int segments, int rings, int material)
{
    const auto evaluate = [=](float u, float v) {
        const Point3 normal = GetDirection(u, 0.25 - v / 2.0);
        return cSurfacePoint{normal * radius, normal};
    };
    return Surface(segments, rings, evaluate, material);
}

cPrimitiveDesc Shapes::Torus(float radius, float tubeRadius, int segments, int sides, int material)
{
    const auto evaluate = [=](float u, float v) {
        const Point3 normal = GetDirection(u, 0.5 - v);
        return cSurfacePoint{GetDirection(u, 0.0) * radius + normal * tubeRadius, normal};
    };
    return Surface(segments, sides, evaluate, material);
}

cPrimitiveDesc Shapes::Surface(int columns, int rows, const std::function<cSurfacePoint(float, float)>& evaluate,
                               int material)
{
    cPrimitiveDesc shape{.m_Material = material};
    AddGrid(shape, columns, rows, evaluate);
    return shape;
}
