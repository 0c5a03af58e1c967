#pragma once

#include "COMMON/Math/Line3.h"
#include "COMMON/Math/Mat4x4.h"
#include "COMMON/Scene/Nodes/3dRoot.h"

#include <cstdint>
#include <cstring>

class cByteReader;
class cByteWriter;

/// A ray with what the look at a volume's bounding sphere needs of it worked out once: a walk over the pods of an
/// entity asks every pod about the same ray.
class cRayProbe
{
public:
    explicit cRayProbe(const line3& ray);

    const line3& GetLine() const { return m_Line; }

private:
    friend class cHitEllipsoid;

    line3 m_Line;
    tVec3<double> m_Origin;
    tVec3<double> m_UnitDirection; ///< Zero for a zero direction.
    double m_DirectionLength;
    double m_OriginMagnitude; ///< The sum of the origin's absolute coordinates.
};

/// The hit volume of a hull-mounted pod: an ellipsoid with the given semi-axes along the local axes of a node. The
/// owner calls Set with the node's current matrix before each query, and the volume keeps the place of the last Set:
/// that is what it saves and what the debug view draws. The matrices are worked out from that place only when
/// something reads them, so a ray that passes well clear of the pod's bounding sphere is answered without them.
class alignas(64) cHitEllipsoid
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

    /// The volume as the queries see it.
    struct cVolume
    {
        mat4x4 m_ToWorld;       ///< From sphere space, where the ellipsoid is the sphere of m_Radius.
        mat4x4 m_FromWorld;     ///< To sphere space.
        mat4x4 m_NormalToWorld; ///< Its upper 3 x 3 part carries sphere-space normals to world directions.
        float m_Radius = 0;     ///< The largest semi-axis.
        float m_RadiusSq = 0;
    };

    /// Moves the volume onto the node. The same size and matrix as the Set before keep what was worked out: a pod's
    /// node stands still for all the rays of a step, and often for many steps, so that is tested in place.
    void Set(const tVec3<float>& size, const mat4x4& nodeMatrix)
    {
        if (!IsSetFrom(size, nodeMatrix))
            MoveTo(size, nodeMatrix);
    }

    /// Set with the node's world matrix, worked out first when it is stale. A valid matrix with the stamp of the one
    /// that the volume was last set from is that very matrix: it is not read, nor compared.
    void Set(const tVec3<float>& size, const c3dRoot& node)
    {
        // The stamps of the node's matrices are never 0, which stands for a volume set otherwise or not at all.
        if (node.IsWorldMatrixValid() && node.GetWorldMatrixStamp() == m_SetFromStamp &&
            std::memcmp(&m_SetFromSize, &size, sizeof size) == 0)
        {
#ifndef NDEBUG
            CheckSetFrom(node.GetWorldMatrix());
#endif
            return;
        }
        SetFromNode(size, node);
    }

    /// Negative inside: the world distance from the point to where the line from the centre meets the surface.
    float GetDistance(const tVec3<float>& point) const;

    /// Strictly inside.
    bool IsPointInside(const tVec3<float>& point) const;

    /// Either output may be null. The direction need not have unit length; the ray has no far end. A ray that passes
    /// well clear of the volume's bounding sphere is turned away before the matrices are worked out.
    int IntersectRay(tVec3<float>* point, tVec3<float>* normal, const line3& ray) const;
    int IntersectRay(tVec3<float>* point, tVec3<float>* normal, const cRayProbe& ray) const
    {
        // Most rays through a battle pass a pod well clear of it; working the volume out would cost more than the test.
        if (m_VolumeStale && IsRayClearOfBound(ray))
            return RAY_MISS;
        return IntersectRayDirectly(point, normal, ray.GetLine());
    }

    /// The same answer, without the look at the bounding sphere first: for a volume that most rays which reach it
    /// meet, where that look would only add to the cost.
    int IntersectRayDirectly(tVec3<float>* point, tVec3<float>* normal, const line3& ray) const;

    /// Whether IntersectRay, asked for the point, would answer RAY_STARTS_INSIDE. A ray that passes well clear of the
    /// volume's bounding sphere, or meets it only well ahead of its origin, is answered before the matrices are worked
    /// out.
    bool DoesRayStartInside(const cRayProbe& ray) const
    {
        if (m_VolumeStale && (IsRayClearOfBound(ray) || IsRayMetOnlyAhead(ray)))
            return false;
        return DoesRayStartInsideWorkedOut(ray.GetLine());
    }

    /// Worked out from the last Set first, when that has not been done yet.
    const cVolume& GetVolume() const;

    /// Whether the matrices of the last Set have been worked out yet.
    bool IsVolumeWorkedOut() const { return !m_VolumeStale; }

    void Save(cByteWriter& writer) const;
    void Load(cByteReader& reader);

private:
    /// DoesRayStartInside from the worked out volume.
    bool DoesRayStartInsideWorkedOut(const line3& ray) const;

    bool IsSetFrom(const tVec3<float>& size, const mat4x4& nodeMatrix) const
    {
        // Bit for bit, so that only the very same input keeps what was worked out.
        return m_IsSetFromKnown && std::memcmp(&m_SetFromMatrix, &nodeMatrix, sizeof nodeMatrix) == 0 &&
               std::memcmp(&m_SetFromSize, &size, sizeof size) == 0;
    }
    /// The rest of the Set on a node, out of line.
    void SetFromNode(const tVec3<float>& size, const c3dRoot& node);
    /// Stops the program unless the matrix is the one that the volume was last set from.
    void CheckSetFrom(const mat4x4& nodeMatrix) const;
    void MoveTo(const tVec3<float>& size, const mat4x4& nodeMatrix);

    /// True only when the ray's line passes the ellipsoid of the last Set so far off that IntersectRay, in its own
    /// floats, would answer RAY_MISS. False whenever that cannot be shown.
    bool IsRayClearOfBound(const cRayProbe& ray) const;
    bool IsLineClearOfBound(const cRayProbe& ray) const; ///< The same, without the checked build's cross-check.

    /// True only when IntersectRay, in its own floats, would find the ray's origin outside the ellipsoid of the last
    /// Set and its centre ahead, so that a nearer crossing that it found would lie at or ahead of the origin.
    bool IsRayMetOnlyAhead(const cRayProbe& ray) const;
    bool IsLineMetOnlyAhead(const cRayProbe& ray) const; ///< The same, without the checked build's cross-check.

    /// What the bounding-sphere looks need of the last Set besides the ray and the centre, which is the translation of
    /// the matrix that the volume was set from; the reasoning stands beside MakeBound.
    struct cBound
    {
        double m_CentreMagnitude = 0;     ///< The sum of the centre's absolute coordinates.
        double m_SphereUnitsLeast = 0;    ///< Sphere units per world unit, at least.
        double m_SphereUnitsMost = 0;     ///< And at most.
        double m_OriginErrorFactor = 0;   ///< On the magnitudes of the ray's origin and the centre.
        double m_DirectionErrorTwice = 0; ///< Twice the bound on the error of the unit direction.
        double m_RadiusSq = 0;
    };
    /// Fills in what it can and tells whether the bound is usable: false when the node's axes are too far from
    /// orthogonal or out of range.
    static bool MakeBound(const tVec3<float>& size, const mat4x4& nodeMatrix, cBound& bound);
    /// The bound of the last Set, made first when it is stale; null when no bound can be drawn.
    const cBound* GetBound() const;
    /// Whether the length of the ray's direction lies where the bound holds: far from where the ray test's floats
    /// could overflow or lose their relative precision.
    static bool IsDirectionInRange(const cBound& bound, double directionLength);
    tVec3<double> GetBoundCentre() const { return tVec3<double>(m_SetFromMatrix.Translation()); }

    // What every query reads comes first, in two cache lines: the flags, the size and the bound in the first, the
    // matrix that the volume was last set from in the second, whose translation the bound takes for its centre; the
    // matrices, which a ray that passes clear of the bound never reads, come after them. A battle asks a pod once or
    // twice a step, long after it was last in the cache.
    bool m_IsSetFromKnown = false;
    // Whether the bound and the volume below, caches of what the last Set gives, are to be filled when next read.
    mutable bool m_VolumeStale = false;
    mutable bool m_BoundStale = false;
    mutable bool m_BoundUsable = false;
    // What the volume was last set from; not saved, since a loaded volume is worked out again at its first Set.
    tVec3<float> m_SetFromSize;
    mutable cBound m_Bound;
    mat4x4 m_SetFromMatrix;
    /// The stamp of the node's world matrix that the volume was last set from; 0 when it was set otherwise.
    uint64_t m_SetFromStamp = 0;
    mutable cVolume m_Volume;
};
