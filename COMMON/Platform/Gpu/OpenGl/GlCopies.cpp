#include "COMMON/Platform/Gpu/OpenGl/GlCopies.h"

#include "COMMON/Platform/Gpu/BlockDecoder.h"

namespace
{
struct cGlFormat
{
    GLint m_Internal;
    GLenum m_Channels;
    GLenum m_Type;
};

cGlFormat GlFormatOf(ePixelFormat format)
{
    switch (format)
    {
        using enum ePixelFormat;
    case R8G8B8:
        return {GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE};
    case X8R8G8B8:
        return {GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE};
    case R5G6B5:
        return {GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case X1R5G5B5:
        return {GL_RGB8, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
    case A1R5G5B5:
        return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
    case A4R4G4B4:
        return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
    case V8U8:
        return {GL_RG8_SNORM, GL_RG, GL_BYTE};
    default:
        return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
    }
}

/// Compressed formats are no part of OpenGL 3.3, so they are unpacked on the way.
void UploadLevel(const cGpuTexture& texture, uint32_t level)
{
    const uint32_t width = texture.Width(level), height = texture.Height(level);
    std::span<const std::byte> pixels = texture.Bytes(level);
    std::vector<argb> decoded;
    if (IsCompressed(texture.Format()))
    {
        decoded = DecodeBlocks(texture.Format(), width, height, pixels);
        pixels = std::as_bytes(std::span(decoded));
    }

    const cGlFormat format = GlFormatOf(texture.Format());
    glTexImage2D(GL_TEXTURE_2D, level, format.m_Internal, width, height, 0, format.m_Channels, format.m_Type,
                 pixels.data());
}
} // namespace

struct cGlCopies::cCopy : cGpuResource::cDeviceCopy
{
    cCopy(eKind kind, std::shared_ptr<cGarbage> garbage) : m_Kind(kind), m_Garbage(std::move(garbage))
    {
        (kind == eKind::Buffer ? glGenBuffers : glGenTextures)(1, &m_Name);
    }

    ~cCopy() override { m_Garbage->emplace_back(m_Kind, m_Name); }

    eKind m_Kind;
    GLuint m_Name = 0;
    std::shared_ptr<cGarbage> m_Garbage;
};

bool cGlCopies::IsStale(cGpuResource& resource) const
{
    const cCopy* copy = Find(resource);
    return !copy || copy->m_Revision != resource.Revision();
}

GLuint cGlCopies::NameOf(cGpuTexture& texture)
{
    const GLuint name = FindOrCreate(texture, eKind::Texture);
    if (std::exchange(texture.DeviceCopy()->m_Revision, texture.Revision()) == texture.Revision())
        return name;

    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, texture.LevelCount() - 1);
    if (texture.Format() == ePixelFormat::V8U8)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (uint32_t level = 0; level < texture.LevelCount(); ++level)
        UploadLevel(texture, level);
    return name;
}

GLuint cGlCopies::NameOf(cGpuBuffer& buffer)
{
    const GLuint name = BufferOf(buffer);
    if (std::exchange(buffer.DeviceCopy()->m_Revision, buffer.Revision()) != buffer.Revision())
    {
        glBindBuffer(GL_COPY_WRITE_BUFFER, name);
        glBufferData(GL_COPY_WRITE_BUFFER, buffer.Bytes().size(), buffer.Bytes().data(), GL_STATIC_DRAW);
    }
    return name;
}

GLuint cGlCopies::BufferOf(cGpuResource& resource)
{
    return FindOrCreate(resource, eKind::Buffer);
}

void cGlCopies::CollectGarbage()
{
    for (const auto& [kind, name] : *m_Garbage)
        (kind == eKind::Buffer ? glDeleteBuffers : glDeleteTextures)(1, &name);
    m_Garbage->clear();
}

cGlCopies::cCopy* cGlCopies::Find(cGpuResource& resource) const
{
    // No other kind of device makes copies.
    auto* copy = static_cast<cCopy*>(resource.DeviceCopy().get());
    return copy && copy->m_Garbage == m_Garbage ? copy : nullptr;
}

GLuint cGlCopies::FindOrCreate(cGpuResource& resource, eKind kind)
{
    if (!Find(resource))
        resource.DeviceCopy() = std::make_unique<cCopy>(kind, m_Garbage);
    return Find(resource)->m_Name;
}
