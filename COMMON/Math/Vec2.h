#pragma once

#include <cmath>

/// A point, direction or size in the plane. Starts as zero.
template <class T> struct tVec2
{
    T x{};
    T y{};

    constexpr tVec2() = default;
    constexpr tVec2(T newX, T newY) : x(newX), y(newY) {}

    constexpr tVec2& Set(T newX, T newY) { return *this = {newX, newY}; }

    constexpr T& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr T operator[](int axis) const { return axis == 0 ? x : y; }

    constexpr bool operator==(const tVec2&) const = default;

    constexpr tVec2 operator-() const { return {-x, -y}; }
    constexpr tVec2 operator+(const tVec2& other) const { return {x + other.x, y + other.y}; }
    constexpr tVec2 operator-(const tVec2& other) const { return {x - other.x, y - other.y}; }
    constexpr tVec2 operator*(T factor) const { return {x * factor, y * factor}; }
    constexpr tVec2 operator/(T divisor) const { return {x / divisor, y / divisor}; }
    friend constexpr tVec2 operator*(T factor, const tVec2& v) { return v * factor; }

    /// Component by component.
    constexpr tVec2 operator*(const tVec2& other) const { return {x * other.x, y * other.y}; }

    constexpr tVec2& operator+=(const tVec2& other) { return *this = *this + other; }
    constexpr tVec2& operator-=(const tVec2& other) { return *this = *this - other; }
    constexpr tVec2& operator*=(T factor) { return *this = *this * factor; }
    constexpr tVec2& operator/=(T divisor) { return *this = *this / divisor; }

    constexpr T LengthSq() const { return Dot(*this, *this); }
    T Length() const { return std::sqrt(LengthSq()); }

    /// The unit vector in the same direction. The zero vector stays zero.
    [[nodiscard]] tVec2 Normalized() const
    {
        const T length = Length();
        return length == 0 ? tVec2() : *this * (1 / length);
    }
};

template <class T> constexpr T Dot(const tVec2<T>& a, const tVec2<T>& b)
{
    return a.x * b.x + a.y * b.y;
}

/// Positive when `b` lies counter-clockwise of `a`, with y pointing up.
template <class T> constexpr T Cross(const tVec2<T>& a, const tVec2<T>& b)
{
    return a.x * b.y - a.y * b.x;
}

template <class T> constexpr T DistanceSq(const tVec2<T>& a, const tVec2<T>& b)
{
    return (a - b).LengthSq();
}

template <class T> T Distance(const tVec2<T>& a, const tVec2<T>& b)
{
    return (a - b).Length();
}

inline constexpr tVec2<float> Vec2Zero{0, 0};
inline constexpr tVec2<float> Vec2One{1, 1};
inline constexpr tVec2<float> Vec2Max{1e10f, 1e10f};
