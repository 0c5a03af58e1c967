#include "tools/Lathewise/Exporter/MaterialList.h"

#include <algorithm>

namespace
{
bool HaveSameSurface(const cHostMaterial& a, const cHostMaterial& b)
{
    return a.IsStandard() && b.IsStandard() && a.m_Maps == b.m_Maps && a.m_Ambient == b.m_Ambient &&
           a.m_Diffuse == b.m_Diffuse && a.m_Specular == b.m_Specular && a.m_Shininess == b.m_Shininess;
}
} // namespace

int cMaterialList::FindOrAddMaterial(const cHostMaterial& material, std::span<const int> usedChannels)
{
    if (const auto known = m_IndexOfMaterial.find(&material); known != m_IndexOfMaterial.end())
        return known->second;

    cMaterialStates states = cMaterialStates::Of(material);
    const auto twin = std::ranges::find_if(m_Materials, [&](const cBmodMaterial& entry) {
        return entry.m_Material && HaveSameSurface(*entry.m_Material, material) && entry.m_States == states;
    });
    const int index = static_cast<int>(twin - m_Materials.begin());
    if (twin == m_Materials.end())
        m_Materials.push_back({&material, std::move(states), MakeTextureSlots(material, usedChannels)});
    m_IndexOfMaterial.emplace(&material, index);
    return index;
}

std::vector<cBmodTextureSlot> cMaterialList::MakeTextureSlots(const cHostMaterial& material,
                                                              std::span<const int> usedChannels)
{
    std::vector<cBmodTextureSlot> slots;
    for (uint32_t slot = 0; material.IsStandard() && slot < material.m_Maps.size(); ++slot)
    {
        const auto& map = material.m_Maps[slot];
        if (!map || !map->IsMappedBitmap())
            continue;
        const auto channel = std::ranges::find(usedChannels, map->m_MapChannel);
        const auto set = static_cast<uint32_t>(channel == usedChannels.end() ? 0 : channel - usedChannels.begin());
        slots.push_back({FindOrAddTexture(map->m_FileName), set, slot});
    }
    return slots;
}

uint32_t cMaterialList::FindOrAddTexture(const std::string& fileName)
{
    const auto index = static_cast<uint32_t>(std::ranges::find(m_TextureNames, fileName) - m_TextureNames.begin());
    if (index == m_TextureNames.size())
        m_TextureNames.push_back(fileName);
    return index;
}
