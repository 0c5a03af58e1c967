#include "COMMON/Graphics/Images/Image3dServer.h"

#include "COMMON/Graphics/Shared/GraphicsLanguage.h"
#include "COMMON/System/DirFinder.h"

namespace
{
CString Localize(CString name)
{
    const cGraphicsLanguage& language = cGraphicsLanguage::Get();
    if (!language.IsSet())
        return name;

    CString localized = name.MakeLower();
    if (localized.Replace(cGraphicsLanguage::COMMON_DIRECTORY, language.GetDirectory()) > 0 &&
        cDirFinder::Get().Resolve(localized))
        return localized.MakeUpper();
    return name;
}
} // namespace

tRef<cImage3d> cImage3dServer::GetImage(const CString& name, int tileWidth, int tileHeight, ePixelFormat format)
{
    const CString key = Localize(name);
    if (const auto known = m_Images.find(key); known != m_Images.end())
        return known->second;

    tRef<cImage3d> image = MakeRef<cImage3d>(key, tileWidth, tileHeight, format);
    m_Images.emplace(key, image.Get());
    return image;
}

void cImage3dServer::Forget(const cImage3d* image)
{
    std::erase_if(m_Images, [&](const auto& entry) { return entry.second == image; });
}
