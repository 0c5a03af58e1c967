#pragma once

#include "COMMON/Platform/Gpu/GpuBuffer.h"
#include "COMMON/Platform/Gpu/GpuTexture.h"

#include <epoxy/gl.h>

#include <unordered_set>

/// OpenGL's copies of buffers and textures. A copy is made when it is first drawn from, and deleted some
/// time after its resource has gone, for a draw that is still waiting may need it. A texture that is not written after
/// its first upload leaves its pixels with its copy, where OpenGL gives them back as they went in: those of 16, 24 or
/// 32 bits, and blocks where the driver takes them. A vertex or index buffer leaves its bytes so too.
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
    /// Gives every texture and buffer back what it left here, unless ForgetKeptPixels came first. The context must
    /// still be current.
    ~cGlCopies();

    cGlCopies(const cGlCopies&) = delete;
    cGlCopies& operator=(const cGlCopies&) = delete;

    /// Whether asking for the name would upload anything.
    bool IsStale(cGpuResource& resource) const;

    /// The name of an up-to-date copy. An upload binds the texture to the active unit.
    GLuint NameOf(cGpuTexture& texture);
    GLuint NameOf(cGpuVertexBuffer& buffer) { return Upload(buffer); }
    GLuint NameOf(cGpuIndexBuffer& buffer);

    /// A buffer whose life is tied to the resource, whose contents are the caller's business.
    GLuint BufferOf(cGpuResource& resource);

    /// A texture whose life is tied to the resource, whose contents are the caller's business.
    GLuint TextureOf(cGpuResource& resource) { return FindOrCreate(resource, eKind::PlainTexture); }

    /// Gives a new texture its copy, empty as yet, so that UploadTextures knows of it.
    void Adopt(cGpuTexture& texture) { FindOrCreate(texture, eKind::Texture); }

    /// Brings the copy of every texture that has one up to date. Each upload binds its texture to the active unit.
    void UploadTextures();

    /// Deletes the copies of resources that have gone. Their names may then come again.
    void CollectGarbage();

    /// The textures and buffers let what they left here go, and get nothing back.
    void ForgetKeptPixels();

private:
    enum class eKind
    {
        Buffer,
        PlainBuffer,
        Texture,
        PlainTexture
    };

    struct cCopy;

    /// What the copies share with the device that made them, and which they may outlast.
    struct cShared
    {
        std::vector<std::pair<eKind, GLuint>> m_Garbage;
        std::unordered_set<cCopy*> m_TextureCopies; ///< Those that live.
        std::unordered_set<cCopy*> m_BufferCopies;  ///< Those of cGpuBuffers that live.
    };

    GLuint Upload(cGpuBuffer& buffer);

    cCopy* Find(cGpuResource& resource) const;
    GLuint FindOrCreate(cGpuResource& resource, eKind kind);

    /// Copies hold on to this, and so tell which device is theirs.
    std::shared_ptr<cShared> m_Shared = std::make_shared<cShared>();

    cFormatOffers m_Offers;
    bool m_GivesPixelsBack = true;
};
