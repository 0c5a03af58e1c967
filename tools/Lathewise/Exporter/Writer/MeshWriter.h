#pragma once

#include "tools/Lathewise/Exporter/BmodExportState.h"
#include "tools/Lathewise/Exporter/Lod/MeshPreparation.h"
#include "tools/Lathewise/Exporter/SceneList.h"
#include "tools/Lathewise/Exporter/Writer/ChunkWriter.h"

/// Writes the shapes of one mesh object: a MESH chunk, or an MMES chunk for each channel of its morpher.
class cMeshWriter
{
public:
    cMeshWriter(cChunkWriter& out, cBmodExportState& state, const cSceneEntry& entry, const mat4x4& costTransform,
                HostTime now);

    /// Returns the box of the last shape; none when a morphed object has no channel to write.
    std::optional<cBmodBox> Write();

private:
    cBmodBox WriteMesh();
    cBmodBox WriteMorphChannels(std::span<const cHostMorphChannel> channels);
    void WriteMorphChannel(size_t index, const std::string& name, const cLodMesh& shape, const cLodMesh& base);
    cLodMesh GenerateShape(const std::vector<Point3>* morphPoints);
    void WriteCounts(const cLodMesh& shape);
    void WriteMeshVertices(const cLodMesh& shape);
    void WriteFaces(const cLodMesh& shape);
    void WritePhase(const cLodPhase& phase);

    cChunkWriter& m_Out;
    cBmodExportState& m_State;
    const cHostNode& m_Node;
    const cHostMesh& m_HostMesh;
    eMeshKind m_Kind;
    mat4x4 m_CostTransform;
    HostTime m_Now;
};
