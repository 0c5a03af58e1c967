#include "tools/Lathewise/Exporter/MaterialStates.h"

#include "tools/Lathewise/Exporter/Names.h"

#include <algorithm>

namespace
{
constexpr float POWER_AT_FULL_SHININESS = 100.0f;

struct cBlendRule
{
    eTransparency m_Transparency;
    eBmodBlend m_Source;
    eBmodBlend m_Destination;
};

constexpr cBlendRule BLEND_RULES[] = {
    {eTransparency::Subtractive, eBmodBlend::Zero, eBmodBlend::InverseSourceColour},
    {eTransparency::Additive, eBmodBlend::One, eBmodBlend::One},
    {eTransparency::Filter, eBmodBlend::SourceAlpha, eBmodBlend::InverseSourceAlpha},
};

bool IsTextured(const cHostMaterial& material)
{
    return std::ranges::any_of(material.m_Maps, [](const auto& map) { return map && map->IsMappedBitmap(); });
}
} // namespace

cMaterialStates cMaterialStates::Of(const cHostMaterial& material)
{
    cMaterialStates states{.m_Label = std::string(GetLabel(material.m_Name))};
    if (!material.IsStandard())
        return states;

    states.m_CullMode = material.m_TwoSided ? eBmodCull::None : eBmodCull::Clockwise;
    states.m_Lit = material.m_SelfIllumination < 1.0f;
    states.m_Diffuse = IsTextured(material) ? Point3{1.0f, 1.0f, 1.0f} : material.m_Diffuse;
    states.m_Ambient = material.m_Ambient;
    states.m_Specular = material.m_Specular * material.m_ShininessStrength;
    states.m_Emissive = material.m_SelfIlluminationColour.value_or(material.m_Diffuse * material.m_SelfIllumination);
    states.m_Power = material.m_Shininess * POWER_AT_FULL_SHININESS;

    const auto rule = std::ranges::find(BLEND_RULES, material.m_Transparency, &cBlendRule::m_Transparency);
    if (material.m_Opacity < 1.0f && rule != std::end(BLEND_RULES))
    {
        states.m_SourceBlend = rule->m_Source;
        states.m_DestinationBlend = rule->m_Destination;
        states.m_Blended = true;
    }
    return states;
}
