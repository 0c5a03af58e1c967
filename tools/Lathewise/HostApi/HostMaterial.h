#pragma once

#include "tools/Lathewise/HostApi/HostTypes.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

inline constexpr int MAP_SLOT_COUNT = 12;
inline constexpr int MAP_SLOT_DIFFUSE = 1;
inline constexpr int MAP_SLOT_SELF_ILLUMINATION = 5;
inline constexpr int MAP_SLOT_BUMP = 8;

/// A texture of a material.
struct cHostTextureMap
{
    static constexpr int SOURCE_MAP_CHANNEL = 0;

    cClassId m_ClassId = CLASS_BITMAP_TEXTURE;
    int m_CoordinateSource = SOURCE_MAP_CHANNEL;
    int m_MapChannel = 1;
    std::string m_FileName{};

    /// Whether it is a picture laid on with the mesh's own coordinates, the one kind that the game can show.
    bool IsMappedBitmap() const
    {
        return m_ClassId == CLASS_BITMAP_TEXTURE && m_CoordinateSource == SOURCE_MAP_CHANNEL;
    }
};

enum class eTransparency
{
    Subtractive = 0,
    Additive = 1,
    Filter = 2,
};

/// A material as it is at the scene's current time. All that follows `m_SubMaterials` counts only in a standard one.
struct cHostMaterial
{
    std::string m_Name{};
    cClassId m_ClassId = CLASS_STANDARD_MATERIAL;
    std::vector<std::shared_ptr<const cHostMaterial>> m_SubMaterials{}; ///< Picked by the faces' material numbers.

    Point3 m_Ambient{};
    Point3 m_Diffuse{};
    Point3 m_Specular{};
    float m_Shininess = 0.0f;
    float m_ShininessStrength = 0.0f;
    float m_Opacity = 1.0f;
    eTransparency m_Transparency = eTransparency::Filter;
    bool m_TwoSided = false;
    float m_SelfIllumination = 0.0f;
    std::optional<Point3> m_SelfIlluminationColour{}; ///< Without one, the material glows in its diffuse colour.
    std::array<std::shared_ptr<const cHostTextureMap>, MAP_SLOT_COUNT> m_Maps{};

    bool IsStandard() const { return m_ClassId == CLASS_STANDARD_MATERIAL; }
};
