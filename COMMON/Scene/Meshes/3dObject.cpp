#include "COMMON/Scene/Meshes/3dObject.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Scene/Meshes/ScreenPicking.h"

namespace
{
/// Empty for a source without a system copy.
std::unique_ptr<cVertexBuffer> CopyBuffer(const cVertexBuffer& source)
{
    auto copy = std::make_unique<cVertexBuffer>();
    if (!source.GetSystemCopy().empty())
    {
        copy->Create(source.GetStorage(), source.GetUsage(), source.GetPool(), source.GetFVF(), source.GetCount());
        copy->Fill(source.GetSystemCopy());
    }
    return copy;
}

void WriteAlphaRamp(cVertexBuffer& buffer, const mat4x4& world, float left, float width)
{
    struct cVertex
    {
        tVec3<float> position, normal;
        argb color;
        tVec2<float> texCoords;
    };

    buffer.AddDiffuse();
    if (buffer.GetFVF() != (FVF_XYZ | FVF_NORMAL | FVF_DIFFUSE | FVF_TEX1))
        return;

    for (cVertex& vertex : buffer.LockAs<cVertex>(buffer.GetCount()))
    {
        const int alpha = FloatToInt<int>((world.TransformPoint(vertex.position).x - left) * 255 / width);
        vertex.color = vertex.color.WithAlpha(static_cast<uint8_t>(alpha));
    }
    buffer.Unlock();
}
} // namespace

void c3dObject::ApplyBase(cBase3dRoot& base)
{
    c3dNode::ApplyBase(base);
    InvalidateHull();
    CreateBuffers();
}

void c3dObject::CopyTo(c3dObject& other) const
{
    c3dNode::CopyTo(other);
    other.m_LodFactor = m_LodFactor;
    for (const std::unique_ptr<cVertexBuffer>& buffer : m_InstanceBuffers)
        other.m_InstanceBuffers.Add(CopyBuffer(*buffer));
}

void c3dObject::CreateBuffers(cBase3dObject* base)
{
    if (!base)
        base = GetBase();
    m_InstanceBuffers.RemoveAll();
    for (int stream = 1; base && stream <= base->GetExtraBufferCount(); ++stream)
        m_InstanceBuffers.Add(CopyBuffer(base->GetVertexBuffer(stream)));
}

void c3dObject::DiscardSystemCopies()
{
    c3dNode::DiscardSystemCopies();
    if (GetBase())
        GetBase()->DiscardSystemCopies();
    for (const std::unique_ptr<cVertexBuffer>& buffer : m_InstanceBuffers)
        buffer->SetStorage(STORAGE_DEVICE);
}

mat4x4& c3dObject::GrowTextureMatrices(int index)
{
    while (m_TextureMatrices.GetCount() <= index)
        m_TextureMatrices.Add(IdentityMat4x4);
    return m_TextureMatrices[index];
}

void c3dObject::OnTransformChanged()
{
    InvalidateHull();
    c3dNode::OnTransformChanged();
}

void c3dObject::UpdateHull()
{
    if (GetBase())
        Transform(*GetBase(), GetWorldMatrix());
}

bool c3dObject::AccumulateBounds(const mat4x4& space, box3& bounds)
{
    if (IsHidden())
        return false;
    const mat4x4 toSpace = Concatenate(GetLocalMatrix(), space);
    const bool hasChildBounds = AccumulateChildBounds(toSpace, bounds);
    if (!GetBase())
        return hasChildBounds;
    GetBase()->AccumulateCorners(toSpace, bounds);
    return true;
}

void c3dObject::UpdateLodFactors()
{
    m_LodFactor = GetMaxWorldScale();
    c3dNode::UpdateLodFactors();
}

void c3dObject::ApplyAlphaRamp(std::span<const tVec3<float>, 8> corners)
{
    const float left = corners.front().x;
    if (GetBase())
        WriteAlphaRamp(GetBase()->GetVertexBuffer(), GetWorldMatrix(), left, corners.back().x - left);
    c3dNode::ApplyAlphaRamp(corners);
}

void c3dObject::EnsureCollisionGrid()
{
    if (GetBase())
        GetBase()->EnsureCollisionGrid();
}

bool c3dObject::IntersectMesh(const line3& ray, tVec3<float>& point, tVec3<float>& normal)
{
    if (!GetBase())
        return false;

    const mat4x4& world = GetWorldMatrix();
    const mat4x4 toObject = mat4x4(world).InvertOrthogonal();
    const std::optional<cMeshHit> hit =
        GetBase()->IntersectGrid({toObject.TransformPoint(ray.point), toObject.TransformDirection(ray.direction)});
    if (!hit)
        return false;

    point = world.TransformPoint(hit->m_Point);
    normal = world.TransformDirection(hit->m_Normal);
    return true;
}

bool c3dObject::IntersectRay(const cScene& scene, float x, float y, const line3& ray, bool sphereOnly,
                             float* screenDistance)
{
    return PickHull(*this, scene, {x, y}, ray, sphereOnly, screenDistance);
}
