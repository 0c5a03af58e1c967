#pragma once

#include "tools/Lathewise/HostApi/HostMaterial.h"

enum class eBmodBlend : uint32_t
{
    Zero = 1,
    One = 2,
    InverseSourceColour = 4,
    SourceAlpha = 5,
    InverseSourceAlpha = 6,
};

enum class eBmodCull : uint32_t
{
    None = 1,
    Clockwise = 2,
};

/// All that the model stores of a material besides its textures.
struct cMaterialStates
{
    std::string m_Label{}; ///< Names the game's material file.
    eBmodBlend m_SourceBlend = eBmodBlend::One;
    eBmodBlend m_DestinationBlend = eBmodBlend::Zero;
    eBmodCull m_CullMode = eBmodCull::Clockwise;
    bool m_Blended = false; ///< A blended material writes no depth.
    bool m_Lit = true;
    Point3 m_Diffuse{0.5f, 0.5f, 0.5f};
    Point3 m_Ambient{};
    Point3 m_Specular{};
    Point3 m_Emissive{};
    float m_Power = 0.0f;

    /// A material that is not a standard one keeps the defaults, but for its label.
    static cMaterialStates Of(const cHostMaterial& material);

    bool operator==(const cMaterialStates&) const = default;
};
