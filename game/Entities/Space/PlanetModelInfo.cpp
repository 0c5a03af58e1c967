#include "game/Entities/Space/PlanetModelInfo.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Graphics/Textures/TextureCache.h"
#include "COMMON/System/File.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"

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

/// A name that leaves the program's folders is passed over by the planet's model, which draws without it.
void RequireFile(const cIASection& section, std::string_view key, const CString& folder, const char* extension,
                 const char* what)
{
    const cIAItem* item = section.GetItem(key);
    if (!item)
        return;
    const CString name = item->GetString(0);
    if (name.IsEmpty() || !IsPathBelowFolder(name.View()))
        return;
    const CString file = folder + name + extension;
    const bool found = *extension ? FileExists(file) : cTextureCache::FindFile(file.View()).has_value();
    if (!found)
        throw cFileException(ItemFileName(*item, section),
                             CStringFormat("%sthe look [%s] names the %s '%s', which is not in %s",
                                           ItemLinePrefix(*item), section.GetName(), what, name, folder));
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

void cPlanetModelInfo::RequireFiles(const cIASection& section)
{
    RequireFile(section, "Modelname", MODEL_FOLDER, ".bmod", "model");
    for (const char* key : {"DiffuseTexture", "CloudTexture", "LightMapTexture", "LightLoopTexture"})
        RequireFile(section, key, TEXTURE_FOLDER, "", "texture");
}

std::array<uint8_t, 3> cPlanetModelInfo::GetAmbientColorBytes() const
{
    return {LowByte(m_AmbientColor.z), LowByte(m_AmbientColor.y), LowByte(m_AmbientColor.x)};
}
