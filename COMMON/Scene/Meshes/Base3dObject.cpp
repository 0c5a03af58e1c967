#include "COMMON/Scene/Meshes/Base3dObject.h"

#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Meshes/3dObject.h"
#include "COMMON/Scene/Scene.h"

#include <cstring>

namespace
{
// On a screen of this size, with this field of view, the level metric is the distance times this factor.
constexpr double REFERENCE_HALF_WIDTH = 1024;
constexpr double REFERENCE_HALF_HEIGHT = 768;
constexpr double REFERENCE_FIELD_OF_VIEW = DegToRad(45);
constexpr float METRIC_PER_DISTANCE = 0.0015f;

float GetLevelMetric(const c3dObject& instance, const cCamera& camera)
{
    const tVec2<float>& halfSize = camera.GetHalfSize();
    const double screenFactor = std::max(halfSize.x / REFERENCE_HALF_WIDTH, halfSize.y / REFERENCE_HALF_HEIGHT);
    const auto magnification = static_cast<float>(screenFactor / (camera.m_FieldOfView / REFERENCE_FIELD_OF_VIEW));

    const float sceneFactor = instance.GetScene() ? instance.GetScene()->m_LodFactor : 1;
    const float distance = Distance(camera.GetEyePosition(), instance.GetWorldPosition());
    return METRIC_PER_DISTANCE * instance.m_LodFactor * sceneFactor * distance / magnification /
           instance.GetMaxWorldScale();
}

template <class T> std::optional<T> ReadElement(std::span<const std::byte> bytes, size_t number, size_t stride)
{
    if (stride < sizeof(T) || number >= bytes.size() / stride)
        return std::nullopt;
    T value;
    std::memcpy(static_cast<void*>(&value), &bytes[number * stride], sizeof(T));
    return value;
}
} // namespace

cVertexBuffer& cBase3dObject::GetVertexBuffer(int stream)
{
    if (stream <= 0)
        return *m_VertexBuffer;
    while (m_ExtraBuffers.GetCount() < stream)
        m_ExtraBuffers.Add(std::make_unique<cVertexBuffer>());
    return *m_ExtraBuffers[stream - 1];
}

void cBase3dObject::SetVertexBuffer(std::unique_ptr<cVertexBuffer> buffer, int)
{
    m_VertexBuffer = std::move(buffer);
}

void cBase3dObject::DiscardSystemCopies()
{
    m_VertexBuffer->SetStorage(STORAGE_DEVICE);
    m_IndexBuffer.SetStorage(STORAGE_DEVICE);
}

std::optional<tVec3<float>> cBase3dObject::GetVertexPosition(size_t vertex) const
{
    return ReadElement<tVec3<float>>(m_VertexBuffer->GetSystemCopy(), vertex, m_VertexBuffer->GetStride());
}

std::optional<uint32_t> cBase3dObject::GetVertexIndex(size_t index) const
{
    if (m_IndexBuffer.GetFormat() == eIndexFormat::Index16)
        return ReadElement<uint16_t>(m_IndexBuffer.GetSystemCopy(), index, sizeof(uint16_t));
    return ReadElement<uint32_t>(m_IndexBuffer.GetSystemCopy(), index, sizeof(uint32_t));
}

std::optional<tTriangle<float>> cBase3dObject::GetTriangle(size_t firstIndex) const
{
    std::array<tVec3<float>, 3> corners;
    for (size_t corner = 0; corner < corners.size(); ++corner)
    {
        const std::optional<uint32_t> vertex = GetVertexIndex(firstIndex + corner);
        const std::optional<tVec3<float>> position = vertex ? GetVertexPosition(*vertex) : std::nullopt;
        if (!position)
            return std::nullopt;
        corners[corner] = *position;
    }
    return tTriangle<float>{corners[0], corners[1], corners[2]};
}

cLODInfo::cLevel cBase3dObject::GetLevel(int level) const
{
    if (m_Levels.IsEmpty())
        return {.m_SectionCount = m_Sections.GetCount()};
    return m_Levels[std::clamp(level, 0, m_Levels.GetCount() - 1)];
}

std::span<const cFaceSection> cBase3dObject::GetLevelSections(int level) const
{
    const cLevel record = GetLevel(level);
    const int first = std::clamp(record.m_FirstSection, 0, m_Sections.GetCount());
    const int count = std::clamp(record.m_SectionCount, 0, m_Sections.GetCount() - first);
    return {m_Sections.begin() + first, static_cast<size_t>(count)};
}

std::span<const cFaceSection> cBase3dObject::GetLevelRange(const c3dObject* instance, const cCamera* camera) const
{
    const bool hasChoice = m_Levels.GetCount() > 1 && instance && camera;
    return GetLevelSections(hasChoice ? ChooseLevel(GetLevelMetric(*instance, *camera)) : 0);
}

void cBase3dObject::ComputeBounds()
{
    box3 bounds = GetVertexPosition(0) ? box3::Empty() : box3();
    for (size_t vertex = 0; const std::optional<tVec3<float>> position = GetVertexPosition(vertex); ++vertex)
        bounds.Include(*position);
    SetBounds(bounds);
}

bool cBase3dObject::AccumulateBounds(const mat4x4& space, box3& bounds)
{
    if (m_Hidden)
        return false;
    const mat4x4 toSpace = Concatenate(GetLocalMatrix(), space);
    AccumulateChildBounds(toSpace, bounds);
    AccumulateCorners(toSpace, bounds);
    return true;
}

void cBase3dObject::AccumulateCorners(const mat4x4& toSpace, box3& bounds)
{
    bounds.Include(toSpace.TransformPoint(GetBounds().min));
    bounds.Include(toSpace.TransformPoint(GetBounds().max));
}

void cBase3dObject::EnsureCollisionGrid()
{
    if (!m_Grid.IsBuilt())
        BuildCollisionGrid();
}

void cBase3dObject::BuildCollisionGrid()
{
    std::vector<tTriangle<float>> triangles;
    for (const cFaceSection& section : GetLevelSections(0))
    {
        for (size_t number = 0; number < section.m_TriangleCount; ++number)
        {
            if (const std::optional<tTriangle<float>> triangle = GetTriangle(section.m_FirstIndex + 3 * number))
                triangles.push_back(*triangle);
        }
    }
    m_Grid.Build(GetBounds(), std::move(triangles));
}
