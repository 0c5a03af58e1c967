#pragma once

#include "COMMON/Scene/Models/Loading/ChunkReader.h"

class cBase3dObject;
class cBaseVertexBuffer;

/// Reads the mesh chunks of one node into its definition, and creates its buffers.
class cMeshReader
{
public:
    cMeshReader(cChunkReader& file, uint32_t usage, cBase3dObject& mesh) : m_File(file), m_Usage(usage), m_Mesh(mesh) {}

    /// A MESH chunk, or with `isShape` an MMES.
    void ReadMesh(size_t end, bool isShape);

    /// After the node's last chunk: refuses indices and sections that lie outside the buffers.
    void Finish();

private:
    int ReadShapeHeader();
    void ReadVertices(int shape);
    void KeepVertexColours(const cBaseVertexBuffer& buffer);
    void ReadIndices();
    void ReadFaces(size_t end);
    void ReadLevel(size_t end);
    void ReadFaceSection();

    cChunkReader& m_File;
    uint32_t m_Usage;
    cBase3dObject& m_Mesh;
};
