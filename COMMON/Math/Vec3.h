#pragma once

#include "COMMON/Math/Vec2.h"

#include <cmath>

/// A point, direction or scale in space, where z is up. Starts as zero.
template <class T> struct tVec3
{
    T x{};
    T y{};
    T z{};

    constexpr tVec3() = default;
    constexpr tVec3(T newX, T newY, T newZ) : x(newX), y(newY), z(newZ) {}
    constexpr tVec3(const tVec2<T>& xy, T newZ) : x(xy.x), y(xy.y), z(newZ) {}

    /// Changes the precision.
    template <class U>
    constexpr explicit tVec3(const tVec3<U>& other)
        : x(static_cast<T>(other.x)), y(static_cast<T>(other.y)), z(static_cast<T>(other.z))
    {
    }

    constexpr tVec3& Set(T newX, T newY, T newZ) { return *this = {newX, newY, newZ}; }
    constexpr tVec2<T> XY() const { return {x, y}; }

    constexpr T& operator[](int axis) { return axis == 0 ? x : (axis == 1 ? y : z); }
    constexpr T operator[](int axis) const { return axis == 0 ? x : (axis == 1 ? y : z); }

    constexpr bool operator==(const tVec3&) const = default;

    constexpr tVec3 operator-() const { return {-x, -y, -z}; }
    constexpr tVec3 operator+(const tVec3& other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr tVec3 operator-(const tVec3& other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr tVec3 operator*(T factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr tVec3 operator/(T divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    friend constexpr tVec3 operator*(T factor, const tVec3& v) { return v * factor; }

    /// Component by component.
    constexpr tVec3 operator*(const tVec3& other) const { return {x * other.x, y * other.y, z * other.z}; }

    constexpr tVec3& operator+=(const tVec3& other) { return *this = *this + other; }
    constexpr tVec3& operator-=(const tVec3& other) { return *this = *this - other; }
    constexpr tVec3& operator*=(T factor) { return *this = *this * factor; }
    constexpr tVec3& operator/=(T divisor) { return *this = *this / divisor; }

    constexpr T LengthSq() const { return Dot(*this, *this); }
    T Length() const { return std::sqrt(LengthSq()); }

    /// The unit vector in the same direction. The zero vector stays zero.
    [[nodiscard]] tVec3 Normalized() const
    {
        const T length = Length();
        return length == 0 ? tVec3() : *this * (1 / length);
    }
};

template <class T> constexpr T Dot(const tVec3<T>& a, const tVec3<T>& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

template <class T> constexpr tVec3<T> Cross(const tVec3<T>& a, const tVec3<T>& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

template <class T> constexpr T DistanceSq(const tVec3<T>& a, const tVec3<T>& b)
{
    return (a - b).LengthSq();
}

template <class T> T Distance(const tVec3<T>& a, const tVec3<T>& b)
{
    return (a - b).Length();
}

inline constexpr tVec3<float> Vec3Zero{0, 0, 0};
inline constexpr tVec3<float> Vec3One{1, 1, 1};
inline constexpr tVec3<float> Vec3UnitX{1, 0, 0};
inline constexpr tVec3<float> Vec3UnitY{0, 1, 0};
inline constexpr tVec3<float> Vec3UnitZ{0, 0, 1};
inline constexpr tVec3<float> Vec3NegUnitZ{0, 0, -1};
inline constexpr tVec3<float> Vec3Max{1e10f, 1e10f, 1e10f};
inline constexpr tVec3<float> Vec3Epsilon{1e-10f, 1e-10f, 1e-10f};

/// The smaller and the larger value on each axis.
tVec3<float> Vec3Minimum(const tVec3<float>& a, const tVec3<float>& b);
tVec3<float> Vec3Maximum(const tVec3<float>& a, const tVec3<float>& b);

/// True when every component is strictly smaller than `eps`, so never for an `eps` of 0.
bool Vec3IsZero(const tVec3<float>& v, float eps);
bool Vec3IsEqual(const tVec3<float>& a, const tVec3<float>& b, float eps);

/// True when the cross product is zero within `eps` and the two point the same way.
bool Vec3IsSameDirection(const tVec3<float>& a, const tVec3<float>& b, float eps);

/// The cross product v x u, not normalised. Where the two are parallel, `u` is nudged until they are not.
tVec3<float> Vec3Perpendicular(const tVec3<float>& v, tVec3<float> u);

/// `ApproachValue` on each axis by itself, so the path is no straight line.
void ApproachVec3(tVec3<float>& value, const tVec3<float>& target, float step);
void ApproachVec3PerAxis(tVec3<float>& value, const tVec3<float>& target, const tVec3<float>& steps);
