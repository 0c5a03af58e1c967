#include "COMMON/Graphics/Materials/MaterialReader.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Materials/ShaderSetups.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

#include <algorithm>

namespace
{
constexpr int32_t UNSET = 0x7FFFFFFF;
constexpr size_t MAX_DECLARATION_TOKENS = 256;

struct cShaderSetup
{
    std::string_view m_Name;
    eVertexProgram m_Program;
    cVertexShader::cSetupRoutine m_Routine;
};

constexpr cShaderSetup NO_SETUP = {"", eVertexProgram::Plain, nullptr};
constexpr cShaderSetup SHADER_SETUPS[] = {{"VSS_FACEMORPH", eVertexProgram::Morph, SetupFaceMorphShader},
                                          {"VSS_FACE", eVertexProgram::Plain, SetupFaceShader},
                                          {"VSS_FACEREF", eVertexProgram::Reflection, SetupFaceShader},
                                          {"VSS_BONE4", eVertexProgram::Skin, SetupBone4Shader}};

const cShaderSetup& FindShaderSetup(std::string_view name)
{
    const auto* setup = std::ranges::find(SHADER_SETUPS, name, &cShaderSetup::m_Name);
    return setup == std::end(SHADER_SETUPS) ? NO_SETUP : *setup;
}

void TakeStates(const cMaterialSource& source, cMaterialPass& pass)
{
    pass.SrcBlend = source.SrcBlend;
    pass.DestBlend = source.DestBlend;
    pass.Cull = source.Cull;
    pass.ZWriteEnable = source.ZWriteEnable;
    pass.ZFunc = source.ZFunc;
    pass.AlphaBlendEnable = source.AlphaBlendEnable;
    pass.LightingEnable = source.LightingEnable;
    pass.Colors = source.Colors;
}

bool UsesSpecular(const cMaterialLayer& layer)
{
    return layer.ColorArg1 == eTextureArg::Specular || layer.ColorArg2 == eTextureArg::Specular;
}

void MakePassThrough(cMaterialLayer& layer)
{
    layer.ColorArg1 = eTextureArg::Current;
    layer.ColorArg2 = eTextureArg::Current;
    layer.ColorOp = eTextureOp::SelectArg1;
    layer.AlphaOp = eTextureOp::Disable;
}

/// Not every device takes the specular colour as the argument of a stage.
void ApplySpecularFallback(cMaterialPass& pass)
{
    for (size_t stage = 0; stage < pass.Layers.size(); ++stage)
    {
        if (!UsesSpecular(pass.Layers[stage]))
            continue;
        if (cGfxApi::ValidatedDefaultStages)
            pass.FallbackFlags |= cMaterialPass::USES_SPECULAR;
        else if (stage == 0)
            pass.FallbackFlags = cMaterialPass::UNSUPPORTED;
        else if (stage == 1)
            MakePassThrough(pass.Layers[stage]);
    }
}
} // namespace

cMaterialReader::cMaterialReader(CString path, std::span<const tRef<cTexture>> textures, const cMaterialSource* source)
    : m_Path(std::move(path)), m_Textures(textures), m_Source(source)
{
}

template <class T> void cMaterialReader::Read(const cIASection& section, const char* key, T& field) const
{
    if (const cIAItem* item = FindItem(section, key, 1))
        field = static_cast<T>(item->GetInt());
}

template <class T> void cMaterialReader::Read(const cIASection& section, const char* key, std::optional<T>& field) const
{
    if (const cIAItem* item = FindItem(section, key, 1))
        field = item->GetInt() == UNSET ? std::nullopt : std::optional(static_cast<T>(item->GetInt()));
}

void cMaterialReader::Read(const cIASection& section, const char* key, frgba& field) const
{
    if (const cIAItem* item = FindItem(section, key, 4))
        field = {item->GetFloat(0), item->GetFloat(1), item->GetFloat(2), item->GetFloat(3)};
}

std::vector<cMaterialPass> cMaterialReader::ReadPasses(const cIASection& root) const
{
    std::vector<cMaterialPass> passes;
    for (const cIASection& section : root.RequireSection("Technique").GetSections())
    {
        if (section.GetName() == "Pass")
            passes.push_back(ReadPass(section));
    }
    return passes;
}

cMaterialPass cMaterialReader::ReadPass(const cIASection& section) const
{
    cMaterialPass pass;
    pass.RemoveLayers();
    if (m_Source)
        TakeStates(*m_Source, pass);

    std::vector<uint32_t> declaration;
    for (const cIASection& child : section.GetSections())
    {
        if (child.GetName() == "Layer")
            pass.Layers.push_back(ReadLayer(child, pass.Layers.size()));
        else if (child.GetName() == "VertexFormat")
            ReadVertexFormat(child, declaration);
    }

    Read(section, "Detail", pass.Detail);
    Read(section, "RenderEffect", pass.RenderEffect);
    Read(section, "AlphaSort", pass.AlphaSort);
    ReadRenderStates(section, pass);
    ReadColors(section, pass);
    pass.SetVertexShader(ReadVertexShader(section, declaration));
    ApplySpecularFallback(pass);
    return pass;
}

void cMaterialReader::ReadRenderStates(const cIASection& section, cMaterialPass& pass) const
{
    Read(section, "FillMode", pass.FillMode);
    Read(section, "ShadeMode", pass.ShadeMode);
    Read(section, "Cull", pass.Cull);
    Read(section, "DitherEnable", pass.DitherEnable);
    Read(section, "SpecularEnable", pass.SpecularEnable);
    Read(section, "LightingEnable", pass.LightingEnable);
    Read(section, "NormalizeNormals", pass.NormalizeNormals);
    Read(section, "LocalViewer", pass.LocalViewer);
    Read(section, "ColorVertexEnable", pass.ColorVertexEnable);
    Read(section, "FogEnable", pass.FogEnable);
    Read(section, "AlphaBlendEnable", pass.AlphaBlendEnable);
    Read(section, "SrcBlend", pass.SrcBlend);
    Read(section, "DestBlend", pass.DestBlend);
    Read(section, "ColorWrite", pass.ColorWrite);
    Read(section, "BlendOp", pass.BlendOp);
    Read(section, "ZWriteEnable", pass.ZWriteEnable);
    Read(section, "ZFunc", pass.ZFunc);
    Read(section, "AlphaTestEnable", pass.AlphaTestEnable);
    Read(section, "AlphaRef", pass.AlphaRef);
    Read(section, "AlphaFunc", pass.AlphaFunc);
    Read(section, "StencilEnable", pass.StencilEnable);
    Read(section, "StencilFail", pass.StencilFail);
    Read(section, "StencilZFail", pass.StencilZFail);
    Read(section, "StencilPass", pass.StencilPass);
    Read(section, "StencilFunc", pass.StencilFunc);
    Read(section, "StencilRef", pass.StencilRef);
    Read(section, "StencilMask", pass.StencilMask);
    Read(section, "StencilWriteMask", pass.StencilWriteMask);
    Read(section, "DiffuseMaterialSource", pass.DiffuseMaterialSource);
    Read(section, "SpecularMaterialSource", pass.SpecularMaterialSource);
    Read(section, "AmbientMaterialSource", pass.AmbientMaterialSource);
    Read(section, "EmissiveMaterialSource", pass.EmissiveMaterialSource);
}

void cMaterialReader::ReadColors(const cIASection& section, cMaterialPass& pass) const
{
    Read(section, "DiffuseColor", pass.Colors.Diffuse);
    Read(section, "AmbientColor", pass.Colors.Ambient);
    Read(section, "SpecularColor", pass.Colors.Specular);
    Read(section, "EmissiveColor", pass.Colors.Emissive);
    if (const cIAItem* power = FindItem(section, "Power", 1))
        pass.Colors.Power = static_cast<float>(power->GetInt());
    if (const cIAItem* factor = FindItem(section, "TextureFactor", 4))
        pass.TextureFactor = argb(factor->GetInt(0), factor->GetInt(1), factor->GetInt(2), factor->GetInt(3));
}

cMaterialLayer cMaterialReader::ReadLayer(const cIASection& section, size_t position) const
{
    if (position >= TEXTURE_STAGE_COUNT)
        Fail(CStringFormat("A pass has more than %u layers", TEXTURE_STAGE_COUNT));

    cMaterialLayer layer;
    if (m_Source && position < m_Source->Layers.size())
    {
        const cMaterialSourceLayer& source = m_Source->Layers[position];
        layer.TexCoordIndex = source.TexCoordIndex;
        layer.TextureAddressU = source.TextureAddressU;
        layer.TextureAddressV = source.TextureAddressV;
    }

    if (const cIAItem* textureSource = FindItem(section, "TextureSource", 1))
        layer.SetTexture(FindTexture(textureSource->GetInt()));
    Read(section, "TexCoordIndex", layer.TexCoordIndex);
    Read(section, "TextureTransformFlags", layer.TextureTransformFlags);
    Read(section, "TextureTransformMode", layer.TextureTransformMode);
    Read(section, "TextureTransformMatrix", layer.TextureTransformMatrix);
    Read(section, "ColorArg0", layer.ColorArg0);
    Read(section, "ColorArg1", layer.ColorArg1);
    Read(section, "ColorArg2", layer.ColorArg2);
    Read(section, "ColorOp", layer.ColorOp);
    Read(section, "AlphaArg0", layer.AlphaArg0);
    Read(section, "AlphaArg1", layer.AlphaArg1);
    Read(section, "AlphaArg2", layer.AlphaArg2);
    Read(section, "AlphaOp", layer.AlphaOp);
    Read(section, "ResultArg", layer.ResultArg);
    Read(section, "Filter", layer.Filter);
    Read(section, "TextureAddressU", layer.TextureAddressU);
    Read(section, "TextureAddressV", layer.TextureAddressV);
    Read(section, "TextureAddressW", layer.TextureAddressW);

    const bool matrixExists =
        layer.TextureTransformMatrix >= 0 && layer.TextureTransformMatrix <= cMaterialLayer::MAX_TEXTURE_MATRIX;
    if (layer.TextureTransformMode == eTextureTransformMode::Object && !matrixExists)
        Fail(CStringFormat("There is no texture matrix %d", layer.TextureTransformMatrix));
    return layer;
}

tRef<cTexture> cMaterialReader::FindTexture(int32_t textureSource) const
{
    int32_t number = textureSource;
    if (m_Source)
    {
        const auto layer = std::ranges::find(m_Source->Layers, textureSource, &cMaterialSourceLayer::SourceNumber);
        number = layer == m_Source->Layers.end() ? -1 : layer->TextureNumber;
    }
    return static_cast<size_t>(number) < m_Textures.size() ? m_Textures[number] : nullptr;
}

void cMaterialReader::ReadVertexFormat(const cIASection& section, std::vector<uint32_t>& declaration) const
{
    uint32_t runningRegister = 0;
    for (const cIAItem& item : section.GetItems())
    {
        const int valueCount = item.GetValueCount();
        if (item.GetName() == "Stream")
        {
            declaration.push_back(StreamToken(item.GetInt()));
        }
        else if (item.GetName() == "Reg" && (valueCount == 1 || valueCount == 2))
        {
            const auto target = static_cast<eVertexRegister>(valueCount == 2 ? item.GetInt(1) : runningRegister);
            declaration.push_back(RegisterToken(target, static_cast<eVertexType>(item.GetInt(0))));
            ++runningRegister;
        }
    }
    declaration.push_back(DECLARATION_END);

    if (declaration.size() > MAX_DECLARATION_TOKENS)
        Fail(CStringFormat("A vertex format has more than %u tokens", MAX_DECLARATION_TOKENS));
}

tRef<cVertexShader> cMaterialReader::ReadVertexShader(const cIASection& section,
                                                      std::span<const uint32_t> declaration) const
{
    const cIAItem* file = FindItem(section, "VertexShader", 1);
    if (!file)
        return nullptr;

    const cShaderSetup& setup = FindShaderSetup(section.GetString("VertexShaderSetup"));
    auto shader = MakeRef<cVertexShader>(declaration, "SHADERS/VERTEXSHADERS/" + file->GetString(), setup.m_Program);
    shader->SetSetupRoutine(setup.m_Routine);
    return shader;
}

const cIAItem* cMaterialReader::FindItem(const cIASection& section, const char* key, int valueCount) const
{
    const cIAItem* item = section.GetItem(key);
    if (item && item->GetValueCount() < valueCount)
        Fail(CStringFormat("%s needs %d value(s)", key, valueCount));
    return item;
}

void cMaterialReader::Fail(const CString& detail) const
{
    throw cFileException(m_Path, detail);
}
