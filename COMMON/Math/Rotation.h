#pragma once

#include "COMMON/Math/Mat4x4.h"
#include "COMMON/Math/Quat.h"

// Conversions between the four forms of a rotation: quaternion, axis and angle, three angles, and matrix.
//
// Angles are radians. Rx, Ry and Rz below are the matrices that turn counter-clockwise about an axis: Rz(a quarter
// turn) carries x onto y. A quaternion turns the other way: the matrix of `QuatFromAxAng(Vec3UnitZ, t)` is Rz(-t).

/// The axis is used as it is; only a unit axis gives a unit quaternion.
quat QuatFromAxAng(const tVec3<float>& axis, float angle);
quat QuatFromAxAng(const tVec4& axisAngle);

/// The axis in x, y and z and the angle, 0 to 2 pi, in w. The identity has the axis (0, 0, 0).
tVec4 AxAngFromQuat(const quat& q);

/// The quaternion of Rx(x) Ry(y) Rz(z).
quat QuatFromAngles(const tVec3<float>& angles);

/// The quaternion of Ry(-x) Rx(-y) Rz(-z): yaw in x, pitch in y, roll in z.
quat QuatFromYawPitchRoll(const tVec3<float>& angles);

/// Yaw, pitch and roll as `QuatFromYawPitchRoll` takes them. At a pitch of a quarter turn the roll is 0.
tVec3<float> AnglesFromMat4x4(const mat4x4& matrix);

/// Approximate turns about y, x and z, in that order. The first and the last stay within a quarter turn.
tVec3<float> EulerFromQuat(const quat& q);

/// Normalises `q` first.
mat4x4 Mat4x4FromQuat(const quat& q);

/// Reads the axis rows only. The result has unit length only if they have.
quat QuatFromMat4x4(const mat4x4& matrix);

/// Rz(z) Rx(-y) Ry(x): note that x turns about the y axis and y about the x axis.
mat4x4 Mat4x4FromAngles(const tVec3<float>& angles);

/// Scales, turns, then moves to `position`. `q` is not normalised.
mat4x4 QuatObjectMatrix(const tVec3<float>& position, const quat& q, const tVec3<float>& scale);

/// Row 0 of `QuatObjectMatrix`, bit for bit, without the rest: where the object's x axis points, scaled by `scaleX`.
tVec3<float> QuatObjectAxisX(const quat& q, float scaleX);

/// The same with the rotation of `Mat4x4FromAngles`.
mat4x4 AnglesObjectMatrix(const tVec3<float>& position, const tVec3<float>& angles, const tVec3<float>& scale);

/// Carries `axis`, a unit vector perpendicular to z, onto `direction`, then turns by `roll` about that direction.
quat RotateToAxis(const tVec3<float>& direction, float roll, const tVec3<float>& axis);

/// What `RotateToAxis` works out from the cosine between the direction and the axis alone: the angle between them and
/// the sine and cosine of its half, kept with the cosine that they were made from.
struct cAxisTurn
{
    bool m_Known = false;
    float m_Cosine = 1;
    float m_Angle = 0;
    float m_HalfSine = 0;
    float m_HalfCosine = 1;
};

/// The same rotation, bit for bit. A caller whose directions often keep their cosine with the axis from one call to
/// the next, as a ship that holds a target in view, hands in its own `kept`, and the series run only when it changes.
quat RotateToAxis(const tVec3<float>& direction, float roll, const tVec3<float>& axis, cAxisTurn& kept);
