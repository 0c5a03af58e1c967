#include "tools/Lathewise/Exporter/Writer/EffectChunks.h"

#include "COMMON/Math/Argb.h"
#include "COMMON/Math/Rotation.h"
#include "tools/Lathewise/Exporter/BmodExportState.h"
#include "tools/Lathewise/Exporter/ExportList.h"
#include "tools/Lathewise/Exporter/Lod/TriangleGeometry.h"
#include "tools/Lathewise/Exporter/Names.h"
#include "tools/Lathewise/Exporter/NodeSampler.h"
#include "tools/Lathewise/Exporter/Writer/ChunkWriter.h"
#include "tools/Lathewise/Exporter/Writer/VertexWriter.h"

#include <algorithm>

namespace
{
/// Makes the size of a square cloud the length of its side.
constexpr float CLOUD_SIZE_PER_DIAGONAL = 0.707f;

using CloudGroup = std::vector<const cHostNode*>;

cNodeSampler MakeEffectSampler(const cHostNode& node)
{
    return cNodeSampler(node, cNodeSampler::eLoneRotation::DrivesRotationOnly);
}

argb GetWireColour(const cHostNode& node, int alpha)
{
    const argb reversed(node.m_WireColour);
    return {alpha, reversed.Blue(), reversed.Green(), reversed.Red()};
}

void WritePositionAndVisibility(cChunkWriter& out, const cHostNode& node, HostTime now)
{
    const cNodeSampler sampler = MakeEffectSampler(node);
    out.Write(sampler.GetPosition(now));
    out.WriteU32(sampler.IsVisible(now));
}

std::vector<CloudGroup> GroupClouds(const cExportList& exportList)
{
    std::vector<CloudGroup> groups;
    for (const cExportListItem& item : exportList.GetItems())
    {
        const cHostNode* node = item.m_Entry.m_Node;
        if (item.m_Entry.m_Kind != eEntryKind::Cloud || node->m_Parent)
            continue;
        const auto group = std::ranges::find(groups, node->m_Material->m_Name, [](const CloudGroup& clouds) {
            return clouds.front()->m_Material->m_Name;
        });
        (group == groups.end() ? groups.emplace_back() : *group).push_back(node);
    }
    return groups;
}

float GetCloudSize(const cHostNode& node, HostTime now)
{
    const mat4x4 transform = node.GetObjectTransform(now);
    cBmodBox box;
    for (const Point3& vertex : node.m_Object->m_Mesh->m_Vertices)
        box.Include(vertex);
    if (!box.m_Valid)
        return transform.Row(0).Length();
    return CLOUD_SIZE_PER_DIAGONAL *
           Distance(transform.TransformPoint(box.m_Maximum), transform.TransformPoint(box.m_Minimum));
}

void WriteCloud(cChunkWriter& out, const cHostNode& node, HostTime now)
{
    const cNodeSampler sampler = MakeEffectSampler(node);
    const float visibility = node.m_VisibilityController ? node.m_VisibilityController->Get<float>(now) : 1.0f;
    out.Write(sampler.GetPosition(now));
    out.Write(GetCloudSize(node, now));
    out.WriteU32(GetWireColour(node, ToColourByte(visibility)).value);
    out.Write(AngleOfCosine(Mat4x4FromQuat(sampler.GetRotation(now)).Row(0).Normalized().x));
}
} // namespace

void WriteOmniLightFields(cChunkWriter& out, const cHostNode& node, HostTime now)
{
    const cHostLight& light = node.m_Object->m_Light;
    WritePositionAndVisibility(out, node, now);
    out.Write(light.m_AffectsDiffuse ? light.m_Colour : Vec3Zero);
    out.Write(light.m_AffectsSpecular ? light.m_Colour : Vec3Zero);
    out.Write(light.m_Intensity);
    out.Write(light.m_AttenuationStart);
    out.Write(light.m_AttenuationEnd);
}

void WriteFlareFields(cChunkWriter& out, const cHostNode& node, HostTime now)
{
    WritePositionAndVisibility(out, node, now);
    out.Write(node.m_Object->m_FirstParameter.value_or(1.0f) * node.GetObjectTransform(now).Row(0).Length());
    out.WriteU32(GetWireColour(node, 0).value);
    out.WriteCStr(GetLabel(node.m_Name));
}

void WriteCloudChunks(cChunkWriter& out, const cExportList& exportList, const cBmodExportState& state, HostTime now)
{
    for (const CloudGroup& group : GroupClouds(exportList))
    {
        const cHostMaterial& material = *group.front()->m_Material;
        const auto& map = material.m_Maps[MAP_SLOT_DIFFUSE];
        out.WriteChunk("CLOU", [&] {
            out.WriteU32(group.size());
            out.WriteCStr(GetLabel(material.m_Name));
            out.WriteCStr(map && map->IsMappedBitmap() ? state.GetStoredTextureName(map->m_FileName) : "");
            for (const cHostNode* cloud : group)
                WriteCloud(out, *cloud, now);
        });
    }
}
