#pragma once

#include "tools/Lathewise/HostApi/Affine.h"

/// glTF has y up and the game z, and their quaternions turn opposite ways. Both are right-handed.
namespace GltfAxes
{
constexpr Point3 PointToGame(const Point3& point)
{
    return {point.x, -point.z, point.y};
}

constexpr Point3 PointToGltf(const Point3& point)
{
    return {point.x, point.z, -point.y};
}

/// The same in both directions.
constexpr Point3 ConvertScale(const Point3& factors)
{
    return {factors.x, factors.z, factors.y};
}

constexpr quat RotationToGame(const tVec4& rotation)
{
    return {-rotation.x, rotation.z, -rotation.y, rotation.w};
}

constexpr tVec4 RotationToGltf(const quat& rotation)
{
    return {-rotation.x, -rotation.z, rotation.y, rotation.w};
}

constexpr mat4x4 MatrixToGame(const mat4x4& matrix)
{
    return mat4x4::FromAxes(PointToGame(matrix.Row(0)), -PointToGame(matrix.Row(2)), PointToGame(matrix.Row(1)),
                            PointToGame(matrix.Translation()));
}

constexpr mat4x4 MatrixToGltf(const mat4x4& matrix)
{
    return mat4x4::FromAxes(PointToGltf(matrix.Row(0)), PointToGltf(matrix.Row(2)), -PointToGltf(matrix.Row(1)),
                            PointToGltf(matrix.Translation()));
}
} // namespace GltfAxes
