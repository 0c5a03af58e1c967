#pragma once

#include "tools/Lathewise/HostApi/HostMaterial.h"

#include <tiny_gltf.h>

/// Makes standard materials of a file's materials, each once.
class cGltfMaterials
{
public:
    explicit cGltfMaterials(const tinygltf::Model& model) : m_Model(model) {}

    /// The material of a mesh whose faces are numbered by this list; -1 stands for the default material.
    std::shared_ptr<const cHostMaterial> GetForPrimitives(const std::vector<int>& indices);

private:
    std::shared_ptr<const cHostMaterial> Get(int index);
    cHostMaterial Convert(const tinygltf::Material& source);
    std::shared_ptr<const cHostTextureMap> GetMap(int texture, int coordinateSet);

    const tinygltf::Model& m_Model;
    std::map<int, std::shared_ptr<const cHostMaterial>> m_Materials;
    std::map<std::pair<int, int>, std::shared_ptr<const cHostTextureMap>> m_Maps; ///< By image and coordinate set.
};
