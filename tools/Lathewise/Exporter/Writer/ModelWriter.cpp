#include "tools/Lathewise/Exporter/Writer/ModelWriter.h"

#include "tools/Lathewise/Exporter/Writer/EffectChunks.h"
#include "tools/Lathewise/Exporter/Writer/MaterialChunks.h"
#include "tools/Lathewise/Exporter/Writer/MeshWriter.h"
#include "tools/Lathewise/Exporter/Writer/TrackChunks.h"

namespace
{
constexpr uint32_t FORMAT_VERSION = 0x0001000D;
constexpr std::string_view BUILD_STAMP = "Mon Mar 18 18:55:26 2002";

/// Empty for the kinds that have no chunk of their own.
std::string_view GetObjectTag(const cSceneEntry& entry)
{
    switch (entry.m_Kind)
    {
    case eEntryKind::Mesh:
        if (entry.m_MeshKind == eMeshKind::Plain)
            return "OBST";
        return entry.m_MeshKind == eMeshKind::Skinned ? "OBSK" : "OBMO";
    case eEntryKind::Bone:
        return "BONE";
    case eEntryKind::Dummy:
        return "DUMY";
    case eEntryKind::OmniLight:
        return "OMNI";
    case eEntryKind::Flare:
        return "FLAR";
    default:
        return {};
    }
}

/// An object that is scaled to nothing at present is measured as if it were not scaled.
mat4x4 GetCostTransform(const cHostNode& node, HostTime now)
{
    const mat4x4 transform = node.GetObjectTransform(now);
    const bool hasVanished =
        transform.Row(0) == Vec3Zero && transform.Row(1) == Vec3Zero && transform.Row(2) == Vec3Zero;
    return hasVanished ? mat4x4::FromTranslation(transform.Translation()) : transform;
}
} // namespace

cModelWriter::cModelWriter(cBmodExportState& state, const cHostScene& scene, const cExportList& exportList,
                           cChunkWriter& out)
    : m_State(state),
      m_ExportList(exportList),
      m_Out(out),
      m_Now(scene.m_CurrentTime),
      m_Animation(scene, exportList),
      m_StampNumbers(state.GetHost().GetRandomSeed())
{
}

void cModelWriter::Write()
{
    m_State.OpenProgressWindow();
    m_Out.WriteChunk("OMOD", [this] { WriteModel(); });
    m_State.CloseProgressWindow();
    m_Out.WriteChunk("TIME", [this] { m_Out.WriteBytes(BUILD_STAMP); });
}

void cModelWriter::WriteModel()
{
    m_Out.WriteU32(FORMAT_VERSION);
    for (const cExportListItem& item : m_ExportList.GetItems())
    {
        if (!m_ExportList.Find(item.m_Entry.m_Node->m_Parent))
            WriteBmodNode(item, IdentityMat4x4);
    }
    WriteCloudChunks(m_Out, m_ExportList, m_State, m_Now);
    WriteBox("MBOX", m_ModelBox);
    WriteTextureChunks(m_Out, m_State);
    WriteMaterialChunks(m_Out, m_State.GetMaterials());
    m_Out.WriteChunk("BLST", [this] { WriteBoneList(); });
    WriteSegmentListChunk(m_Out, m_Animation);
}

void cModelWriter::WriteBmodNode(const cExportListItem& item, const mat4x4& parentOffset)
{
    const std::string_view tag = GetObjectTag(item.m_Entry);
    if (tag.empty())
        return;

    const eEntryKind kind = item.m_Entry.m_Kind;
    const bool hasOffset = kind != eEntryKind::Flare && kind != eEntryKind::OmniLight;
    const mat4x4 offset = hasOffset ? Affine::Compose(item.m_Entry.m_Node->m_ObjectOffset) : IdentityMat4x4;
    m_Out.WriteChunk(tag, [&] {
        m_Out.WriteU32(item.m_Index);
        WriteFieldsAndTracks(item);
        if (kind == eEntryKind::Mesh)
            WriteMeshes(item.m_Entry, parentOffset);
        for (const int child : m_ExportList.GetChildren(item))
            WriteBmodNode(m_ExportList.GetItems()[child], offset);
    });
}

void cModelWriter::WriteFieldsAndTracks(const cExportListItem& item)
{
    const cHostNode& node = *item.m_Entry.m_Node;
    if (item.m_Entry.m_Kind == eEntryKind::Flare)
    {
        WriteFlareFields(m_Out, node, m_Now);
        return;
    }

    m_Out.WriteCStr(node.m_Name);
    m_Out.WriteU32(m_State.GetHost().GetCalendarTime());
    m_Out.WriteU32(m_StampNumbers());
    if (item.m_Entry.m_Kind == eEntryKind::OmniLight)
        WriteOmniLightFields(m_Out, node, m_Now);
    else
        WritePlacement(node);
    WriteSegmentChunks(m_Out, m_Animation, item);
}

void cModelWriter::WritePlacement(const cHostNode& node)
{
    const cNodeSampler sampler(node);
    m_Out.Write(sampler.GetPosition(m_Now));
    m_Out.Write(sampler.GetRotation(m_Now));
    m_Out.Write(sampler.GetScale(m_Now));
    m_Out.WriteU32(sampler.IsVisible(m_Now));
}

void cModelWriter::WriteMeshes(const cSceneEntry& entry, const mat4x4& parentOffset)
{
    const mat4x4 costTransform = GetCostTransform(*entry.m_Node, m_Now);
    m_ObjectBox = cMeshWriter(m_Out, m_State, entry, costTransform, m_Now).Write().value_or(m_ObjectBox);
    WriteBox("OBOX", m_ObjectBox);
    m_ModelBox.Include(m_ObjectBox, Concatenate(Affine::Inverse(parentOffset), costTransform));
}

void cModelWriter::WriteBox(std::string_view tag, const cBmodBox& box)
{
    m_Out.WriteChunk(tag, [&] { m_Out.WriteArray(std::array{box.m_Minimum, box.m_Maximum}); });
}

void cModelWriter::WriteBoneList()
{
    constexpr int NOT_EXPORTED = -1;
    const std::span<const cBoneRecord> records = m_State.GetBones().GetRecords();
    m_Out.WriteU32(records.size());
    for (const cBoneRecord& record : records)
    {
        const cExportListItem* item = m_ExportList.Find(record.m_Bone);
        if (!item)
            m_State.Log("HIBA!");
        m_Out.WriteU32(item ? item->m_Index : NOT_EXPORTED);
        for (const int row : {0, 1, 2})
            m_Out.Write(tVec4(record.m_InverseBindTransform.Row(row), 0.0f));
        m_Out.Write(tVec4(record.m_InverseBindTransform.Translation(), 1.0f));
    }
}
