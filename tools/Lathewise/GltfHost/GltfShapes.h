#pragma once

#include "tools/Lathewise/GltfHost/GltfMaterials.h"
#include "tools/Lathewise/GltfHost/GltfPoses.h"
#include "tools/Lathewise/GltfHost/Welding.h"

/// What a node gets from its glTF mesh. A skin's bones are left for the caller to fill in.
struct cGltfShape
{
    std::shared_ptr<const cHostMesh> m_Mesh;
    std::shared_ptr<const cHostMaterial> m_Material;
    std::vector<cHostModifier> m_Modifiers;
};

/// Converts a file's meshes, each once for every skin that it is used with.
class cGltfShapes
{
public:
    cGltfShapes(const tinygltf::Model& model, const cGltfPoses& poses, cGltfAccessors& accessors,
                std::vector<std::string>& warnings);

    /// Null for a node that shows no triangle.
    const cGltfShape* Find(const tinygltf::Node& node);

private:
    cGltfShape Convert(int meshIndex, int skinIndex);

    const tinygltf::Model& m_Model;
    const cGltfPoses& m_Poses;
    cGltfAccessors& m_Accessors;
    std::vector<std::string>& m_Warnings;
    cGltfMaterials m_Materials;
    std::map<std::pair<int, int>, cGltfShape> m_Shapes;
};
