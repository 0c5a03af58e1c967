#pragma once

#include "COMMON/Platform/Gpu/GpuBuffer.h"
#include "COMMON/Platform/Gpu/GpuTexture.h"

#include <epoxy/gl.h>

/// OpenGL's copies of buffers and textures. A copy is made when it is first drawn from, and deleted some
/// time after its resource has gone, for a draw that is still waiting may need it.
class cGlCopies
{
public:
    /// What a driver takes beyond OpenGL 3.3.
    struct cFormatOffers
    {
        bool m_Rgb565;
        bool m_Blocks; ///< Block-compressed textures.
    };

    /// Looks at what the current context can take.
    cGlCopies();

    /// Whether asking for the name would upload anything.
    bool IsStale(cGpuResource& resource) const;

    /// The name of an up-to-date copy. An upload binds the texture to the active unit.
    GLuint NameOf(cGpuTexture& texture);
    GLuint NameOf(cGpuBuffer& buffer);

    /// A buffer whose life is tied to the resource, whose contents are the caller's business.
    GLuint BufferOf(cGpuResource& resource);

    /// Deletes the copies of resources that have gone. Their names may then come again.
    void CollectGarbage();

private:
    enum class eKind
    {
        Buffer,
        Texture
    };

    struct cCopy;
    using cGarbage = std::vector<std::pair<eKind, GLuint>>;

    cCopy* Find(cGpuResource& resource) const;
    GLuint FindOrCreate(cGpuResource& resource, eKind kind);

    /// Copies hold on to this, and so tell which device is theirs.
    std::shared_ptr<cGarbage> m_Garbage = std::make_shared<cGarbage>();

    cFormatOffers m_Offers;
};
