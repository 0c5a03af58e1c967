#pragma once

#include "tools/Lathewise/Exporter/Writer/ChunkWriter.h"
#include "tools/Lathewise/Exporter/Writer/Skinning.h"

/// 0 to 1 as 0 to 255, rounded down. Values beyond are taken as the nearer end.
uint8_t ToColourByte(float component);

/// Writes the VERT chunk of a shape, in one of four layouts.
class cVertexWriter
{
public:
    cVertexWriter(cChunkWriter& out, const cLodMesh& shape) : m_Out(out), m_Shape(shape) {}

    /// Position, bones if any, normal, colour if asked for, and up to four pairs of texture coordinates.
    void WriteStandard(bool hasColours, const cSkinnedVertices& skinned);

    /// Position, one pair of texture coordinates and a tangent frame.
    void WriteTangentSpace(size_t hostFaceCount);

    /// Position, normal and one pair of texture coordinates.
    void WriteMorphBase();

    /// Position and normal, as differences from the base.
    void WriteMorphTarget(const cLodMesh& base);

private:
    template <typename WriteVertex> void WriteChunk(uint32_t format, size_t bonesPerVertex, WriteVertex writeVertex);
    void WriteSkinnedPosition(const cSkinnedVertex& vertex, size_t bonesPerVertex);

    cChunkWriter& m_Out;
    const cLodMesh& m_Shape;
};
