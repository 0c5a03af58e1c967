#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Graphics/Images/Image3d.h"

#include <unordered_map>

/// Shares images by name. It holds no references: an image leaves with its last user.
class cImage3dServer : public tSingleton<cImage3dServer>
{
public:
    /// Once cGraphicsLanguage is set, case does not count, and "gfx" in the name gives way to the language's directory
    /// where that has the file. The other arguments count only if the image has to be loaded: see cImage3d::Load,
    /// whose exceptions pass through.
    tRef<cImage3d> GetImage(const CString& name, int tileWidth = cImage3d::DEFAULT_TILE_SIDE,
                            int tileHeight = cImage3d::DEFAULT_TILE_SIDE, ePixelFormat format = ePixelFormat::Unknown);

    /// The next request loads the file anew. The image itself stays with its users.
    void Remove(const CString& name) { m_Images.erase(name); }
    void Forget(const cImage3d* image);

    size_t GetCount() const { return m_Images.size(); }

private:
    std::unordered_map<CString, cImage3d*> m_Images;
};
