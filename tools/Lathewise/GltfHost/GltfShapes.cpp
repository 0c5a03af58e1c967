#include "tools/Lathewise/GltfHost/GltfShapes.h"

namespace
{
cHostModifier MakeSkin(const cGltfGeometry& geometry, const cWeldedMesh& welded)
{
    cHostModifier modifier{CLASS_SKIN_MODIFIER};
    for (const int source : welded.m_SourceVertices)
        modifier.m_Skin.m_Points.push_back(geometry.m_Weights[source]);
    return modifier;
}

std::string GetTargetName(const tinygltf::Mesh& mesh, int target)
{
    if (mesh.extras.Has("targetNames"))
    {
        const tinygltf::Value& names = mesh.extras.Get("targetNames");
        if (names.IsArray() && names.Get(target).IsString())
            return names.Get(target).Get<std::string>();
    }
    return "Target" + std::to_string(target + 1);
}

cHostModifier MakeMorpher(const tinygltf::Mesh& mesh, const cGltfGeometry& geometry, const cWeldedMesh& welded)
{
    cHostModifier modifier{CLASS_MORPHER_MODIFIER};
    modifier.m_MorphChannels.push_back({"Base", welded.m_Mesh.m_Vertices});
    for (int target = 0; target < std::ssize(geometry.m_TargetOffsets); ++target)
    {
        cHostMorphChannel& channel =
            modifier.m_MorphChannels.emplace_back(cHostMorphChannel{GetTargetName(mesh, target)});
        for (const int source : welded.m_SourceVertices)
            channel.m_Points.push_back(geometry.m_Positions[source] + geometry.m_TargetOffsets[target][source]);
    }
    return modifier;
}
} // namespace

cGltfShapes::cGltfShapes(const tinygltf::Model& model, const cGltfPoses& poses, cGltfAccessors& accessors,
                         std::vector<std::string>& warnings)
    : m_Model(model), m_Poses(poses), m_Accessors(accessors), m_Warnings(warnings), m_Materials(model)
{
}

const cGltfShape* cGltfShapes::Find(const tinygltf::Node& node)
{
    if (node.mesh == -1)
        return nullptr;
    const auto [entry, isNew] = m_Shapes.try_emplace({node.mesh, node.skin});
    if (isNew)
        entry->second = Convert(node.mesh, node.skin);
    return entry->second.m_Mesh ? &entry->second : nullptr;
}

cGltfShape cGltfShapes::Convert(int meshIndex, int skinIndex)
{
    const tinygltf::Mesh& mesh = Gltf::At(m_Model.meshes, meshIndex, "mesh");
    const tinygltf::Skin* skin = skinIndex == -1 ? nullptr : &m_Model.skins[skinIndex];
    cGltfGeometry geometry = cGltfGeometry::Read(mesh, skin, m_Accessors);
    if (skin)
    {
        for (Point3& position : geometry.m_Positions)
            position = m_Poses.GetSkinTransform(skinIndex).TransformPoint(position);
    }

    cWeldedMesh welded = Weld(geometry);
    const bool isEmpty = welded.m_Mesh.m_Faces.empty();
    if (isEmpty || geometry.m_HasLeftOutPrimitives)
        m_Warnings.push_back("mesh " + std::to_string(meshIndex) +
                             (isEmpty ? " has no triangles and is left out" : " loses its points and lines"));
    if (isEmpty)
        return {};

    cGltfShape shape{.m_Material = m_Materials.GetForPrimitives(geometry.m_Materials)};
    if (skin)
        shape.m_Modifiers.push_back(MakeSkin(geometry, welded));
    else if (!geometry.m_TargetOffsets.empty())
        shape.m_Modifiers.push_back(MakeMorpher(mesh, geometry, welded));
    shape.m_Mesh = std::make_shared<cHostMesh>(std::move(welded.m_Mesh));
    return shape;
}
