#pragma once

#include "COMMON/Math/Vec3.h"

/// Four floats that travel together: an axis and its angle, a colour's channels, a homogeneous point. Starts as zero.
struct tVec4
{
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr tVec4() = default;
    constexpr tVec4(float newX, float newY, float newZ, float newW) : x(newX), y(newY), z(newZ), w(newW) {}
    constexpr tVec4(const tVec3<float>& xyz, float newW) : tVec4(xyz.x, xyz.y, xyz.z, newW) {}

    constexpr tVec4& Set(float newX, float newY, float newZ, float newW) { return *this = {newX, newY, newZ, newW}; }
    constexpr tVec3<float> XYZ() const { return {x, y, z}; }

    constexpr float& operator[](int index) { return index < 2 ? (index == 0 ? x : y) : (index == 2 ? z : w); }
    constexpr float operator[](int index) const { return index < 3 ? XYZ()[index] : w; }

    constexpr bool operator==(const tVec4&) const = default;

    constexpr tVec4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr tVec4 operator+(const tVec4& other) const { return {x + other.x, y + other.y, z + other.z, w + other.w}; }
    constexpr tVec4 operator-(const tVec4& other) const { return {x - other.x, y - other.y, z - other.z, w - other.w}; }
    constexpr tVec4 operator*(float factor) const { return {x * factor, y * factor, z * factor, w * factor}; }
    constexpr tVec4 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor, w / divisor}; }
    friend constexpr tVec4 operator*(float factor, const tVec4& v) { return v * factor; }

    /// Component by component.
    constexpr tVec4 operator*(const tVec4& other) const { return {x * other.x, y * other.y, z * other.z, w * other.w}; }

    constexpr tVec4& operator+=(const tVec4& other) { return *this = *this + other; }
    constexpr tVec4& operator-=(const tVec4& other) { return *this = *this - other; }
    constexpr tVec4& operator*=(float factor) { return *this = *this * factor; }
    constexpr tVec4& operator/=(float divisor) { return *this = *this / divisor; }

    /// `ClampFloat` on every component.
    tVec4& Clamp(float low, float high);
};

constexpr float Dot(const tVec4& a, const tVec4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

inline constexpr tVec4 Vec4Zero{0, 0, 0, 0};
inline constexpr tVec4 Vec4Half{0.5f, 0.5f, 0.5f, 0.5f};
inline constexpr tVec4 Vec4One{1, 1, 1, 1};
inline constexpr tVec4 Vec4Max{1e10f, 1e10f, 1e10f, 1e10f};
