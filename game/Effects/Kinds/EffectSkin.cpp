#include "game/Effects/Kinds/EffectSkin.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Graphics/Textures/TextureCache.h"
#include "COMMON/System/FileFinder.h"

#include <algorithm>

namespace
{
std::vector<CString> ListFiles(const CString& directory, const CString& extension)
{
    std::vector<CString> paths;
    for (const cFileFinder::cEntry& entry : cFileFinder(directory, "*." + extension))
    {
        if (!entry.m_IsDirectory)
            paths.push_back(directory + entry.m_Name);
    }
    std::ranges::sort(paths, {}, &CString::View);
    return paths;
}

/// A name without a folder or an extension stands for no sequence.
std::vector<CString> ListSequence(const CString& name)
{
    const CString directory = name.Left(name.GetLength() - StringGetFileName(name).GetLength());
    if (directory.IsEmpty() || name.Find('.') < 0)
        return {};

    std::vector<CString> frames = ListFiles(directory, StringGetExtension(name));
    return frames.empty() ? ListFiles(directory, "DDS") : frames;
}

void AppendTexture(cTextureList& textures, const CString& name)
{
    if (const tRef<cTexture> texture = cGfxApi::GetTexture(name))
    {
        texture->GenerateMipmaps();
        texture->ConvertFormat(ePixelFormat::A8R8G8B8);
        texture->CreateDeviceTextureDefault();
        textures.push_back(texture);
    }
}
} // namespace

void LoadTextureSequence(cTextureList& textures, const CString& name, bool sequence)
{
    for (const tRef<cTexture>& texture : textures)
        texture->Reload();

    cTextureList loaded;
    if (sequence)
    {
        for (const CString& frame : ListSequence(name))
            AppendTexture(loaded, frame);
    }
    else if (!name.IsEmpty())
        AppendTexture(loaded, name);
    textures = std::move(loaded);
}

int SequenceFrame(int count, float position)
{
    return count > 0 ? std::max(FloatToInt(static_cast<float>(count) * position), 0) % count : 0;
}

cTexture* GetSequenceFrame(const cTextureList& textures, float position)
{
    return textures.empty() ? nullptr : textures[SequenceFrame(static_cast<int>(textures.size()), position)].Get();
}

cEffectSkin::cEffectSkin(Effect::cVarSection& parameters)
    : m_MaterialFile(parameters.AddFile("Material", "mat")), m_TextureFile(parameters.AddFile("Texture", "dds"))
{
}

cEffectSkin::cEffectSkin(const Effect::cVarFile& material, const Effect::cVarFile& texture)
    : m_MaterialFile(material), m_TextureFile(texture)
{
}

void cEffectSkin::Load(bool sequence, bool offerTextures)
{
    LoadTextureSequence(m_Textures, m_TextureFile.Get(), sequence);

    if (m_MaterialFile.Get().IsEmpty())
        m_Material.ClearPasses();
    else
        m_Material.Load(m_MaterialFile.Get(), std::span(m_Textures).first(offerTextures ? m_Textures.size() : 0));
}

std::optional<cMaterialPass> cEffectSkin::CopyFirstPass() const
{
    const cMaterialPass* pass = m_Material.GetPass(0);
    return pass && pass->GetLayerCount() > 0 ? std::optional(*pass) : std::nullopt;
}
