#include "game/Pods/HitEllipsoid.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"

#include <cstring>

namespace
{
void ScaleAxisRows(mat4x4& matrix, const tVec3<float>& factors)
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            matrix.m[row][column] *= factors[row];
}

tVec3<float> UnitOrZero(const tVec3<float>& v)
{
    const float length = v.Length();
    return length == 0 ? tVec3<float>() : v * (1.0f / length);
}
} // namespace

bool cHitEllipsoid::IsSetFrom(const tVec3<float>& size, const mat4x4& nodeMatrix) const
{
    // Bit for bit, so that only the very same input skips the work.
    return m_IsSetFromKnown && std::memcmp(&m_SetFromSize, &size, sizeof size) == 0 &&
           std::memcmp(&m_SetFromMatrix, &nodeMatrix, sizeof nodeMatrix) == 0;
}

void cHitEllipsoid::Set(const tVec3<float>& size, const mat4x4& nodeMatrix)
{
    if (IsSetFrom(size, nodeMatrix))
        return;
    m_IsSetFromKnown = true;
    m_SetFromSize = size;
    m_SetFromMatrix = nodeMatrix;

    // On equal semi-axes the later one counts as the largest.
    const float largerOfYZ = size.y > size.z ? size.y : size.z;
    m_Radius = size.x > largerOfYZ ? size.x : largerOfYZ;
    const float k = 1.0f / m_Radius;
    const tVec3<float> s(k * size.x, k * size.y, k * size.z);
    m_RadiusSq = m_Radius * m_Radius;

    m_ToWorld = nodeMatrix;
    ScaleAxisRows(m_ToWorld, s);
    m_FromWorld = m_ToWorld;
    m_FromWorld.InvertOrthogonal();
    m_NormalToWorld = nodeMatrix;
    ScaleAxisRows(m_NormalToWorld, {1.0f / s.x, 1.0f / s.y, 1.0f / s.z});
}

float cHitEllipsoid::GetDistance(const tVec3<float>& point) const
{
    const tVec3<float> local = m_FromWorld.TransformPoint(point);
    const float length = local.Length();
    const tVec3<float> onSurface = (local * m_Radius) * (1.0f / length);
    const float distance = m_ToWorld.TransformDirection(local - onSurface).Length();
    return length < m_Radius ? -distance : distance;
}

bool cHitEllipsoid::IsPointInside(const tVec3<float>& point) const
{
    return m_FromWorld.TransformPoint(point).LengthSq() < m_RadiusSq;
}

int cHitEllipsoid::IntersectRay(tVec3<float>* point, tVec3<float>* normal, const line3& ray) const
{
    const tVec3<float> origin = m_FromWorld.TransformPoint(ray.point);
    const tVec3<float> direction = UnitOrZero(m_FromWorld.TransformDirection(ray.direction));

    const float along = Dot(origin, direction);
    const float b = -along;
    const float disc = b * b - Dot(origin, origin) + m_RadiusSq;
    if (disc < 0)
        return RAY_MISS;

    if (!point && !normal)
        return along * along - disc < 0 ? RAY_STARTS_INSIDE : RAY_HIT;

    // The nearer crossing; behind the origin it counts as starting inside, with the origin as the point.
    const float t = b - std::sqrt(disc);
    const tVec3<float> sphereNormal = t < 0 ? origin : origin + direction * t;
    if (point)
        *point = t < 0 ? ray.point : m_ToWorld.TransformPoint(sphereNormal);
    if (normal)
        *normal = UnitOrZero(m_NormalToWorld.TransformDirection(sphereNormal));
    return t < 0 ? RAY_STARTS_INSIDE : RAY_HIT;
}

void cHitEllipsoid::Save(cByteWriter& writer) const
{
    for (const mat4x4* matrix : {&m_ToWorld, &m_FromWorld, &m_NormalToWorld})
        for (const auto& row : matrix->m)
            for (float value : row)
                writer.Write(value);
    writer.Write(m_Radius);
    writer.Write(m_RadiusSq);
}

void cHitEllipsoid::Load(cByteReader& reader)
{
    m_IsSetFromKnown = false;
    for (mat4x4* matrix : {&m_ToWorld, &m_FromWorld, &m_NormalToWorld})
        for (auto& row : matrix->m)
            for (float& value : row)
                reader.Read(value);
    reader.Read(m_Radius);
    reader.Read(m_RadiusSq);
}
