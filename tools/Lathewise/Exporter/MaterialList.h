#pragma once

#include "tools/Lathewise/Exporter/MaterialStates.h"

#include <map>
#include <span>

struct cBmodTextureSlot
{
    uint32_t m_TextureIndex = 0;
    uint32_t m_CoordinateSet = 0; ///< Among those of the mesh on which the material was first met.
    uint32_t m_MapSlot = 0;
};

struct cBmodMaterial
{
    const cHostMaterial* m_Material = nullptr; ///< Null in a default entry.
    cMaterialStates m_States{};
    std::vector<cBmodTextureSlot> m_TextureSlots{};
};

/// The materials and texture names of the whole model. Entries are only ever appended, so their indices last.
class cMaterialList
{
public:
    /// Materials that would be drawn alike share an entry. `usedChannels` are the map channels of the mesh at hand.
    int FindOrAddMaterial(const cHostMaterial& material, std::span<const int> usedChannels);

    /// For faces that have no material.
    void AddDefault() { m_Materials.emplace_back(); }

    std::span<const cBmodMaterial> GetMaterials() const { return m_Materials; }
    std::span<const std::string> GetTextureNames() const { return m_TextureNames; }

private:
    std::vector<cBmodTextureSlot> MakeTextureSlots(const cHostMaterial& material, std::span<const int> usedChannels);
    uint32_t FindOrAddTexture(const std::string& fileName);

    std::vector<cBmodMaterial> m_Materials;
    std::map<const cHostMaterial*, int> m_IndexOfMaterial;
    std::vector<std::string> m_TextureNames;
};
