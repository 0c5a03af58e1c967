#include "tools/Lathewise/Exporter/Writer/VertexWriter.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Math/Argb.h"
#include "tools/Lathewise/Exporter/Writer/TangentFrames.h"

#include <algorithm>

namespace
{
constexpr uint32_t FORMAT_POSITION = 0x002;
constexpr uint32_t FORMAT_NORMAL = 0x010;
constexpr uint32_t FORMAT_COLOUR = 0x040;
constexpr uint32_t FORMAT_PER_TEXTURE_SET = 0x100;
constexpr uint32_t FORMAT_TANGENT_SPACE = 0x540402;
constexpr uint32_t POSITION_FORMAT_BY_BONES[] = {FORMAT_POSITION, 0x1006, 0x1008, 0x100A, 0x100C};
constexpr size_t MOST_TEXTURE_SETS = 4;

argb GetColour(const cLodVertex& vertex)
{
    return {ToColourByte(vertex.m_Alpha), ToColourByte(vertex.m_Colour.x), ToColourByte(vertex.m_Colour.y),
            ToColourByte(vertex.m_Colour.z)};
}
} // namespace

uint8_t ToColourByte(float component)
{
    return FloatToInt<uint8_t>(component * 255.0);
}

template <typename WriteVertex>
void cVertexWriter::WriteChunk(uint32_t format, size_t bonesPerVertex, WriteVertex writeVertex)
{
    m_Out.WriteChunk("VERT", [&] {
        m_Out.WriteU32(m_Shape.m_Vertices.size());
        m_Out.WriteU32(format);
        m_Out.WriteU32(bonesPerVertex);
        for (size_t index = 0; index < m_Shape.m_Vertices.size(); ++index)
            writeVertex(m_Shape.m_Vertices[index], index);
        m_Out.WriteU32(m_Shape.m_TextureScales.size());
        m_Out.WriteArray(m_Shape.m_TextureScales);
    });
}

void cVertexWriter::WriteStandard(bool hasColours, const cSkinnedVertices& skinned)
{
    const size_t sets = m_Shape.m_Vertices.empty() ? 0 : std::min(m_Shape.m_UsedChannels.size(), MOST_TEXTURE_SETS);
    const uint32_t format = POSITION_FORMAT_BY_BONES[skinned.m_BonesPerVertex] | FORMAT_NORMAL |
                            (hasColours ? FORMAT_COLOUR : 0) | static_cast<uint32_t>(sets) * FORMAT_PER_TEXTURE_SET;
    WriteChunk(format, skinned.m_BonesPerVertex, [&](const cLodVertex& vertex, size_t index) {
        if (skinned.m_BonesPerVertex > 0)
            WriteSkinnedPosition(skinned.m_Vertices[index], skinned.m_BonesPerVertex);
        else
            m_Out.Write(m_Shape.OutputPosition(vertex.m_Position));
        m_Out.Write(vertex.m_Normal);
        if (hasColours)
            m_Out.WriteU32(GetColour(vertex).value);
        for (size_t set = 0; set < sets; ++set)
            m_Out.Write(vertex.GetTextureCoord(set));
    });
}

void cVertexWriter::WriteSkinnedPosition(const cSkinnedVertex& vertex, size_t bonesPerVertex)
{
    m_Out.Write(vertex.m_Position);
    for (size_t i = 0; i + 1 < bonesPerVertex; ++i) // The last weight is what the others leave of 1.
        m_Out.Write(vertex.m_Weights[i]);
    m_Out.WriteArray(vertex.m_Bones);
}

void cVertexWriter::WriteTangentSpace(size_t hostFaceCount)
{
    const std::vector<cTangentFrame> frames = ComputeTangentFrames(m_Shape, hostFaceCount);
    WriteChunk(FORMAT_TANGENT_SPACE, 0, [&](const cLodVertex& vertex, size_t) {
        const cTangentFrame& frame = frames[vertex.m_Position];
        m_Out.Write(m_Shape.OutputPosition(vertex.m_Position));
        m_Out.Write(m_Shape.m_UsedChannels.empty() ? Vec2Zero : vertex.GetTextureCoord(0));
        m_Out.Write(frame.m_S);
        m_Out.Write(frame.m_T);
        m_Out.Write(frame.m_Normal);
    });
}

void cVertexWriter::WriteMorphBase()
{
    WriteChunk(FORMAT_POSITION | FORMAT_NORMAL | FORMAT_PER_TEXTURE_SET, 0, [&](const cLodVertex& vertex, size_t) {
        m_Out.Write(m_Shape.OutputPosition(vertex.m_Position));
        m_Out.Write(vertex.m_Normal);
        m_Out.Write(vertex.GetTextureCoord(0));
    });
}

void cVertexWriter::WriteMorphTarget(const cLodMesh& base)
{
    // Positions play no part in how vertices are split, so every channel has the same ones in the same order.
    WriteChunk(FORMAT_POSITION | FORMAT_NORMAL, 0, [&](const cLodVertex& vertex, size_t index) {
        m_Out.Write(m_Shape.OutputPosition(vertex.m_Position) - base.OutputPosition(vertex.m_Position));
        m_Out.Write(vertex.m_Normal - base.m_Vertices[index].m_Normal);
    });
}
