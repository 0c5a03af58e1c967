#include "COMMON/Math/Rotation.h"

#include "COMMON/Math/FloatLanes.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/System/ProfileScope.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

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

/// Row ROW of `RotationAxes(q)` times its scale, in lanes 0 to 2, and 0 in lane 3. Each lane is 1 - 2 (a b + c d) on
/// the diagonal and 2 (a b + c d) or 2 (a b - c d) elsewhere, for the elements a, b, c and d of q that the table names
/// for it: the same operations on the same floats. a b - c d is taken as a b + (-1 c d), 1 - 2 t as 1 + (-2 t), and
/// 2 t as -0 + 2 t, which are the same bits.
template <int ROW> [[gnu::always_inline]] inline tFloat4 ScaledAxisLanes(const tFloat4& q, float scale)
{
    static constexpr int Factors[3][4][3] = {{{1, 0, 0}, {1, 1, 2}, {2, 3, 3}, {2, 2, 1}},
                                             {{0, 0, 1}, {1, 0, 2}, {3, 2, 3}, {2, 2, 0}},
                                             {{0, 1, 0}, {2, 2, 0}, {3, 3, 1}, {1, 0, 1}}};
    static constexpr tFloat4 ProductSigns[3] = {{1, -1, 1, 0}, {1, 1, -1, 0}, {-1, 1, 1, 0}};
    static constexpr tFloat4 Starts[3] = {{1, -0.0f, -0.0f, 0}, {-0.0f, 1, -0.0f, 0}, {-0.0f, -0.0f, 1, 0}};
    static constexpr tFloat4 Twice[3] = {{-2, 2, 2, 0}, {2, -2, 2, 0}, {2, 2, -2, 0}};
    constexpr auto& f = Factors[ROW];
    const tFloat4 ab = Shuffle<f[0][0], f[0][1], f[0][2], 3>(q) * Shuffle<f[1][0], f[1][1], f[1][2], 3>(q);
    const tFloat4 cd = Shuffle<f[2][0], f[2][1], f[2][2], 3>(q) * Shuffle<f[3][0], f[3][1], f[3][2], 3>(q);
    const tFloat4 sum = ab + cd * ProductSigns[ROW];
    return KeepFirstThreeLanes((Starts[ROW] + sum * Twice[ROW]) * tFloat4{scale, scale, scale, scale});
}

/// `QuatObjectMatrix` without the profiler.
[[gnu::always_inline]] inline mat4x4 ObjectMatrixOfAxes(const tVec3<float>& position, const quat& q,
                                                        const tVec3<float>& scale)
{
    const tFloat4 lanes = LoadLanes(q);
    mat4x4 matrix;
    StoreLanes(matrix.m[0], ScaledAxisLanes<0>(lanes, scale.x));
    StoreLanes(matrix.m[1], ScaledAxisLanes<1>(lanes, scale.y));
    StoreLanes(matrix.m[2], ScaledAxisLanes<2>(lanes, scale.z));
    matrix.SetTranslation(position);
    matrix.m[3][3] = 1;
    return matrix;
}

/// `QuatObjectMatrix` timed by the profiler, out of line.
[[gnu::noinline]] mat4x4 TimedObjectMatrix(const tVec3<float>& position, const quat& q, const tVec3<float>& scale)
{
    PROFILE_SCOPE("MathHelper", "QuatObjectMatrix");
    return ObjectMatrixOfAxes(position, q, scale);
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

/// A turn towards a direction by less than this is not made.
constexpr float SmallestAxisTurn = 0.001f;

/// The series of a turn by the arc cosine of `cosine`; none for a turn too small to be made.
cAxisTurn AxisTurnOf(float cosine)
{
    cAxisTurn turn{.m_Known = true, .m_Cosine = cosine, .m_Angle = Acos(cosine)};
    if (turn.m_Angle > SmallestAxisTurn)
    {
        const float half = turn.m_Angle * 0.5f;
        turn.m_HalfSine = Sin(half);
        turn.m_HalfCosine = Cos(half);
    }
    return turn;
}

/// The sine and cosine of a half angle, kept with the half angle that they were made from.
struct cHalfAngle
{
    bool m_Known = false;
    float m_Half = 0;
    float m_Sine = 0;
    float m_Cosine = 1;
};

cHalfAngle HalfAngleOf(float half)
{
    return {.m_Known = true, .m_Half = half, .m_Sine = Sin(half), .m_Cosine = Cos(half)};
}

#ifndef NDEBUG
bool HaveSameBits(std::span<const float> a, std::span<const float> b)
{
    const auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
    return std::ranges::equal(a, b, {}, bits, bits);
}

bool HaveSameBits(const cAxisTurn& a, const cAxisTurn& b)
{
    return HaveSameBits(std::array{a.m_Angle, a.m_HalfSine, a.m_HalfCosine},
                        std::array{b.m_Angle, b.m_HalfSine, b.m_HalfCosine});
}

bool HaveSameBits(const cHalfAngle& a, const cHalfAngle& b)
{
    return HaveSameBits(std::array{a.m_Sine, a.m_Cosine}, std::array{b.m_Sine, b.m_Cosine});
}
#endif

/// What `Make` gave for the floats met last, 256 of them found by the float's bits, each kept with the float that it
/// was made from in `From`. The rotations of a battle ask for the same few values again and again, one ship or weapon
/// after another: in a battle of 504 ships nearly half of the axis turns that a ship's own kept turn does not hold, and
/// a third of the half angles of turns about an axis, are among the last 256 met. What is made is a function of the
/// float alone, so whichever call made it, it is what `Make` would give now. Each thread has its own.
template <class T, float T::*From, T (*Make)(float)> const T& Remembered(float from)
{
    constexpr int IndexBits = 8;
    constexpr uint32_t HashFactor = 0x9E3779B1;
    thread_local std::array<T, 1 << IndexBits> memory;

    const uint32_t bits = std::bit_cast<uint32_t>(from);
    T& entry = memory[(bits * HashFactor) >> (32 - IndexBits)];
    if (!entry.m_Known || std::bit_cast<uint32_t>(entry.*From) != bits)
        entry = Make(from);
#ifndef NDEBUG
    // The checked build makes it afresh as well.
    else if (!HaveSameBits(Make(from), entry))
    {
        std::fprintf(stderr, "A remembered turn differs from the one that its series makes\n");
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
    const cHalfAngle& half = Remembered<cHalfAngle, &cHalfAngle::m_Half, HalfAngleOf>(angle * 0.5f);
    const tVec3<float> v = axis * half.m_Sine;
    return {v.x, v.y, v.z, half.m_Cosine};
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
    // Every node builds its local matrix with this, so it makes no rotation matrix on the way, and no frame of its own
    // unless the profiler wants it timed.
    return cProfiler::IsEnabled() ? TimedObjectMatrix(position, q, scale) : ObjectMatrixOfAxes(position, q, scale);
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
        kept = Remembered<cAxisTurn, &cAxisTurn::m_Cosine, AxisTurnOf>(cosine);
    if (kept.m_Angle > SmallestAxisTurn)
    {
        // QuatFromAxAng with the half angle's sine and cosine at hand.
        const tVec3<float> v = Cross(target, start).Normalized() * kept.m_HalfSine;
        turn = QuatMultiply(turn, {v.x, v.y, v.z, kept.m_HalfCosine});
    }
    return QuatMultiply(turn, QuatFromAxAngMostlyZero(target, roll));
}
