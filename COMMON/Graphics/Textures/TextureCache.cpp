#include "COMMON/Graphics/Textures/TextureCache.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Graphics/Shared/GraphicsLanguage.h"
#include "COMMON/System/DirFinder.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/Logs.h"

namespace
{
/// The path below the graphics directory, up to and including its last dot.
CString StemOf(std::string_view name)
{
    const CString prefix = CString(cGraphicsLanguage::COMMON_DIRECTORY) + '/';
    CString key = MakePathKey(name);
    if (key.StartsWith(prefix))
        key = key.Mid(prefix.GetLength());
    return key.Left(key.ReverseFind('.') + 1);
}
} // namespace

std::optional<CString> cTextureCache::FindFile(std::string_view name)
{
    const CString stem = StemOf(name);
    const CString flatStem = "textures/" + stem.Mid(stem.ReverseFind('/') + 1);

    for (const char* directory : {cGraphicsLanguage::Get().GetDirectory().c_str(), cGraphicsLanguage::COMMON_DIRECTORY})
    {
        for (const CString& file : {stem + "dds", stem + "tga", flatStem + "dds", flatStem + "tga"})
        {
            CString path = CString(directory) + '/' + file;
            if (cDirFinder::Get().Resolve(path))
                return path;
        }
    }
    return std::nullopt;
}

tRef<cTexture> cTextureCache::Share(std::string_view path)
{
    const CString key = MakePathKey(path);
    if (const auto known = m_Textures.find(key); known != m_Textures.end())
        return known->second;

    tRef<cTexture> texture = cTexture::New();
    texture->Load(key);
    m_Textures.emplace(key, texture.Get());
    return texture;
}

void cTextureCache::Forget(const cTexture* texture)
{
    std::erase_if(m_Textures, [&](const auto& entry) { return entry.second == texture; });
}

tRef<cTexture> cGfxApi::GetTexture(std::string_view name)
{
    if (const std::optional<CString> path = cTextureCache::FindFile(name))
        return cTextureCache::Get().Share(*path);

    const CString stem = StemOf(name);
    if (cTextureCache::Get().IsRefusingMissing())
    {
        const CString common = CString(cGraphicsLanguage::COMMON_DIRECTORY) + '/';
        // A name without an extension has no stem: the paths tried are then told by the name itself.
        const CString asked = stem.IsEmpty() ? StemOf(CString(name) + '.') : stem;
        const CString askedStem = asked.Left(asked.GetLength() - 1);
        throw cMissingTextureException(common + askedStem,
                                       CStringFormat("Texture not found: neither %s%s nor %stextures/%s is there "
                                                     "as DDS or TGA",
                                                     common, askedStem, common,
                                                     askedStem.Mid(askedStem.ReverseFind('/') + 1)));
    }
    // Named as the data wrote it, so that the modder finds the word to mend, in the form of this platform's paths.
    LogAssertion("Texture not found: " + WithForwardSlashes(name));
    return nullptr;
}
