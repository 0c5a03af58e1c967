#include "COMMON/Scene/Models/Loading/MeshReader.h"

#include "COMMON/Graphics/Api/Queries.h"
#include "COMMON/Platform/Gpu/VertexLayout.h"
#include "COMMON/Scene/Meshes/BaseMorphed3dObject.h"
#include "COMMON/Scene/Meshes/BaseSkined3dObject.h"

namespace
{
using cChunk = cChunkReader::cChunk;

constexpr int NO_SHAPE = -1;
constexpr uint32_t MAX_SHAPE_COUNT = 1024;
constexpr uint32_t BOTH_STORES = STORAGE_SYSTEM | STORAGE_DEVICE;
constexpr uint32_t FIRST_VERTEX_SHADER_VERSION = 0x0101;

/// A position, texture coordinates, and the three axes of the tangent space.
constexpr uint32_t TANGENT_SPACE_FVF =
    FVF_XYZ | FVF_TEX4 | FvfTexCoordSize(1, 3) | FvfTexCoordSize(2, 3) | FvfTexCoordSize(3, 3);
static_assert(TANGENT_SPACE_FVF == 0x540402);
} // namespace

void cMeshReader::ReadMesh(size_t end, bool isShape)
{
    m_File.SkipDwords(3);
    const int shape = isShape ? ReadShapeHeader() : NO_SHAPE;
    m_File.WalkChunks(end, [&](const cChunk& chunk) {
        if (chunk.m_Tag == ChunkTag("VERT"))
            ReadVertices(shape);
        else if (chunk.m_Tag == ChunkTag("ISTR"))
            ReadIndices();
        else if (chunk.m_Tag == ChunkTag("FACE"))
            ReadFaces(chunk.m_End);
        else
            return false;
        return true;
    });
}

int cMeshReader::ReadShapeHeader()
{
    // In any other kind of mesh, a shape is the stream of its number.
    cBaseMorphed3dObject* morphed = KindCast<cBaseMorphed3dObject>(&m_Mesh);
    const uint32_t shape = m_File.ReadDword();
    m_File.Require(shape < (morphed ? MAX_SHAPE_COUNT : VERTEX_STREAM_COUNT));

    m_File.SkipDwords(1);
    CString name = m_File.ReadName();
    if (morphed)
        morphed->AddMorphTarget(static_cast<int>(shape), std::move(name));
    return static_cast<int>(shape);
}

void cMeshReader::ReadVertices(int shape)
{
    const uint32_t count = m_File.ReadDword();
    const uint32_t fvf = m_File.ReadDword();
    const bool isSoftwareOnly = m_File.ReadDword() != 0;
    m_File.Require(fvf & FVF_POSITION_MASK);
    const std::span<const std::byte> vertices = m_File.ReadBytes(size_t{count} * GetVertexSize(fvf));
    if (m_File.HasVersion(cChunkReader::VERSION_WITH_VERTEX_EXTRAS))
        m_File.SkipList(sizeof(float));

    const bool needsShader = shape != NO_SHAPE || fvf == TANGENT_SPACE_FVF;
    const bool lacksShader = needsShader && cGfxApi::GetVertexShaderVersion() < FIRST_VERTEX_SHADER_VERSION;
    const uint32_t usage = isSoftwareOnly || lacksShader ? m_Usage | USAGE_SOFTWAREPROCESSING : m_Usage;

    cVertexBuffer& buffer = m_Mesh.GetVertexBuffer(std::max(shape, 0));
    buffer.Create(BOTH_STORES, usage, ePool::Managed, fvf, count);
    buffer.Fill(vertices);
    KeepVertexColours(buffer);
    if (shape <= 0)
        m_Mesh.ComputeBounds();
}

void cMeshReader::KeepVertexColours(const cBaseVertexBuffer& buffer)
{
    std::vector<argb> colours(buffer.GetCount(), ArgbWhite);
    if (buffer.GetDiffuseOffset() != NO_COMPONENT)
    {
        cByteReader vertices(buffer.GetSystemCopy(), m_File.GetFileName());
        for (size_t vertex = 0; vertex < colours.size(); ++vertex)
        {
            vertices.Seek(vertex * buffer.GetStride() + buffer.GetDiffuseOffset());
            vertices.Read(colours[vertex]);
        }
    }
    m_Mesh.m_VertexColours = std::move(colours);
}

void cMeshReader::ReadIndices()
{
    const uint32_t count = m_File.ReadCount(sizeof(uint16_t));
    cIndexBuffer& buffer = m_Mesh.GetIndexBuffer();
    buffer.Create(BOTH_STORES, m_Mesh.GetVertexBuffer().GetUsage(), ePool::Managed, eIndexFormat::Index16, count);
    buffer.Fill(m_File.ReadBytes(count * sizeof(uint16_t)));
}

void cMeshReader::ReadFaces(size_t end)
{
    const uint32_t levelCount = m_File.ReadDword();
    if (levelCount == 0)
        return;
    m_File.WalkChunks(end, [&](const cChunk& chunk) {
        if (chunk.m_Tag != ChunkTag("LODP"))
            return false;
        ReadLevel(chunk.m_End);
        return true;
    });
}

void cMeshReader::ReadLevel(size_t end)
{
    const float threshold = m_File.ReadFloat();
    m_File.SkipDwords(1); // The stored count of sections includes the empty ones, which are dropped.

    const int firstSection = m_Mesh.m_Sections.GetCount();
    m_File.WalkChunks(end, [&](const cChunk& chunk) {
        if (chunk.m_Tag != ChunkTag("FSEC"))
            return false;
        ReadFaceSection();
        return true;
    });
    m_Mesh.m_Levels.Add({threshold, firstSection, m_Mesh.m_Sections.GetCount() - firstSection});
}

void cMeshReader::ReadFaceSection()
{
    cFaceSection section;
    section.m_Material = m_File.ReadByte();
    section.m_PrimitiveType = m_File.ReadByte() ? ePrimitive::TriangleStrip : ePrimitive::TriangleList;
    section.m_FirstVertex = m_File.ReadDword();
    section.m_VertexCount = m_File.ReadDword() - section.m_FirstVertex;
    const uint32_t indexCount = m_File.ReadDword();
    section.m_TriangleCount = indexCount / 3;
    m_File.SkipDwords(1);
    section.m_FirstIndex = m_File.ReadDword();
    m_File.SkipDwords(1);

    if (indexCount > 0)
        m_Mesh.m_Sections.Add(section);
}

void cMeshReader::Finish()
{
    const uint32_t vertexCount = m_Mesh.GetVertexBuffer().GetCount();
    for (size_t index = 0; const std::optional<uint32_t> vertex = m_Mesh.GetVertexIndex(index); ++index)
        m_File.Require(*vertex < vertexCount);

    for (const cFaceSection& section : m_Mesh.m_Sections)
    {
        const uint64_t cornerCount = CornerCount(section.m_PrimitiveType, section.m_TriangleCount);
        m_File.Require(section.m_FirstIndex + cornerCount <= m_Mesh.GetIndexBuffer().GetCount());
        m_File.Require(uint64_t{section.m_FirstVertex} + section.m_VertexCount <= vertexCount);
    }

    if (cBaseSkined3dObject* skinned = KindCast<cBaseSkined3dObject>(&m_Mesh))
        skinned->CountUsedBones();
}
