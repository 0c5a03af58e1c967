#include "tools/Lathewise/Exporter/Writer/MeshWriter.h"

#include "tools/Lathewise/Exporter/Lod/LodGenerator.h"
#include "tools/Lathewise/Exporter/Writer/Skinning.h"
#include "tools/Lathewise/Exporter/Writer/VertexWriter.h"

#include <algorithm>

namespace
{
constexpr uint8_t TRIANGLE_LIST = 0;
constexpr uint32_t INDEX_FORMAT_16_BITS = 101;

/// Those of the first morpher that has a base shape, up to its first unused channel.
std::span<const cHostMorphChannel> FindMorphChannels(const cHostNode& node)
{
    for (const cHostModifier& modifier : node.m_Modifiers)
    {
        const auto& channels = modifier.m_MorphChannels;
        const auto unused =
            std::ranges::find_if(channels, [](const cHostMorphChannel& channel) { return channel.m_Points.empty(); });
        if (modifier.IsMorpher() && unused != channels.begin())
            return {channels.begin(), unused};
    }
    return {};
}
} // namespace

cMeshWriter::cMeshWriter(cChunkWriter& out, cBmodExportState& state, const cSceneEntry& entry,
                         const mat4x4& costTransform, HostTime now)
    : m_Out(out),
      m_State(state),
      m_Node(*entry.m_Node),
      m_HostMesh(*entry.m_Node->m_Object->m_Mesh),
      m_Kind(entry.m_MeshKind),
      m_CostTransform(costTransform),
      m_Now(now)
{
}

std::optional<cBmodBox> cMeshWriter::Write()
{
    std::optional<cBmodBox> box;
    if (m_Kind != eMeshKind::Morphed)
        box = WriteMesh();
    else if (const auto channels = FindMorphChannels(m_Node); !channels.empty())
        box = WriteMorphChannels(channels);
    m_State.SetProgress("", 0);
    return box;
}

cBmodBox cMeshWriter::WriteMesh()
{
    const cLodMesh shape = GenerateShape(nullptr);
    m_State.SetProgress(CStringFormat("Saving mesh: %s", m_Node.m_Name), 0);
    m_Out.WriteChunk("MESH", [&] {
        WriteCounts(shape);
        if (m_HostMesh.m_Vertices.empty())
            return;
        WriteMeshVertices(shape);
        WriteFaces(shape);
    });
    return shape.m_Box;
}

cBmodBox cMeshWriter::WriteMorphChannels(std::span<const cHostMorphChannel> channels)
{
    const cLodMesh base = GenerateShape(&channels.front().m_Points);
    WriteMorphChannel(0, channels.front().m_Name, base, base);

    cBmodBox lastBox = base.m_Box;
    for (size_t index = 1; index < channels.size(); ++index)
    {
        const cLodMesh target = GenerateShape(&channels[index].m_Points);
        WriteMorphChannel(index, channels[index].m_Name, target, base);
        lastBox = target.m_Box;
    }
    return lastBox;
}

void cMeshWriter::WriteMorphChannel(size_t index, const std::string& name, const cLodMesh& shape, const cLodMesh& base)
{
    m_State.SetProgress(CStringFormat("Saving morph target: %s", name), 0);
    m_Out.WriteChunk("MMES", [&] {
        const bool isBase = index == 0;
        WriteCounts(shape);
        m_Out.WriteU32(index);
        m_Out.WriteU32(isBase);
        m_Out.WriteCStr(name);
        if (isBase)
        {
            cVertexWriter(m_Out, shape).WriteMorphBase();
            WriteFaces(shape);
        }
        else
        {
            cVertexWriter(m_Out, shape).WriteMorphTarget(base);
        }
    });
}

cLodMesh cMeshWriter::GenerateShape(const std::vector<Point3>* morphPoints)
{
    const cLodSource source{m_HostMesh, m_Node.m_Material.get(), morphPoints, m_CostTransform,
                            Affine::Compose(m_Node.m_ObjectOffset)};
    return GenerateLod(source, m_Node.m_Name, m_State);
}

void cMeshWriter::WriteCounts(const cLodMesh& shape)
{
    m_Out.WriteU32(shape.m_Faces.size());
    m_Out.WriteU32(m_HostMesh.m_Vertices.size());
    m_Out.WriteU32(shape.m_Vertices.size());
}

void cMeshWriter::WriteMeshVertices(const cLodMesh& shape)
{
    cVertexWriter vertices(m_Out, shape);
    const bool hasColours = m_HostMesh.m_Colours.IsPresent();
    if (m_Kind == eMeshKind::Skinned)
        vertices.WriteStandard(hasColours, SkinVertices(m_Node, shape, m_State, m_Now));
    else if (shape.m_AllMaterialsHaveBumpMaps)
        vertices.WriteTangentSpace(m_HostMesh.m_Faces.size());
    else
        vertices.WriteStandard(hasColours, {});
}

void cMeshWriter::WriteFaces(const cLodMesh& shape)
{
    m_Out.WriteChunk("ISTR", [&] {
        m_Out.WriteU32(shape.m_Indices.size());
        m_Out.WriteArray(shape.m_Indices);
    });
    m_Out.WriteChunk("FACE", [&] {
        m_Out.WriteU32(shape.m_Phases.size());
        for (const cLodPhase& phase : shape.m_Phases)
            m_Out.WriteChunk("LODP", [&] { WritePhase(phase); });
    });
}

void cMeshWriter::WritePhase(const cLodPhase& phase)
{
    m_Out.Write(phase.m_Threshold);
    m_Out.WriteU32(phase.m_Levels.size());
    for (const cLodLevel& level : phase.m_Levels)
    {
        m_Out.WriteChunk("FSEC", [&] {
            m_Out.Write(static_cast<uint8_t>(level.m_MaterialIndex));
            m_Out.Write(TRIANGLE_LIST);
            m_Out.WriteU32(level.m_FirstVertex);
            m_Out.WriteU32(level.m_EndVertex);
            m_Out.WriteU32(level.m_EndIndex - level.m_FirstIndex);
            m_Out.WriteU32(INDEX_FORMAT_16_BITS);
            m_Out.WriteU32(level.m_FirstIndex);
            m_Out.WriteU32(level.m_EndIndex);
        });
    }
}
