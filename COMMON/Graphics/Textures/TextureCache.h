#pragma once

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Graphics/Textures/Texture.h"

#include <optional>
#include <unordered_map>

/// A texture that no file gives, while a cTextureCache::cRefusingMissing lives.
class cMissingTextureException : public cFileException
{
public:
    using cFileException::cFileException;
};

/// Lets all users of a file share one texture. It holds no references: a texture leaves with its last user.
class cTextureCache : public tSingleton<cTextureCache>
{
public:
    /// The file that a name stands for. Case, the kind of slash, a leading "gfx/" and the extension do not count. The
    /// language's directory comes before gfx/; in each, the name's own folder before textures/; in each, DDS before
    /// TGA.
    static std::optional<CString> FindFile(std::string_view name);

    /// The texture of exactly that file, which is loaded unless somebody holds it. Throws as cTexture::Load does.
    tRef<cTexture> Share(std::string_view path);

    void Forget(const cTexture* texture);
    size_t GetCount() const { return m_Textures.size(); }

    /// While one lives, a name without a file throws cMissingTextureException in place of the report on ErrorLog: a
    /// load that reads ahead what play will draw refuses a missing texture, naming it, where play would end the
    /// program.
    class cRefusingMissing
    {
    public:
        cRefusingMissing() { ++Get().m_RefusingMissing; }
        ~cRefusingMissing() { --Get().m_RefusingMissing; }

        cRefusingMissing(const cRefusingMissing&) = delete;
        cRefusingMissing& operator=(const cRefusingMissing&) = delete;
    };

    bool IsRefusingMissing() const { return m_RefusingMissing > 0; }

private:
    std::unordered_map<CString, cTexture*> m_Textures;
    int m_RefusingMissing = 0;
};

namespace cGfxApi
{
/// The shared texture of a name; see cTextureCache::FindFile. Call CreateDeviceTextureDefault before drawing with it.
/// A name without a file goes to ErrorLog, and if that returns, gives null; while a cRefusingMissing lives, it throws.
tRef<cTexture> GetTexture(std::string_view name);
} // namespace cGfxApi
