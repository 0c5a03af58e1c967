#pragma once

#include "COMMON/Math/Mat4x4.h"
#include "COMMON/Math/Quat.h"

using Point3 = tVec3<float>;

/// Scale factors along three axes, and the orientation of those axes.
struct cScaleValue
{
    Point3 m_Factors = Vec3One;
    quat m_Axes{};

    bool operator==(const cScaleValue&) const = default;
};

/// Where a thing stands in its parent's space: scaled first, then turned, then moved.
struct cPlacement
{
    Point3 m_Position{};
    quat m_Rotation{};
    cScaleValue m_Scale{};
};

/// Taking the host's transforms apart and putting them together.
namespace Affine
{
/// Gives the identity for a transform that flattens space and so has no inverse.
mat4x4 Inverse(const mat4x4& matrix);

Point3 GetAxisLengths(const mat4x4& matrix);

/// The turn that is left when scale and mirroring are taken out.
quat GetRotation(const mat4x4& matrix);

mat4x4 Compose(const cPlacement& placement);

/// Shear is lost; a mirroring shows as a negative x factor.
cPlacement Decompose(const mat4x4& matrix);
} // namespace Affine
