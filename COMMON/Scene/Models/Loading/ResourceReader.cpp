#include "COMMON/Scene/Models/Loading/ResourceReader.h"

#include "COMMON/Graphics/Api/Queries.h"
#include "COMMON/Graphics/Textures/TextureCache.h"
#include "COMMON/Scene/Flares/BaseFlare.h"
#include "COMMON/Scene/Lights/BaseLight.h"
#include "COMMON/Scene/Sprites/BaseSpriteGroup.h"

namespace
{
constexpr const char* MATERIAL_DIRECTORY = "SHADERS/MATERIALS/";
constexpr const char* FLARE_DIRECTORY = "Effects/Flares/";
constexpr const char* CLOUD_DIRECTORY = "GFX/TEXTURES/CLOUDS/";
constexpr uint32_t FIRST_PIXEL_SHADER_VERSION = 0x0100;

static_assert(sizeof(cMaterialRecord) == 68, "It is read as it lies in the file");

struct cStoredSprite
{
    tVec3<float> m_Position;
    float m_Size;
    argb m_Color;
    float m_Angle;
};

/// Null if there is no such file and the player has chosen to go on.
tRef<cTexture> LoadTexture(const CString& name, ePixelFormat format)
{
    tRef<cTexture> texture = cGfxApi::GetTexture(name);
    if (texture)
    {
        texture->GenerateMipmaps();
        texture->ConvertFormat(format);
        texture->CreateDeviceTextureDefault();
    }
    return texture;
}

tRef<cTexture> LoadCloudTexture(const CString& name)
{
    const CString path = name.FindOneOf("/\\") < 0 ? CLOUD_DIRECTORY + name : name;
    return LoadTexture(path, path.Contains("_EMBM") ? ePixelFormat::V8U8 : ePixelFormat::A8R8G8B8);
}

tRef<cMaterial> LoadCloudMaterial(const CString& name, const tRef<cTexture>& texture)
{
    const tRef<cMaterial> material = MakeRef<cMaterial>();
    material->Load(MATERIAL_DIRECTORY + name, std::array{texture, texture});
    if (cMaterialPass* pass = material->GetPass(0); pass && pass->GetLayerCount() > 0)
        pass->GetLayer(0).SetTexture(texture);
    return material;
}

frgba ReadOpaqueColor(cChunkReader& file)
{
    return frgba(tVec4(file.Read<tVec3<float>>(), 1));
}
} // namespace

void cResourceReader::ReadTexture()
{
    m_File.SkipDwords(1);
    // The cache finds the file whatever its case and extension, so the name goes to it as the model wrote it: a
    // missing texture is then told in the words that the modder must look for.
    m_Textures.push_back(LoadTexture(m_Directory + m_File.ReadString(), ePixelFormat::A8R8G8B8));
}

tRef<cMaterial> cResourceReader::ReadMaterial()
{
    m_File.SkipDwords(1);
    CString name = m_File.ReadName();
    const cMaterialSource source = ReadMaterialSource();
    if (name == "BIGSHIP.MAT" && cGfxApi::GetPixelShaderVersion() >= FIRST_PIXEL_SHADER_VERSION)
        name = "BIGSHIP_GEF3+.MAT";

    const tRef<cMaterial> material = MakeRef<cMaterial>();
    if (!name.IsEmpty())
        material->Load(MATERIAL_DIRECTORY + name, m_Textures, &source);
    return material;
}

// After the layer bindings the chunk holds the exporter's render states and material colours. They are what the
// material loader expects of a model's material source, so every pass starts from them and the material file's own
// keys override them; a writer that fills them with zeros gets zero blends and no lighting wherever its file is
// silent.
cMaterialSource cResourceReader::ReadMaterialSource()
{
    cMaterialSource source;
    for (uint32_t left = m_File.ReadDword(); left > 0; --left)
    {
        cMaterialSourceLayer& layer = source.Layers.emplace_back();
        layer.TextureNumber = m_File.Read<int32_t>();
        layer.TexCoordIndex = m_File.Read<int32_t>();
        layer.TextureAddressU = m_File.Read<eTextureAddress>();
        layer.TextureAddressV = m_File.Read<eTextureAddress>();
        layer.SourceNumber = m_File.Read<int32_t>();
    }
    source.SrcBlend = m_File.Read<eBlend>();
    source.DestBlend = m_File.Read<eBlend>();
    source.ZFunc = m_File.Read<eCompare>();
    source.Cull = m_File.Read<eCull>();
    source.ZWriteEnable = m_File.Read<int32_t>();
    source.AlphaBlendEnable = m_File.Read<int32_t>();
    source.LightingEnable = m_File.Read<int32_t>();
    source.Colors = m_File.Read<cMaterialRecord>();
    return source;
}

void cResourceReader::ReadPointLight(cBase3dNode& parent, size_t end)
{
    m_File.SkipDwords(1);
    const tRef<cBasePointLight> light = MakeRef<cBasePointLight>(m_File.ReadName());
    m_File.SkipStamps();
    light->m_Position = m_File.Read<tVec3<float>>();
    m_File.SkipDwords(1);
    light->m_Diffuse = ReadOpaqueColor(m_File);
    light->m_Specular = ReadOpaqueColor(m_File);
    light->m_Intensity = m_File.ReadFloat();
    light->m_InnerRadius = m_File.ReadFloat();
    light->m_Range = m_File.ReadFloat();
    light->Attach(&parent);
    m_File.WalkChunks(end, [](const cChunkReader::cChunk&) { return false; });
}

void cResourceReader::ReadFlare(cBase3dNode& parent)
{
    const tRef<cBaseFlare> flare = MakeRef<cBaseFlare>();
    m_File.SkipDwords(1);
    flare->m_Position = m_File.Read<tVec3<float>>();
    m_File.SkipDwords(1);
    flare->m_Distance = m_File.ReadFloat();
    m_File.SkipDwords(1);
    flare->Load(FLARE_DIRECTORY + m_File.ReadName());
    flare->Attach(&parent);
}

void cResourceReader::ReadCloud(cBase3dNode& parent)
{
    const uint32_t spriteCount = m_File.ReadCount(sizeof(cStoredSprite));
    const CString materialName = m_File.ReadName();
    const tRef<cTexture> texture = LoadCloudTexture(m_File.ReadName());

    const tRef<cBaseSpriteGroup> group = MakeRef<cBaseSpriteGroup>();
    group->AddTexture(texture);
    for (uint32_t left = spriteCount; left > 0; --left)
    {
        const auto sprite = m_File.Read<cStoredSprite>();
        group->AddSprite(sprite.m_Position, sprite.m_Size, sprite.m_Color, sprite.m_Angle);
    }
    group->m_Material = LoadCloudMaterial(materialName, texture);
    group->Attach(&parent);
}
