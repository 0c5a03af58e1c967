#include "content/Generator/Meshes/Globe.h"

#include "content/Generator/Palette.h"
#include "content/Generator/Ramps.h"
#include "tools/Lathewise/SceneBuilder/Shapes.h"

namespace
{
constexpr int COLUMNS = 3, ROWS = 2;
constexpr Point3 SIDE_NORMALS[COLUMNS * ROWS] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

/// The share of its square in the texture that a side takes up; the rest is margin.
constexpr float SIDE_SHARE = 15.0f / 16;

/// Slopes that face this way are painted lighter.
constexpr Point3 RELIEF_LIGHT = {0.36f, -0.48f, 0.8f};

/// From 0 to 1 across a side, to -1 to 1 on the cube, such that equal steps are equal angles.
float Spread(float across)
{
    return Tan((across - 0.5f) * HalfPi);
}

Point3 DirectionOn(int side, float right, float down)
{
    const Point3 normal = SIDE_NORMALS[side];
    const Point3 up = normal.z == 0 ? Vec3UnitZ : Vec3UnitY;
    return (normal + Cross(up, normal) * right - up * down).Normalized();
}

/// Of every pixel, row by row.
std::vector<Point3> PixelDirections(int side)
{
    std::vector<float> spread;
    for (int i = 0; i < side; ++i)
        spread.push_back(
            Spread(((static_cast<float>(i) + 0.5f) / static_cast<float>(side) - 0.5f) / SIDE_SHARE + 0.5f));

    std::vector<Point3> directions;
    directions.reserve(static_cast<size_t>(COLUMNS * ROWS * side * side));
    for (int y = 0; y < ROWS * side; ++y)
        for (int x = 0; x < COLUMNS * side; ++x)
            directions.push_back(DirectionOn(y / side * COLUMNS + x / side, spread[x % side], spread[y % side]));
    return directions;
}

void ShadeRelief(cCanvas& surface, const std::vector<Point3>& directions, const std::vector<float>& heights)
{
    const int width = surface.GetWidth();
    const auto slopeAlong = [&](int pixel, int step) {
        const Point3 run = directions[pixel - step] - directions[pixel + step];
        return (heights[pixel + step] - heights[pixel - step]) * Dot(run, RELIEF_LIGHT) / run.LengthSq();
    };
    for (int y = 1; y + 1 < surface.GetHeight(); ++y)
    {
        for (int x = 1; x + 1 < width; ++x)
        {
            const float slope = slopeAlong(y * width + x, 1) + slopeAlong(y * width + x, width);
            surface.At(x, y) = Brightened(surface.At(x, y), 1 + 0.7f * slope / (0.7f + std::abs(slope)));
        }
    }
}
} // namespace

cPrimitiveDesc Globe::Mesh(int divisions, float radius, int material)
{
    return Mesh(
        divisions, [=](const Point3&) { return radius; }, material);
}

cPrimitiveDesc Globe::Mesh(int divisions, const std::function<float(const Point3&)>& radiusAt, int material)
{
    cPrimitiveDesc globe{.m_TextureCoords = {{}}, .m_Material = material};
    for (int side = 0; side < COLUMNS * ROWS; ++side)
    {
        const cPrimitiveDesc patch = Shapes::Surface(divisions, divisions, [&](float u, float v) {
            const Point3 direction = DirectionOn(side, Spread(u), Spread(v));
            return Shapes::cSurfacePoint{direction * radiusAt(direction), direction};
        });

        for (const uint32_t index : patch.m_Indices)
            globe.m_Indices.push_back(index + static_cast<uint32_t>(globe.m_Positions.size()));
        globe.m_Positions.insert(globe.m_Positions.end(), patch.m_Positions.begin(), patch.m_Positions.end());
        globe.m_Normals.insert(globe.m_Normals.end(), patch.m_Normals.begin(), patch.m_Normals.end());

        const tVec2<float> square(static_cast<float>(side % COLUMNS), static_cast<float>(side / COLUMNS));
        for (const tVec2<float>& uv : patch.m_TextureCoords[0])
        {
            const tVec2<float> inSquare = uv * SIDE_SHARE + Vec2One * ((1 - SIDE_SHARE) / 2);
            globe.m_TextureCoords[0].push_back((square + inSquare) * tVec2<float>(1.0f / COLUMNS, 1.0f / ROWS));
        }
    }
    return globe;
}

cCanvas Globe::Paint(int side, const std::function<frgba(const Point3&)>& colorAt)
{
    cCanvas picture(COLUMNS * side, ROWS * side);
    for (int pixel = 0; const Point3& direction : PixelDirections(side))
    {
        picture.At(pixel % picture.GetWidth(), pixel / picture.GetWidth()) = colorAt(direction);
        ++pixel;
    }
    return picture;
}

Globe::cGroundMaps Globe::PaintGround(int side, const std::function<cGround(const Point3&)>& groundAt)
{
    const int width = COLUMNS * side;
    const std::vector<Point3> directions = PixelDirections(side);
    cGroundMaps maps{cCanvas(width, ROWS * side)};
    std::vector<float> heights(directions.size());
    for (int pixel = 0; pixel < std::ssize(directions); ++pixel)
    {
        const cGround ground = groundAt(directions[pixel]);
        maps.m_Surface.At(pixel % width, pixel / width) = ground.m_Color;
        heights[pixel] = ground.m_Height;
        if (!ground.m_Light)
            continue;
        if (!maps.m_Lights)
            maps.m_Lights.emplace(width, ROWS * side, Grey(0));
        maps.m_Lights->At(pixel % width, pixel / width) = *ground.m_Light;
    }
    ShadeRelief(maps.m_Surface, directions, heights);
    return maps;
}
