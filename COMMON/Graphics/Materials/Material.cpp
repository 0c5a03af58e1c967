#include "COMMON/Graphics/Materials/Material.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Graphics/Api/Queries.h"
#include "COMMON/Graphics/Materials/MaterialReader.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzerServer.h"

namespace
{
constexpr const char* CACHE_GROUP = "Material";
constexpr uint32_t FIRST_PIXEL_SHADER_VERSION = 0x0100;
} // namespace

void cMaterial::Load(const CString& path, std::span<const tRef<cTexture>> textures, const cMaterialSource* source,
                     bool reload)
{
    cInfAnalyzerServer& files = cInfAnalyzerServer::Get();
    if (reload)
        files.Remove(path, CACHE_GROUP);
    m_Passes = cMaterialReader(path, textures, source).ReadPasses(files.Get(path, CACHE_GROUP).GetRootSection());

    m_Name = StringToUpper(path.Mid(path.ReverseFind('/') + 1));
    m_IsBigShip = m_Name == "BIGSHIP.MAT" || m_Name == "BIGSHIP_GEF3+.MAT";
}

void cMaterial::SetTransparency(float alpha)
{
    if (!m_IsBigShip || m_Passes.empty())
        return;

    const bool fades = alpha < 1;
    m_Passes[0].AlphaBlendEnable = fades;
    if (!fades)
        return;

    const argb factor = ArgbWhite.WithAlpha(FloatToInt<uint8_t>(alpha * 255));
    m_Passes[0].TextureFactor = factor;
    if (HasPass(1) && cGfxApi::GetPixelShaderVersion() < FIRST_PIXEL_SHADER_VERSION)
        m_Passes[1].TextureFactor = factor;
}
