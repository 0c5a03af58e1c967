#pragma once

#include "COMMON/Math/Line3.h"
#include "COMMON/Math/Mat4x4.h"

class cByteReader;
class cByteWriter;

/// The hit volume of a hull-mounted pod: an ellipsoid with the given semi-axes along the local axes of a node. Each
/// query is answered from the fields as last set, so the owner calls Set with the node's current matrix first; a Set
/// with the same size and matrix as the one before leaves the fields as they are, so that a pod still between two
/// moves is not worked out again for every ray.
class cHitEllipsoid
{
public:
    /// What IntersectRay answers.
    enum eRayHit : int
    {
        RAY_MISS = 0,
        RAY_STARTS_INSIDE = 1, ///< The nearer crossing lies behind the ray's origin.
        RAY_HIT = 2
    };

    /// The saved form: three matrices and two floats.
    static constexpr int SAVED_BYTES = 200;

    void Set(const tVec3<float>& size, const mat4x4& nodeMatrix);

    /// Negative inside: the world distance from the point to where the line from the centre meets the surface.
    float GetDistance(const tVec3<float>& point) const;

    /// Strictly inside.
    bool IsPointInside(const tVec3<float>& point) const;

    /// Either output may be null. The direction need not have unit length; the ray has no far end.
    int IntersectRay(tVec3<float>* point, tVec3<float>* normal, const line3& ray) const;

    void Save(cByteWriter& writer) const;
    void Load(cByteReader& reader);

    mat4x4 m_ToWorld;       ///< From sphere space, where the ellipsoid is the sphere of m_Radius.
    mat4x4 m_FromWorld;     ///< To sphere space.
    mat4x4 m_NormalToWorld; ///< Its upper 3 x 3 part carries sphere-space normals to world directions.
    float m_Radius = 0;     ///< The largest semi-axis.
    float m_RadiusSq = 0;

private:
    bool IsSetFrom(const tVec3<float>& size, const mat4x4& nodeMatrix) const;

    // What the fields were last worked out from; not saved, since a loaded volume is worked out again at its first
    // Set.
    bool m_IsSetFromKnown = false;
    tVec3<float> m_SetFromSize;
    mat4x4 m_SetFromMatrix;
};
