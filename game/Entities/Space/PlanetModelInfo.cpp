#include "game/Entities/Space/PlanetModelInfo.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

namespace
{
void ReadFlag(const cIASection& section, std::string_view key, bool& flag)
{
    if (const cIAItem* item = section.GetItem(key))
        flag = FloatToInt(item->GetFloat(0)) != 0;
}

void ReadText(const cIASection& section, std::string_view key, CString& text)
{
    if (const cIAItem* item = section.GetItem(key))
        text = item->GetString(0);
}

// Colour components are whole numbers kept as floats.
void ReadColor(const cIASection& section, std::string_view key, tVec3<float>& color)
{
    const cIAItem* item = section.GetItem(key);
    if (!item)
        return;
    color.x = static_cast<float>(FloatToInt(item->GetFloat(0)));
    color.y = static_cast<float>(FloatToInt(item->GetFloat(1)));
    color.z = static_cast<float>(FloatToInt(item->GetFloat(2)));
}

uint8_t LowByte(float component)
{
    return static_cast<uint8_t>(FloatToInt<int64_t>(component) & 0xFF);
}
} // namespace

cPlanetModelInfo::cPlanetModelInfo(const cIASection& section) : m_Name(section.GetName())
{
    ReadFlag(section, "SurfaceState", m_SurfaceState);
    ReadFlag(section, "Cloud0State", m_Cloud0State);
    ReadFlag(section, "Cloud1State", m_Cloud1State);
    ReadFlag(section, "GlowState", m_GlowState);
    ReadText(section, "DiffuseTexture", m_DiffuseTexture);
    ReadText(section, "CloudTexture", m_CloudTexture);
    ReadText(section, "LightMapTexture", m_LightMapTexture);
    ReadText(section, "LightLoopTexture", m_LightLoopTexture);
    ReadColor(section, "GlowColor", m_GlowColor);
    ReadColor(section, "AmbientColor", m_AmbientColor);
    if (const cIAItem* item = section.GetItem("AmbientRadiusMultiplier"))
        m_AmbientRadiusMultiplier = item->GetFloat(0);
    ReadText(section, "Modelname", m_Modelname);
    ReadFlag(section, "IsSpecialPlanetInfo", m_IsSpecialPlanetInfo);
}

std::array<uint8_t, 3> cPlanetModelInfo::GetAmbientColorBytes() const
{
    return {LowByte(m_AmbientColor.z), LowByte(m_AmbientColor.y), LowByte(m_AmbientColor.x)};
}
