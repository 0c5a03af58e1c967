#include "COMMON/Math/Rotation.h"

#include "COMMON/Math/Scalar.h"
#include "COMMON/System/ProfileScope.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr float Tiny = 1e-10f;

/// Rounding can carry a sine or cosine just past 1, where its inverse is not a number.
float ClampToUnit(float value)
{
    return std::clamp(value, -1.0f, 1.0f);
}

tVec3<float> Sines(const tVec3<float>& angles)
{
    return {Sin(angles.x), Sin(angles.y), Sin(angles.z)};
}

tVec3<float> Cosines(const tVec3<float>& angles)
{
    return {Cos(angles.x), Cos(angles.y), Cos(angles.z)};
}

/// `QuatFromAxAng` for an angle that is mostly zero, as the roll of a ship on a straight course: the sine of ±0 is ±0
/// and its cosine 1, which the turn takes without a call.
quat QuatFromAxAngMostlyZero(const tVec3<float>& axis, float angle)
{
    const float half = angle * 0.5f;
    if (half != 0)
        return QuatFromAxAng(axis, angle);
    const tVec3<float> v = axis * half;
    return {v.x, v.y, v.z, 1};
}

/// The rows of the rotation matrix of `q`, taken as it is. Inlined where they are used, so that they go straight into
/// the matrix that is built from them instead of through memory.
struct cRotationAxes
{
    tVec3<float> x, y, z;
};

[[gnu::always_inline]] inline cRotationAxes RotationAxes(const quat& q)
{
    const auto [x, y, z, w] = q;
    return {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
            {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
            {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
}

mat4x4 RotationMatrix(const quat& q)
{
    const cRotationAxes axes = RotationAxes(q);
    return mat4x4::FromAxes(axes.x, axes.y, axes.z);
}

mat4x4 ObjectMatrix(const tVec3<float>& position, const mat4x4& rotation, const tVec3<float>& scale)
{
    return mat4x4::FromAxes(rotation.Row(0) * scale.x, rotation.Row(1) * scale.y, rotation.Row(2) * scale.z, position);
}

/// The series of a turn by the arc cosine of `cosine`; none for a turn too small to be made.
cAxisTurn AxisTurnOf(float cosine, float smallestTurn)
{
    cAxisTurn turn{.m_Known = true, .m_Cosine = cosine, .m_Angle = Acos(cosine)};
    if (turn.m_Angle > smallestTurn)
    {
        const float half = turn.m_Angle * 0.5f;
        turn.m_HalfSine = Sin(half);
        turn.m_HalfCosine = Cos(half);
    }
    return turn;
}

/// A turn towards a direction by less than this is not made.
constexpr float SmallestAxisTurn = 0.001f;

/// The turns of the cosines met last, found by the cosine's bits. The ships of a battle ask for the same cosines with
/// the axis again and again, one ship after another: in a battle of 504 ships nearly half of the turns that a ship's
/// own kept turn does not hold are among the last 256 met. A turn is a function of its cosine alone, so whichever call
/// made it, it is the one that the series would make now. Each thread has its own.
const cAxisTurn& RememberedAxisTurn(float cosine)
{
    constexpr int IndexBits = 8;
    constexpr uint32_t HashFactor = 0x9E3779B1;
    thread_local std::array<cAxisTurn, 1 << IndexBits> memo;

    const uint32_t bits = std::bit_cast<uint32_t>(cosine);
    cAxisTurn& entry = memo[(bits * HashFactor) >> (32 - IndexBits)];
    if (!entry.m_Known || std::bit_cast<uint32_t>(entry.m_Cosine) != bits)
        entry = AxisTurnOf(cosine, SmallestAxisTurn);
#ifndef NDEBUG
    // The checked build makes the turn afresh as well.
    else if (const cAxisTurn fresh = AxisTurnOf(cosine, SmallestAxisTurn);
             std::memcmp(&fresh.m_Angle, &entry.m_Angle, sizeof(float)) != 0 ||
             std::memcmp(&fresh.m_HalfSine, &entry.m_HalfSine, sizeof(float)) != 0 ||
             std::memcmp(&fresh.m_HalfCosine, &entry.m_HalfCosine, sizeof(float)) != 0)
    {
        std::fprintf(stderr, "A remembered axis turn differs from the one that its cosine makes\n");
        std::abort();
    }
#endif
    return entry;
}

/// For turns of 120 degrees and more, where w is too small to divide by.
quat QuatFromLargestDiagonal(const mat4x4& matrix)
{
    const auto& m = matrix.m;
    int i = m[1][1] > m[0][0] ? 1 : 0;
    if (m[2][2] > m[i][i])
        i = 2;
    const int j = (i + 1) % 3;
    const int k = (j + 1) % 3;

    const float root = std::sqrt(m[i][i] - (m[j][j] + m[k][k]) + 1);
    const float factor = root == 0 ? 0 : 0.5f / root;
    tVec3<float> axis;
    axis[i] = root * 0.5f;
    axis[j] = (m[i][j] + m[j][i]) * factor;
    axis[k] = (m[i][k] + m[k][i]) * factor;
    return {axis.x, axis.y, axis.z, (m[k][j] - m[j][k]) * factor};
}
} // namespace

quat QuatFromAxAng(const tVec3<float>& axis, float angle)
{
    PROFILE_SCOPE("MathHelper", "QuatFromAxAng");
    const float half = angle * 0.5f;
    const tVec3<float> v = axis * Sin(half);
    return {v.x, v.y, v.z, Cos(half)};
}

quat QuatFromAxAng(const tVec4& axisAngle)
{
    return QuatFromAxAng(axisAngle.XYZ(), axisAngle.w);
}

tVec4 AxAngFromQuat(const quat& q)
{
    const quat unit = QuatNormalize(q);
    const float cosine = ClampToUnit(unit.w);
    const float sine = std::sqrt(1 - cosine * cosine);
    return {tVec3<float>(unit.x, unit.y, unit.z) / (sine < Tiny ? 1 : sine), 2 * Acos(cosine)};
}

quat QuatFromAngles(const tVec3<float>& angles)
{
    const quat aboutX = QuatFromAxAng({-1, 0, 0}, angles.x);
    const quat aboutY = QuatFromAxAng({0, -1, 0}, angles.y);
    const quat aboutZ = QuatFromAxAng({0, 0, -1}, angles.z);
    return QuatMultiply(QuatMultiply(aboutX, aboutY), aboutZ);
}

quat QuatFromYawPitchRoll(const tVec3<float>& angles)
{
    const auto [sx, sy, sz] = Sines(angles * 0.5f);
    const auto [cx, cy, cz] = Cosines(angles * 0.5f);
    return {cz * sy * cx + sz * cy * sx, cz * cy * sx - sz * sy * cx, sz * cy * cx - cz * sy * sx,
            cz * cy * cx + sz * sy * sx};
}

tVec3<float> AnglesFromMat4x4(const mat4x4& matrix)
{
    const tVec3<float> column0 = matrix.Column(0).Normalized();
    const tVec3<float> column1 = matrix.Column(1).Normalized();
    const tVec3<float> column2 = matrix.Column(2).Normalized();

    // Normalising can leave the sine a bit short of 1 at the pole, where the other two elements are only noise.
    constexpr float PoleSine = 1 - 1e-7f;
    const float pitchSine = -column2.y;
    if (std::abs(pitchSine) >= PoleSine)
        return {Atan2(pitchSine > 0 ? column1.x : -column1.x, column0.x), std::copysign(HalfPi, pitchSine), 0};

    return {Atan2(column2.x, column2.z), Asin(pitchSine), Atan2(column0.y, column1.y)};
}

tVec3<float> EulerFromQuat(const quat& q)
{
    constexpr float DivisorOffset = 0.001f;

    const auto [x, y, z, w] = q;
    const float aboutY = Atan(2 * (z * x + w * y) / (w * w + z * z - x * x - y * y));
    const float aboutX = Asin(ClampToUnit(2 * (w * x - z * y)));
    const float aboutZ = Atan(2 * (w * z + x * y) / (w * w - z * z - x * x + y * y + DivisorOffset));
    return {aboutY, aboutX, aboutZ};
}

mat4x4 Mat4x4FromQuat(const quat& q)
{
    PROFILE_SCOPE("MathHelper", "Mat4x4FromQuat");
    return RotationMatrix(QuatNormalize(q));
}

quat QuatFromMat4x4(const mat4x4& matrix)
{
    const auto& m = matrix.m;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    if (trace <= 0)
        return QuatFromLargestDiagonal(matrix);

    const float root = std::sqrt(trace + 1);
    const tVec3<float> axis = tVec3<float>(m[2][1] - m[1][2], m[0][2] - m[2][0], m[1][0] - m[0][1]) / (2 * root);
    return {axis.x, axis.y, axis.z, root * 0.5f};
}

mat4x4 Mat4x4FromAngles(const tVec3<float>& angles)
{
    const auto [sx, sy, sz] = Sines(angles);
    const auto [cx, cy, cz] = Cosines(angles);
    const tVec3<float> xAxis(cz * cx - sz * sx * sy, sz * cy, -sz * cx * sy - cz * sx);
    const tVec3<float> yAxis(-cz * sx * sy - sz * cx, cz * cy, sz * sx - cz * cx * sy);
    const tVec3<float> zAxis(cy * sx, sy, cy * cx);
    return mat4x4::FromAxes(xAxis, yAxis, zAxis);
}

mat4x4 QuatObjectMatrix(const tVec3<float>& position, const quat& q, const tVec3<float>& scale)
{
    PROFILE_SCOPE("MathHelper", "QuatObjectMatrix");
    // Every node builds its local matrix with this, so it makes no rotation matrix on the way.
    const cRotationAxes axes = RotationAxes(q);
    return mat4x4::FromAxes(axes.x * scale.x, axes.y * scale.y, axes.z * scale.z, position);
}

tVec3<float> QuatObjectAxisX(const quat& q, float scaleX)
{
    return RotationAxes(q).x * scaleX;
}

mat4x4 AnglesObjectMatrix(const tVec3<float>& position, const tVec3<float>& angles, const tVec3<float>& scale)
{
    return ObjectMatrix(position, Mat4x4FromAngles(angles), scale);
}

quat RotateToAxis(const tVec3<float>& direction, float roll, const tVec3<float>& axis)
{
    cAxisTurn fresh;
    return RotateToAxis(direction, roll, axis, fresh);
}

quat RotateToAxis(const tVec3<float>& direction, float roll, const tVec3<float>& axis, cAxisTurn& kept)
{
    PROFILE_SCOPE("MathHelper2", "RotateToAxis");
    constexpr quat HalfTurnAboutZ{0, 0, 1, 0};

    // Opposite vectors have no usable cross product, so a wide angle starts from the axis turned round.
    const tVec3<float> target = direction.Normalized();
    const bool isNarrow = Dot(target, axis) > 0;
    const tVec3<float> start = isNarrow ? axis : -axis;
    quat turn = isNarrow ? QuatIdentity : HalfTurnAboutZ;

    const float cosine = ClampToUnit(Dot(target, start));
    if (!kept.m_Known || std::bit_cast<uint32_t>(kept.m_Cosine) != std::bit_cast<uint32_t>(cosine))
        kept = RememberedAxisTurn(cosine);
    if (kept.m_Angle > SmallestAxisTurn)
    {
        // QuatFromAxAng with the half angle's sine and cosine at hand.
        const tVec3<float> v = Cross(target, start).Normalized() * kept.m_HalfSine;
        turn = QuatMultiply(turn, {v.x, v.y, v.z, kept.m_HalfCosine});
    }
    return QuatMultiply(turn, QuatFromAxAngMostlyZero(target, roll));
}
