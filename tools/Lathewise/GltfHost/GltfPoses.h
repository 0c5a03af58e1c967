#pragma once

#include "tools/Lathewise/GltfHost/GltfAccessors.h"
#include "tools/Lathewise/GltfHost/GltfHierarchy.h"

#include <optional>

/// Where a file puts its nodes, and where they rest in the model: the same place, but for joints, which rest in
/// the pose in which their skin was bound.
class cGltfPoses
{
public:
    cGltfPoses(const tinygltf::Model& model, const cGltfHierarchy& hierarchy, cGltfAccessors& accessors);

    const cPlacement& GetFilePlacement(int node) const { return m_FilePlacements[node]; }
    const cPlacement& GetRestPlacement(int node) const { return m_RestPlacements[node]; }

    /// A joint's world transform in the bind pose; none for any other node.
    const std::optional<mat4x4>& GetBindPose(int node) const { return m_BindPoses[node]; }

    /// A model has one bind pose for each bone. Where a skin shares joints with an earlier one but was bound
    /// elsewhere, this carries its vertices over; otherwise it is the identity.
    const mat4x4& GetSkinTransform(int skin) const { return m_SkinTransforms.at(skin); }

private:
    void Bind(int skinIndex, const tinygltf::Skin& skin, cGltfAccessors& accessors);
    void PlaceAtRest(const cGltfHierarchy& hierarchy);

    std::vector<cPlacement> m_FilePlacements;
    std::vector<cPlacement> m_RestPlacements;
    std::vector<std::optional<mat4x4>> m_BindPoses;
    std::map<int, mat4x4> m_SkinTransforms;
};
