#pragma once

/// An orientation: the turn by the angle a about the unit axis n is (n sin(a/2), cos(a/2)). Starts as the identity.
/// "COMMON/Math/Rotation.h" converts it from and to axes, angles and matrices, and says which way it turns.
struct quat
{
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr quat() = default;
    constexpr quat(float newX, float newY, float newZ, float newW) : x(newX), y(newY), z(newZ), w(newW) {}

    constexpr bool operator==(const quat&) const = default;
};

inline constexpr quat QuatIdentity{0, 0, 0, 1};

constexpr quat QuatAdd(const quat& a, const quat& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

constexpr quat QuatSub(const quat& a, const quat& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}

constexpr quat QuatScale(const quat& q, float factor)
{
    return {q.x * factor, q.y * factor, q.z * factor, q.w * factor};
}

/// The opposite turn.
constexpr quat QuatConjugate(const quat& q)
{
    return {-q.x, -q.y, -q.z, q.w};
}

constexpr float Dot(const quat& a, const quat& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

constexpr quat operator+(const quat& a, const quat& b)
{
    return QuatAdd(a, b);
}

constexpr quat operator-(const quat& a, const quat& b)
{
    return QuatSub(a, b);
}

constexpr quat operator*(const quat& q, float factor)
{
    return QuatScale(q, factor);
}

/// The Hamilton product: turns by `a` first, then by `b`.
constexpr quat QuatMultiply(const quat& a, const quat& b)
{
    const float x = a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y;
    const float y = a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z;
    const float z = a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x;
    const float w = a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z;
    return {x, y, z, w};
}

/// The zero quaternion gives not-a-number.
quat QuatNormalize(const quat& q);

/// Blends along the shorter arc. It uses `FastSin` and does not normalise, so the length is off by up to about 0.0002.
quat Slerp(const quat& a, const quat& b, float u);
