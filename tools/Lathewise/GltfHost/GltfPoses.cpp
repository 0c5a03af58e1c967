#include "tools/Lathewise/GltfHost/GltfPoses.h"

#include "tools/Lathewise/GltfHost/GltfAxes.h"

#include <algorithm>

namespace
{
constexpr float SAME_POSE_TOLERANCE = 0.0001f;
constexpr float SAME_BINDING_TOLERANCE = 0.01f;

bool AreAlike(const mat4x4& a, const mat4x4& b, float tolerance)
{
    return std::ranges::all_of(std::array{0, 1, 2, 3}, [&](int row) {
        return Distance(a.Row(row), b.Row(row)) <= tolerance * std::max(1.0f, a.Row(row).Length());
    });
}

cPlacement Decompose(const mat4x4& matrix)
{
    const cPlacement placement = Affine::Decompose(matrix);
    if (!std::isfinite(placement.m_Position.LengthSq() + placement.m_Scale.m_Factors.LengthSq()))
        Gltf::Refuse("a transform is too large to work with");
    return placement;
}

cPlacement ReadPlacement(const tinygltf::Node& node)
{
    if (!node.matrix.empty())
        return Decompose(Gltf::ToMatrix(node.matrix, "a node's matrix"));
    return {GltfAxes::PointToGame(Gltf::ToVector(node.translation, 3, Vec4Zero, "a translation").XYZ()),
            Gltf::ToRotation(Gltf::ToVector(node.rotation, 4, {Vec3Zero, 1.0f}, "a rotation")),
            {GltfAxes::ConvertScale(Gltf::ToVector(node.scale, 3, Vec4One, "a scale").XYZ())}};
}

std::vector<mat4x4> ReadInverseBindMatrices(const tinygltf::Skin& skin, cGltfAccessors& accessors)
{
    std::vector<mat4x4> matrices(skin.joints.size(), IdentityMat4x4);
    if (skin.inverseBindMatrices == -1)
        return matrices;

    const cGltfArray stored = accessors.Read(skin.inverseBindMatrices, {16});
    if (stored.GetCount() < matrices.size())
        Gltf::Refuse("a skin has fewer inverse bind matrices than joints");
    for (size_t joint = 0; joint < matrices.size(); ++joint)
        matrices[joint] = Gltf::ToMatrix(stored.Get(joint), "an inverse bind matrix");
    return matrices;
}
} // namespace

cGltfPoses::cGltfPoses(const tinygltf::Model& model, const cGltfHierarchy& hierarchy, cGltfAccessors& accessors)
    : m_FilePlacements(model.nodes.size()), m_BindPoses(model.nodes.size())
{
    for (const int index : hierarchy.GetOrder())
    {
        const tinygltf::Node& node = model.nodes[index];
        m_FilePlacements[index] = ReadPlacement(node);
        if (node.skin != -1 && !m_SkinTransforms.contains(node.skin))
            Bind(node.skin, model.skins[node.skin], accessors);
    }
    PlaceAtRest(hierarchy);
}

void cGltfPoses::Bind(int skinIndex, const tinygltf::Skin& skin, cGltfAccessors& accessors)
{
    const std::vector<mat4x4> inverses = ReadInverseBindMatrices(skin, accessors);

    mat4x4 skinTransform = IdentityMat4x4;
    const auto shared = std::ranges::find_if(skin.joints, [this](int joint) { return m_BindPoses[joint].has_value(); });
    if (shared != skin.joints.end())
        skinTransform = Concatenate(inverses[shared - skin.joints.begin()], *m_BindPoses[*shared]);
    m_SkinTransforms[skinIndex] = skinTransform;

    for (size_t joint = 0; joint < inverses.size(); ++joint)
    {
        const mat4x4 pose = Concatenate(Affine::Inverse(inverses[joint]), skinTransform);
        std::optional<mat4x4>& known = m_BindPoses[skin.joints[joint]];
        if (!known)
            known = pose;
        else if (!AreAlike(*known, pose, SAME_BINDING_TOLERANCE))
            Gltf::Refuse("two skins bind the same joints in different poses");
    }
}

void cGltfPoses::PlaceAtRest(const cGltfHierarchy& hierarchy)
{
    m_RestPlacements = m_FilePlacements;
    std::vector<mat4x4> worlds(m_RestPlacements.size());
    for (const int node : hierarchy.GetOrder())
    {
        const int parent = hierarchy.GetParent(node);
        const mat4x4& parentWorld = parent == cGltfHierarchy::NO_PARENT ? IdentityMat4x4 : worlds[parent];
        cPlacement& rest = m_RestPlacements[node];
        if (m_BindPoses[node])
        {
            // Rounding alone must not make a joint differ from its place in the file, or it would count as animated.
            const mat4x4 local = Concatenate(*m_BindPoses[node], Affine::Inverse(parentWorld));
            if (!AreAlike(local, Affine::Compose(rest), SAME_POSE_TOLERANCE))
                rest = Decompose(local);
        }
        worlds[node] = Concatenate(Affine::Compose(rest), parentWorld);
    }
}
