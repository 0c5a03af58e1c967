#include "tools/Lathewise/Exporter/Writer/Skinning.h"

#include "tools/Lathewise/Exporter/BmodExportState.h"

#include <algorithm>

namespace
{
std::vector<cBoneWeight> KeepHeaviest(std::vector<cBoneWeight> weights, size_t count)
{
    if (weights.size() <= count)
        return weights;
    for (auto place = weights.begin(); place != weights.begin() + static_cast<ptrdiff_t>(count); ++place)
        std::iter_swap(place, std::ranges::max_element(place, weights.end(), {}, &cBoneWeight::m_Weight));
    weights.resize(count);
    return weights;
}

size_t CountBonesPerVertex(const cHostSkin& skin, const cLodMesh& shape, cBmodExportState& state)
{
    size_t most = 0;
    for (const cLodVertex& vertex : shape.m_Vertices)
    {
        const size_t count = skin.m_Points[vertex.m_Position].size();
        if (count > MAX_BONES_PER_VERTEX)
            state.Log("Maximun 4 bones per vertex allowed !");
        most = std::max(most, count);
    }
    return std::min(most, MAX_BONES_PER_VERTEX);
}

/// Takes points from the pose of the current time back to the pose in which the skin was bound.
class cSkinBinder
{
public:
    cSkinBinder(const cHostSkin& skin, cBoneTable& boneTable, HostTime now) : m_Skin(skin), m_BoneTable(boneTable)
    {
        for (const cHostSkinBone& bone : skin.m_Bones)
            m_ToBindPose.push_back(
                Concatenate(Affine::Inverse(bone.m_Node->GetTransform(now)), bone.m_InitialTransform));
    }

    /// None when the weights add up to nothing.
    std::optional<cSkinnedVertex> Bind(const Point3& point, std::span<const cBoneWeight> weights)
    {
        float sum = 0.0f;
        for (const cBoneWeight& weight : weights)
            sum += weight.m_Weight;
        if (sum == 0.0f)
            return std::nullopt;

        cSkinnedVertex vertex;
        for (size_t i = 0; i < weights.size(); ++i)
        {
            vertex.m_Bones[i] = m_BoneTable.GetBoneIndex(m_Skin.m_Bones[weights[i].m_Bone]);
            vertex.m_Weights[i] = weights[i].m_Weight / sum;
            vertex.m_Position += m_ToBindPose[weights[i].m_Bone].TransformPoint(point) * vertex.m_Weights[i];
        }
        return vertex;
    }

private:
    const cHostSkin& m_Skin;
    cBoneTable& m_BoneTable;
    std::vector<mat4x4> m_ToBindPose;
};
} // namespace

cSkinnedVertices SkinVertices(const cHostNode& node, const cLodMesh& shape, cBmodExportState& state, HostTime now)
{
    const cHostSkin& skin =
        std::ranges::find_if(node.m_Modifiers.rbegin(), node.m_Modifiers.rend(), &cHostModifier::IsBoundSkin)->m_Skin;
    cSkinnedVertices result{CountBonesPerVertex(skin, shape, state)};
    if (result.m_BonesPerVertex == 0)
        return result;

    cSkinBinder binder(skin, state.GetBones(), now);
    std::optional<uint8_t> fallbackBone; // The skin's first bone takes the vertices that have no weight.
    for (const cLodVertex& vertex : shape.m_Vertices)
    {
        const Point3 point =
            skin.m_InitialTransform.TransformPoint(node.m_Object->m_Mesh->m_Vertices[vertex.m_Position]);
        if (const auto bound =
                binder.Bind(point, KeepHeaviest(skin.m_Points[vertex.m_Position], result.m_BonesPerVertex)))
        {
            result.m_Vertices.push_back(*bound);
            continue;
        }
        if (!fallbackBone)
            fallbackBone = state.GetBones().GetBoneIndex(skin.m_Bones.front());
        result.m_Vertices.push_back({point, {1.0f}, {*fallbackBone}});
    }

    if (fallbackBone)
        state.LogAboutOutput(CStringFormat(": Object '%s' has vertices without bone weights !", node.m_Name));
    return result;
}
