#include "game/Pods/HitEllipsoid.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
using tVec3d = tVec3<double>;

/// The relative rounding error of one float operation.
constexpr double FLOAT_ROUNDOFF = 0x1p-24;

/// Generous multiples of FLOAT_ROUNDOFF for the errors that the ray test makes in its floats (see MakeBound).
constexpr double ORIGIN_ERROR_UNITS = 128;
constexpr double DIRECTION_ERROR_UNITS = 128;
constexpr double DISCRIMINANT_ERROR_UNITS = 64;

/// The largest cosine between two node axes for which a bound is drawn; node matrices made of turns and scales along
/// their own axes stay far below it.
constexpr double AXIS_COSINE_TOLERANCE = 0x1p-10;

/// Outside these magnitudes the ray test's floats could overflow or lose their relative precision, and no bound is
/// drawn.
constexpr double SMALLEST_SAFE = 1e-12;
constexpr double LARGEST_SAFE = 1e12;

/// sqrt(1 - 2c) and sqrt(1 + 2c) for the cosine c of AXIS_COSINE_TOLERANCE, rounded away from 1.
constexpr double SHRINK = 1 - AXIS_COSINE_TOLERANCE - AXIS_COSINE_TOLERANCE * AXIS_COSINE_TOLERANCE;
constexpr double STRETCH = 1 + AXIS_COSINE_TOLERANCE;

void ScaleAxisRows(mat4x4& matrix, const tVec3<float>& factors)
{
    for (int column = 0; column < 3; ++column)
    {
        matrix.m[0][column] *= factors.x;
        matrix.m[1][column] *= factors.y;
        matrix.m[2][column] *= factors.z;
    }
}

inline tVec3<float> UnitOrZero(const tVec3<float>& v)
{
    const float length = v.Length();
    return length == 0 ? tVec3<float>() : v * (1.0f / length);
}

float LargestSemiAxis(const tVec3<float>& size)
{
    // On equal semi-axes the later one counts as the largest.
    const float largerOfYZ = size.y > size.z ? size.y : size.z;
    return size.x > largerOfYZ ? size.x : largerOfYZ;
}

cHitEllipsoid::cVolume BuildVolume(const tVec3<float>& size, const mat4x4& nodeMatrix)
{
    cHitEllipsoid::cVolume volume;
    volume.m_Radius = LargestSemiAxis(size);
    const float k = 1.0f / volume.m_Radius;
    const tVec3<float> s(k * size.x, k * size.y, k * size.z);
    volume.m_RadiusSq = volume.m_Radius * volume.m_Radius;

    volume.m_ToWorld = nodeMatrix;
    ScaleAxisRows(volume.m_ToWorld, s);
    volume.m_FromWorld = volume.m_ToWorld;
    volume.m_FromWorld.InvertOrthogonal();
    volume.m_NormalToWorld = nodeMatrix;
    ScaleAxisRows(volume.m_NormalToWorld, {1.0f / s.x, 1.0f / s.y, 1.0f / s.z});
    return volume;
}

using tFloat4 = float __attribute__((vector_size(16)));

tFloat4 RowLanes(const mat4x4& matrix, int row)
{
    tFloat4 lanes;
    std::memcpy(&lanes, matrix.m[row], sizeof lanes);
    return lanes;
}

// The ray test's transforms, a row to a register: each of the first three lanes is worked out with the very operations
// of mat4x4::TransformDirection and TransformPoint, in their order, so that the coordinates have the same bits; the
// fourth lane is not used.
tVec3<float> TransformDirection(const mat4x4& matrix, const tVec3<float>& v)
{
    const tFloat4 lanes = RowLanes(matrix, 0) * v.x + RowLanes(matrix, 1) * v.y + RowLanes(matrix, 2) * v.z;
    return {lanes[0], lanes[1], lanes[2]};
}

tVec3<float> TransformPoint(const mat4x4& matrix, const tVec3<float>& p)
{
    const tFloat4 lanes =
        RowLanes(matrix, 0) * p.x + RowLanes(matrix, 1) * p.y + RowLanes(matrix, 2) * p.z + RowLanes(matrix, 3);
    return {lanes[0], lanes[1], lanes[2]};
}

int IntersectVolume(const cHitEllipsoid::cVolume& volume, tVec3<float>* point, tVec3<float>* normal, const line3& ray)
{
    const tVec3<float> origin = TransformPoint(volume.m_FromWorld, ray.point);
    const tVec3<float> direction = UnitOrZero(TransformDirection(volume.m_FromWorld, ray.direction));

    const float along = Dot(origin, direction);
    const float b = -along;
    const float disc = b * b - Dot(origin, origin) + volume.m_RadiusSq;
    if (disc < 0)
        return cHitEllipsoid::RAY_MISS;

    if (!point && !normal)
        return along * along - disc < 0 ? cHitEllipsoid::RAY_STARTS_INSIDE : cHitEllipsoid::RAY_HIT;

    // The nearer crossing; behind the origin it counts as starting inside, with the origin as the point.
    const float t = b - std::sqrt(disc);
    const tVec3<float> sphereNormal = t < 0 ? origin : origin + direction * t;
    if (point)
        *point = t < 0 ? ray.point : TransformPoint(volume.m_ToWorld, sphereNormal);
    if (normal)
        *normal = UnitOrZero(TransformDirection(volume.m_NormalToWorld, sphereNormal));
    return t < 0 ? cHitEllipsoid::RAY_STARTS_INSIDE : cHitEllipsoid::RAY_HIT;
}

double SumOfMagnitudes(const tVec3d& v)
{
    return std::abs(v.x) + std::abs(v.y) + std::abs(v.z);
}

tVec3d UnitOrZero(const tVec3d& v, double length)
{
    return length == 0 ? tVec3d() : v * (1 / length);
}

#ifndef NDEBUG
[[noreturn]] void ReportWrongBound(const line3& ray)
{
    std::fprintf(stderr,
                 "hit ellipsoid: the bounding sphere turned away the ray from (%.9g, %.9g, %.9g) along (%.9g, %.9g, "
                 "%.9g), which the ellipsoid meets\n",
                 ray.point.x, ray.point.y, ray.point.z, ray.direction.x, ray.direction.y, ray.direction.z);
    std::abort();
}
#endif
} // namespace

cRayProbe::cRayProbe(const line3& ray)
    : m_Line(ray),
      m_Origin(ray.point),
      m_DirectionLength(tVec3d(ray.direction).Length()),
      m_OriginMagnitude(SumOfMagnitudes(m_Origin))
{
    m_UnitDirection = UnitOrZero(tVec3d(ray.direction), m_DirectionLength);
}

void cHitEllipsoid::MoveTo(const tVec3<float>& size, const mat4x4& nodeMatrix)
{
    m_IsSetFromKnown = true;
    m_SetFromStamp = 0;
    m_SetFromSize = size;
    m_SetFromMatrix = nodeMatrix;
    m_VolumeStale = true;
    m_BoundStale = true;
}

void cHitEllipsoid::SetFromNode(const tVec3<float>& size, const c3dRoot& node)
{
    const mat4x4& nodeMatrix = node.GetWorldMatrix();
    Set(size, nodeMatrix);
    m_SetFromStamp = node.GetWorldMatrixStamp();
}

void cHitEllipsoid::CheckSetFrom(const mat4x4& nodeMatrix) const
{
    if (std::memcmp(&m_SetFromMatrix, &nodeMatrix, sizeof nodeMatrix) != 0)
    {
        std::fprintf(stderr, "A pod volume's node matrix differs from the one with its stamp\n");
        std::abort();
    }
}

const cHitEllipsoid::cVolume& cHitEllipsoid::GetVolume() const
{
    if (m_VolumeStale)
    {
        m_Volume = BuildVolume(m_SetFromSize, m_SetFromMatrix);
        m_VolumeStale = false;
    }
    return m_Volume;
}

float cHitEllipsoid::GetDistance(const tVec3<float>& point) const
{
    const cVolume& volume = GetVolume();
    const tVec3<float> local = volume.m_FromWorld.TransformPoint(point);
    const float length = local.Length();
    const tVec3<float> onSurface = (local * volume.m_Radius) * (1.0f / length);
    const float distance = volume.m_ToWorld.TransformDirection(local - onSurface).Length();
    return length < volume.m_Radius ? -distance : distance;
}

bool cHitEllipsoid::IsPointInside(const tVec3<float>& point) const
{
    const cVolume& volume = GetVolume();
    return volume.m_FromWorld.TransformPoint(point).LengthSq() < volume.m_RadiusSq;
}

int cHitEllipsoid::IntersectRay(tVec3<float>* point, tVec3<float>* normal, const line3& ray) const
{
    return IntersectRay(point, normal, cRayProbe(ray));
}

bool cHitEllipsoid::DoesRayStartInsideWorkedOut(const line3& ray) const
{
    tVec3<float> point;
    return IntersectVolume(GetVolume(), &point, nullptr, ray) == RAY_STARTS_INSIDE;
}

int cHitEllipsoid::IntersectRayDirectly(tVec3<float>* point, tVec3<float>* normal, const line3& ray) const
{
    return IntersectVolume(GetVolume(), point, normal, ray);
}

// The ray test misses when, in sphere space, the ray's line passes the origin farther than the radius: when its
// discriminant, the radius squared less the line's distance squared, comes out below 0 in floats. Here, in doubles,
// that distance is bounded from below and the floats' errors from above.
//
// Let a_i be the node's axis rows scaled by size / radius and A and a the longest and shortest of their lengths. The
// axes are orthogonal to within a cosine c, so sphere space stretches every world vector by a factor between
// sqrt(1 - 2c) / A and sqrt(1 + 2c) / a, and the line lies at least its world distance from the node's origin times
// sqrt(1 - 2c) / A from the sphere's centre. The floats make the sphere-space origin o off by at most
// ORIGIN_ERROR_UNITS x roundoff x (|P|1 + |t|1) / a (P the ray's origin, t the node's translation: each sphere
// coordinate is a sum of products of those with the inverse's elements, each within a few roundings), and the unit
// direction off by at most DIRECTION_ERROR_UNITS x roundoff x A / a, which moves the line by twice |o| times that at
// most. The discriminant's own arithmetic errs by at most DISCRIMINANT_ERROR_UNITS x roundoff x (|o|^2 + radius^2).
// Each multiple is at least twice what the sums of the roundings need, which also leaves room for the doubles' own
// error.
//
// What depends on the ray alone (its origin in doubles, its length and unit direction) the probe works out once for
// all the volumes that a walk asks.
bool cHitEllipsoid::MakeBound(const tVec3<float>& size, const mat4x4& nodeMatrix, cBound& bound)
{
    const double radius = LargestSemiAxis(size);
    if (!(radius > SMALLEST_SAFE && radius < LARGEST_SAFE))
        return false;

    const tVec3d x(nodeMatrix.Row(0));
    const tVec3d y(nodeMatrix.Row(1));
    const tVec3d z(nodeMatrix.Row(2));
    const double xSq = x.LengthSq();
    const double ySq = y.LengthSq();
    const double zSq = z.LengthSq();
    const double xy = Dot(x, y);
    const double xz = Dot(x, z);
    const double yz = Dot(y, z);
    constexpr double TOLERANCE_SQ = AXIS_COSINE_TOLERANCE * AXIS_COSINE_TOLERANCE;
    if (!(xy * xy <= TOLERANCE_SQ * xSq * ySq && xz * xz <= TOLERANCE_SQ * xSq * zSq &&
          yz * yz <= TOLERANCE_SQ * ySq * zSq))
        return false;
    const double xShare = size.x / radius;
    const double yShare = size.y / radius;
    const double zShare = size.z / radius;
    const double scaledXSq = xSq * (xShare * xShare);
    const double scaledYSq = ySq * (yShare * yShare);
    const double scaledZSq = zSq * (zShare * zShare);
    const double longest = std::sqrt(std::max(scaledXSq, std::max(scaledYSq, scaledZSq)));
    const double shortest = std::sqrt(std::min(scaledXSq, std::min(scaledYSq, scaledZSq)));
    if (!(shortest > SMALLEST_SAFE && longest < LARGEST_SAFE))
        return false;

    bound.m_CentreMagnitude = SumOfMagnitudes(tVec3d(nodeMatrix.Translation()));
    bound.m_SphereUnitsLeast = SHRINK / longest;
    bound.m_SphereUnitsMost = STRETCH / shortest;
    bound.m_OriginErrorFactor = ORIGIN_ERROR_UNITS * FLOAT_ROUNDOFF / shortest;
    bound.m_DirectionErrorTwice = 2 * DIRECTION_ERROR_UNITS * FLOAT_ROUNDOFF * longest / shortest;
    bound.m_RadiusSq = radius * radius;
    return std::isfinite(bound.m_CentreMagnitude);
}

const cHitEllipsoid::cBound* cHitEllipsoid::GetBound() const
{
    if (m_BoundStale)
    {
        m_BoundUsable = MakeBound(m_SetFromSize, m_SetFromMatrix, m_Bound);
        m_BoundStale = false;
    }
    return m_BoundUsable ? &m_Bound : nullptr;
}

// The least units are SHRINK over the longest scaled axis and the most STRETCH over the shortest, so that these are
// the lengths from SMALLEST_SAFE times the longest axis to LARGEST_SAFE times the shortest, within a rounding.
bool cHitEllipsoid::IsDirectionInRange(const cBound& bound, double directionLength)
{
    return directionLength * bound.m_SphereUnitsLeast > SMALLEST_SAFE * SHRINK &&
           directionLength * bound.m_SphereUnitsMost < LARGEST_SAFE * STRETCH;
}

bool cHitEllipsoid::IsRayClearOfBound(const cRayProbe& ray) const
{
    const bool clear = IsLineClearOfBound(ray);
#ifndef NDEBUG
    // The checked build works the volume out as well and stops where it meets a ray that the bound turned away.
    tVec3<float> checkPoint, checkNormal;
    if (clear && IntersectVolume(BuildVolume(m_SetFromSize, m_SetFromMatrix), &checkPoint, &checkNormal,
                                 ray.GetLine()) != RAY_MISS)
        ReportWrongBound(ray.GetLine());
#endif
    return clear;
}

bool cHitEllipsoid::IsLineClearOfBound(const cRayProbe& ray) const
{
    const cBound* found = GetBound();
    if (!found)
        return false;
    const cBound& bound = *found;
    if (!IsDirectionInRange(bound, ray.m_DirectionLength))
        return false;

    const tVec3d offset = ray.m_Origin - GetBoundCentre();
    const double offsetSq = offset.LengthSq();
    const double along = Dot(offset, ray.m_UnitDirection);
    const double worldDistance = std::sqrt(std::max(0.0, offsetSq - along * along));
    const double originError = (ray.m_OriginMagnitude + bound.m_CentreMagnitude) * bound.m_OriginErrorFactor;
    const double originBound = std::sqrt(offsetSq) * bound.m_SphereUnitsMost + originError;
    if (!(originBound < LARGEST_SAFE))
        return false;
    const double sphereDistance =
        worldDistance * bound.m_SphereUnitsLeast - originError - originBound * bound.m_DirectionErrorTwice;
    const double discriminantError =
        DISCRIMINANT_ERROR_UNITS * FLOAT_ROUNDOFF * (originBound * originBound + bound.m_RadiusSq);
    return sphereDistance > 0 && sphereDistance * sphereDistance > bound.m_RadiusSq + discriminantError;
}

// The nearer crossing t = b - sqrt(disc), with b = -(o . u), lies at or ahead of the origin when b >= 0 and the
// origin lies outside the sphere by more than the discriminant's error, |o|^2 - radius^2 > e: the floats then give
// disc < b^2, so the rounded square root is at most b. With w the ray's origin less the centre in world space, the map
// F to sphere space has |x F|^2 = x F F^T x between least^2 |x|^2 and most^2 |x|^2 (the units of MakeBound). So
// |o| >= least |w| less the origin's error, and, writing F F^T = m I + D with m the mean of least^2 and most^2 and D
// at most half their difference, w F F^T v <= m (w . v) + |D| |w| for the unit world direction v: when that is
// negative, o . u is at most it divided by most. The float b errs from the exact one by at most the origin's error
// plus |o| times the direction's, and the dot product's own rounding: with the origin outside, so that the origin's
// error is less than half of |o|'s bound, the doubled direction error covers all but the first, as long as the
// direction's error stays small, which ellipsoids that are not extremely long and thin keep it.
bool cHitEllipsoid::IsRayMetOnlyAhead(const cRayProbe& ray) const
{
    const bool ahead = IsLineMetOnlyAhead(ray);
#ifndef NDEBUG
    tVec3<float> checkPoint;
    if (ahead && IntersectVolume(BuildVolume(m_SetFromSize, m_SetFromMatrix), &checkPoint, nullptr, ray.GetLine()) ==
                     RAY_STARTS_INSIDE)
        ReportWrongBound(ray.GetLine());
#endif
    return ahead;
}

bool cHitEllipsoid::IsLineMetOnlyAhead(const cRayProbe& ray) const
{
    constexpr double LARGEST_DIRECTION_ERROR_TWICE = 1.0 / 16;
    const cBound* found = GetBound();
    if (!found)
        return false;
    const cBound& bound = *found;
    if (!(IsDirectionInRange(bound, ray.m_DirectionLength) &&
          bound.m_DirectionErrorTwice < LARGEST_DIRECTION_ERROR_TWICE))
        return false;

    const tVec3d offset = ray.m_Origin - GetBoundCentre();
    const double distance = offset.Length();
    const double originError = (ray.m_OriginMagnitude + bound.m_CentreMagnitude) * bound.m_OriginErrorFactor;
    const double originBound = distance * bound.m_SphereUnitsMost + originError;
    if (!(originBound < LARGEST_SAFE))
        return false;
    const double discriminantError =
        DISCRIMINANT_ERROR_UNITS * FLOAT_ROUNDOFF * (originBound * originBound + bound.m_RadiusSq);
    const double inside = distance * bound.m_SphereUnitsLeast - originError;
    if (!(inside > 0 && inside * inside > bound.m_RadiusSq + discriminantError))
        return false;

    const double leastSq = bound.m_SphereUnitsLeast * bound.m_SphereUnitsLeast;
    const double mostSq = bound.m_SphereUnitsMost * bound.m_SphereUnitsMost;
    const double along = (leastSq + mostSq) / 2 * Dot(offset, ray.m_UnitDirection) + (mostSq - leastSq) / 2 * distance;
    return along < 0 && along / bound.m_SphereUnitsMost + originError + originBound * bound.m_DirectionErrorTwice < 0;
}

void cHitEllipsoid::Save(cByteWriter& writer) const
{
    const cVolume& volume = GetVolume();
    for (const mat4x4* matrix : {&volume.m_ToWorld, &volume.m_FromWorld, &volume.m_NormalToWorld})
        for (const auto& row : matrix->m)
            for (float value : row)
                writer.Write(value);
    writer.Write(volume.m_Radius);
    writer.Write(volume.m_RadiusSq);
}

void cHitEllipsoid::Load(cByteReader& reader)
{
    m_IsSetFromKnown = false;
    m_SetFromStamp = 0;
    m_VolumeStale = false;
    for (mat4x4* matrix : {&m_Volume.m_ToWorld, &m_Volume.m_FromWorld, &m_Volume.m_NormalToWorld})
        for (auto& row : matrix->m)
            for (float& value : row)
                reader.Read(value);
    reader.Read(m_Volume.m_Radius);
    reader.Read(m_Volume.m_RadiusSq);
}
