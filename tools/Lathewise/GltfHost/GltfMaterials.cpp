#include "tools/Lathewise/GltfHost/GltfMaterials.h"

#include "tools/Lathewise/GltfHost/GltfGeometry.h"
#include "tools/Lathewise/GltfHost/GltfValues.h"

#include <algorithm>
#include <charconv>

namespace
{
std::string DecodeUri(std::string_view uri)
{
    constexpr size_t ESCAPE_LENGTH = 3;
    constexpr int HEXADECIMAL = 16;
    std::string decoded;
    while (!uri.empty())
    {
        uint8_t code = 0;
        const bool isEscape =
            uri.size() >= ESCAPE_LENGTH && uri.front() == '%' &&
            std::from_chars(&uri[1], uri.data() + ESCAPE_LENGTH, code, HEXADECIMAL).ptr == uri.data() + ESCAPE_LENGTH;
        decoded += isEscape ? static_cast<char>(code) : uri.front();
        uri.remove_prefix(isEscape ? ESCAPE_LENGTH : 1);
    }
    return decoded;
}

std::string GetFileName(const tinygltf::Image& image, int index)
{
    const bool isEmbedded = image.uri.empty() || image.uri.starts_with("data:");
    return isEmbedded ? "image" + std::to_string(index) + ".tga" : DecodeUri(image.uri);
}
} // namespace

std::shared_ptr<const cHostMaterial> cGltfMaterials::GetForPrimitives(const std::vector<int>& indices)
{
    if (std::ranges::count(indices, indices.front()) == std::ssize(indices))
        return Get(indices.front());

    cHostMaterial material{.m_ClassId = CLASS_MULTI_MATERIAL};
    for (const int index : indices)
        material.m_SubMaterials.push_back(Get(index));
    return std::make_shared<cHostMaterial>(std::move(material));
}

std::shared_ptr<const cHostMaterial> cGltfMaterials::Get(int index)
{
    std::shared_ptr<const cHostMaterial>& material = m_Materials[index];
    if (!material)
        material = std::make_shared<cHostMaterial>(
            Convert(index == -1 ? tinygltf::Material() : Gltf::At(m_Model.materials, index, "material")));
    return material;
}

cHostMaterial cGltfMaterials::Convert(const tinygltf::Material& source)
{
    const tinygltf::PbrMetallicRoughness& surface = source.pbrMetallicRoughness;
    const tVec4 baseColour = Gltf::ToVector(surface.baseColorFactor, 4, Vec4One, "baseColorFactor");

    cHostMaterial material{.m_Name = source.name, .m_Ambient = baseColour.XYZ(), .m_Diffuse = baseColour.XYZ()};
    material.m_Shininess = 1.0f - Gltf::ToFloat(surface.roughnessFactor, "roughnessFactor");
    material.m_Opacity = source.alphaMode == "BLEND" ? baseColour.w : 1.0f;
    material.m_TwoSided = source.doubleSided;
    material.m_SelfIllumination = source.extensions.contains("KHR_materials_unlit") ? 1.0f : 0.0f;
    material.m_SelfIlluminationColour = Gltf::ToVector(source.emissiveFactor, 3, Vec4Zero, "emissiveFactor").XYZ();
    material.m_Maps[MAP_SLOT_DIFFUSE] = GetMap(surface.baseColorTexture.index, surface.baseColorTexture.texCoord);
    material.m_Maps[MAP_SLOT_SELF_ILLUMINATION] = GetMap(source.emissiveTexture.index, source.emissiveTexture.texCoord);
    material.m_Maps[MAP_SLOT_BUMP] = GetMap(source.normalTexture.index, source.normalTexture.texCoord);
    return material;
}

std::shared_ptr<const cHostTextureMap> cGltfMaterials::GetMap(int texture, int coordinateSet)
{
    const int image = texture == -1 ? -1 : Gltf::At(m_Model.textures, texture, "texture").source;
    if (image == -1)
        return nullptr;
    Gltf::CheckIndex(coordinateSet, cGltfGeometry::MOST_COORDINATE_SETS, "texture coordinate set");

    std::shared_ptr<const cHostTextureMap>& map = m_Maps[{image, coordinateSet}];
    if (!map)
    {
        map = std::make_shared<cHostTextureMap>(
            cHostTextureMap{.m_MapChannel = coordinateSet + 1,
                            .m_FileName = GetFileName(Gltf::At(m_Model.images, image, "image"), image)});
    }
    return map;
}
