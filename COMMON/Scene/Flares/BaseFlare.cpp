#include "COMMON/Scene/Flares/BaseFlare.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Graphics/Materials/MaterialServer.h"
#include "COMMON/Math/InfItemReaders.h"
#include "COMMON/Scene/Flares/Flare.h"
#include "COMMON/System/DataPlaceScope.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzerServer.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"

namespace
{

constexpr const char* TEXTURE_DIRECTORY = "GFX/TEXTURES/FLARE/";
constexpr const char* MATERIAL_DIRECTORY = "SHADERS/MATERIALS/";

cMaterial& GetMaterial(const cIASection& section)
{
    const cIAItem& texture = section.RequireItem("Texture");
    const CString texturePath = TEXTURE_DIRECTORY + texture.GetString();
    const CString materialPath = MATERIAL_DIRECTORY + section.RequireItem("Material").GetString();
    cMaterial* material = nullptr;
    const cDataPlaceScope place(ItemPlace(texture, &section));
    try
    {
        material = cMaterialServer::GetInstance().GetMaterial(texturePath, materialPath);
    }
    catch (const cException& error)
    {
        throw cFileException(section.GetFileName(), error.GetText());
    }
    if (!material)
        throw cFileException(section.GetFileName(), "There is no texture " + texturePath);
    return *material;
}

cBaseFlare::cQuad ReadQuad(const cIASection& section)
{
    cBaseFlare::cQuad quad;
    quad.m_Material = &GetMaterial(section);
    section.Read("Size", quad.m_Size);
    section.Read("Offset", quad.m_Offset);
    section.Read("ZTest", quad.m_ZTest);
    if (const cIAItem* color = section.GetItem("Color"))
        quad.m_Color = InfItemToArgb(*color);
    return quad;
}

} // namespace

std::unique_ptr<c3dRoot> cBaseFlare::CreateInstance() const
{
    return std::make_unique<cFlare>();
}

void cBaseFlare::Load(const CString& path)
{
    std::vector<cQuad> quads;
    for (const cIASection& section : cInfAnalyzerServer::Get().Get(path, "BaseFlare").GetRootSection().GetSections())
        quads.push_back(ReadQuad(section));

    m_Quads = std::move(quads);
    SetName(StringGetFileName(path));
}
