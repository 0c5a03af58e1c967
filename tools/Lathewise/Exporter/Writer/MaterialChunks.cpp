#include "tools/Lathewise/Exporter/Writer/MaterialChunks.h"

#include "tools/Lathewise/Exporter/BmodExportState.h"
#include "tools/Lathewise/Exporter/Writer/ChunkWriter.h"

namespace
{
constexpr uint32_t ADDRESS_WRAP = 1;
constexpr uint32_t DEPTH_TEST_LESS_OR_EQUAL = 4;

void WriteTextureSlots(cChunkWriter& out, std::span<const cBmodTextureSlot> slots)
{
    out.WriteU32(slots.size());
    for (const cBmodTextureSlot& slot : slots)
    {
        for (const uint32_t value :
             {slot.m_TextureIndex, slot.m_CoordinateSet, ADDRESS_WRAP, ADDRESS_WRAP, slot.m_MapSlot})
            out.WriteU32(value);
    }
}

void WriteStates(cChunkWriter& out, const cMaterialStates& states)
{
    out.WriteU32(states.m_SourceBlend);
    out.WriteU32(states.m_DestinationBlend);
    out.WriteU32(DEPTH_TEST_LESS_OR_EQUAL);
    out.WriteU32(states.m_CullMode);
    out.WriteU32(!states.m_Blended);
    out.WriteU32(states.m_Blended);
    out.WriteU32(states.m_Lit);
    for (const Point3& colour : {states.m_Diffuse, states.m_Ambient, states.m_Specular, states.m_Emissive})
        out.Write(tVec4(colour, 0.0f));
    out.Write(states.m_Power);
}
} // namespace

void WriteTextureChunks(cChunkWriter& out, cBmodExportState& state)
{
    uint32_t index = 0;
    for (const std::string& name : state.GetMaterials().GetTextureNames())
    {
        out.WriteChunk("TEXT", [&] {
            out.WriteU32(index++);
            out.WriteCStr(state.GetStoredTextureName(name));
        });
    }
}

void WriteMaterialChunks(cChunkWriter& out, const cMaterialList& materials)
{
    uint32_t index = 0;
    for (const cBmodMaterial& material : materials.GetMaterials())
    {
        out.WriteChunk("MATE", [&] {
            out.WriteU32(index++);
            out.WriteCStr(material.m_States.m_Label);
            WriteTextureSlots(out, material.m_TextureSlots);
            WriteStates(out, material.m_States);
        });
    }
}
