#include "COMMON/Platform/Gpu/OpenGl/GlCopies.h"

#include "COMMON/Platform/Gpu/BlockDecoder.h"

#include <algorithm>

namespace
{
constexpr std::array<GLint, 4> SAME_CHANNELS{GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};

/// How the pixels of a level are handed to OpenGL, and which of its channels the texture gives when it is sampled.
/// Where a driver can keep the pixels as they come it need not convert them, so 32-bit pixels go as they lie in
/// memory, and the texture swaps red and blue when it is sampled.
struct cGlFormat
{
    GLint m_Internal;
    GLenum m_Channels; ///< 0 for a compressed format, which OpenGL takes as it is.
    GLenum m_Type;
    std::array<GLint, 4> m_Swizzle = SAME_CHANNELS;
};

/// Premultiplied colours are stored like the others; what was multiplied in stays in.
cGlFormat CompressedFormatOf(ePixelFormat format)
{
    switch (format)
    {
        using enum ePixelFormat;
    case Dxt1:
        return {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0};
    case Dxt2:
    case Dxt3:
        return {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0};
    default:
        return {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0};
    }
}

cGlFormat UncompressedFormatOf(ePixelFormat format, bool hasRgb565)
{
    switch (format)
    {
        using enum ePixelFormat;
    case R8G8B8:
        return {GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE};
    case X8R8G8B8:
        return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, {GL_BLUE, GL_GREEN, GL_RED, GL_ONE}};
    case R5G6B5:
        return {hasRgb565 ? GL_RGB565 : GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case X1R5G5B5:
        return {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, {GL_RED, GL_GREEN, GL_BLUE, GL_ONE}};
    case A1R5G5B5:
        return {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
    case A4R4G4B4:
        return {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
    case V8U8:
        return {GL_RG8_SNORM, GL_RG, GL_BYTE, {GL_RED, GL_GREEN, GL_ONE, GL_ONE}};
    default:
        return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, {GL_BLUE, GL_GREEN, GL_RED, GL_ALPHA}};
    }
}

/// Compressed pixels that the driver cannot take are unpacked to 32-bit ones on the way.
cGlFormat GlFormatOf(ePixelFormat format, const cGlCopies::cFormatOffers& offers)
{
    if (!IsCompressed(format))
        return UncompressedFormatOf(format, offers.m_Rgb565);
    return offers.m_Blocks ? CompressedFormatOf(format) : UncompressedFormatOf(ePixelFormat::A8R8G8B8, offers.m_Rgb565);
}

/// Whether OpenGL gives back exactly the bytes that it took. Channels of unsigned fractions come back as they went
/// in, even where the driver keeps them with more bits; a signed one may not (-128 is -127 to OpenGL). Blocks that the
/// driver takes as they are come back as they went in, but not those that were unpacked on the way.
bool KeepsTheBytes(ePixelFormat format, const cGlCopies::cFormatOffers& offers)
{
    using enum ePixelFormat;
    constexpr ePixelFormat EXACT[] = {R8G8B8, A8R8G8B8, X8R8G8B8, R5G6B5, X1R5G5B5, A1R5G5B5, A4R4G4B4};
    if (IsCompressed(format))
        return offers.m_Blocks;
    return std::ranges::find(EXACT, format) != std::end(EXACT);
}

void UploadLevel(const cGpuTexture& texture, uint32_t level, const cGlFormat& format)
{
    const uint32_t width = texture.Width(level), height = texture.Height(level);
    std::span<const std::byte> pixels = texture.Bytes(level);
    if (format.m_Channels == 0)
        return glCompressedTexImage2D(GL_TEXTURE_2D, level, format.m_Internal, width, height, 0, pixels.size(),
                                      pixels.data());

    std::vector<argb> decoded;
    if (IsCompressed(texture.Format()))
    {
        decoded = DecodeBlocks(texture.Format(), width, height, pixels);
        pixels = std::as_bytes(std::span(decoded));
    }
    glTexImage2D(GL_TEXTURE_2D, level, format.m_Internal, width, height, 0, format.m_Channels, format.m_Type,
                 pixels.data());
}
} // namespace

struct cGlCopies::cCopy : cGpuResource::cDeviceCopy, cGpuTexture::cPixelKeeper, cGpuBuffer::cByteKeeper
{
    static bool IsBuffer(eKind kind) { return kind == eKind::Buffer || kind == eKind::PlainBuffer; }

    cCopy(cGpuResource& resource, eKind kind, std::shared_ptr<cShared> shared)
        : m_Kind(kind),
          m_Texture(kind == eKind::Texture ? static_cast<cGpuTexture*>(&resource) : nullptr),
          m_Buffer(kind == eKind::Buffer ? static_cast<cGpuBuffer*>(&resource) : nullptr),
          m_Shared(std::move(shared))
    {
        (IsBuffer(kind) ? glGenBuffers : glGenTextures)(1, &m_Name);
        if (m_Texture)
            m_Shared->m_TextureCopies.insert(this);
        if (m_Buffer)
            m_Shared->m_BufferCopies.insert(this);
    }

    ~cCopy() override
    {
        m_Shared->m_Garbage.emplace_back(m_Kind, m_Name);
        m_Shared->m_TextureCopies.erase(this);
        m_Shared->m_BufferCopies.erase(this);
    }

    /// Leaves the buffer bound for reading as it found it; nothing draws from that binding.
    void GiveBack(std::span<std::byte> bytes) override
    {
        GLint bound = 0;
        glGetIntegerv(GL_COPY_READ_BUFFER_BINDING, &bound);
        glBindBuffer(GL_COPY_READ_BUFFER, m_Name);
        glGetBufferSubData(GL_COPY_READ_BUFFER, 0, static_cast<GLsizeiptr>(bytes.size()), bytes.data());
        glBindBuffer(GL_COPY_READ_BUFFER, static_cast<GLuint>(bound));
    }

    /// Leaves the binding of the active unit and the packing of pixels as it found them, which the device relies on.
    void GiveBack(std::span<std::vector<std::byte>> levels) override
    {
        GLint bound = 0, alignment = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
        glBindTexture(GL_TEXTURE_2D, m_Name);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Only the internal format depends on what the driver offers, and reading back does not ask for it. Blocks are
        // kept here only where the driver took them as they are.
        const cGlFormat format = UncompressedFormatOf(m_Texture->Format(), false);
        for (uint32_t level = 0; level < levels.size(); ++level)
        {
            if (IsCompressed(m_Texture->Format()))
                glGetCompressedTexImage(GL_TEXTURE_2D, level, levels[level].data());
            else
                glGetTexImage(GL_TEXTURE_2D, level, format.m_Channels, format.m_Type, levels[level].data());
        }
        glPixelStorei(GL_PACK_ALIGNMENT, alignment);
        glBindTexture(GL_TEXTURE_2D, bound);
    }

    eKind m_Kind;
    GLuint m_Name = 0;
    cGpuTexture* m_Texture; ///< Which owns this copy; null for a buffer or a plain texture.
    cGpuBuffer* m_Buffer;   ///< Which owns this copy; null for a texture or a plain buffer.
    std::shared_ptr<cShared> m_Shared;
};

cGlCopies::cGlCopies()
    : m_Offers{.m_Rgb565 = epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility"),
               .m_Blocks = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc")}
{
}

bool cGlCopies::IsStale(cGpuResource& resource) const
{
    const cCopy* copy = Find(resource);
    return !copy || copy->m_Revision != resource.Revision();
}

cGlCopies::~cGlCopies()
{
    // The textures may outlast the device, and their pixels are theirs.
    if (!m_GivesPixelsBack)
        return;
    for (cCopy* copy : m_Shared->m_TextureCopies)
        copy->m_Texture->TakePixelsBack();
    for (cCopy* copy : m_Shared->m_BufferCopies)
        copy->m_Buffer->TakeBytesBack();
}

void cGlCopies::ForgetKeptPixels()
{
    m_GivesPixelsBack = false;
    for (cCopy* copy : m_Shared->m_TextureCopies)
        copy->m_Texture->ForgetKeptPixels();
    for (cCopy* copy : m_Shared->m_BufferCopies)
        copy->m_Buffer->ForgetKeptBytes();
}

GLuint cGlCopies::NameOf(cGpuTexture& texture)
{
    const GLuint name = FindOrCreate(texture, eKind::Texture);
    const uint32_t former = std::exchange(texture.DeviceCopy()->m_Revision, texture.Revision());
    if (former == texture.Revision())
        return name;

    const cGlFormat format = GlFormatOf(texture.Format(), m_Offers);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, texture.LevelCount() - 1);
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, format.m_Swizzle.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (uint32_t level = 0; level < texture.LevelCount(); ++level)
        UploadLevel(texture, level, format);

    // A picture that is drawn as it was made is held once, here. One that is written again after its first upload
    // keeps its pixels, so that every write does not have to fetch them first.
    if (former == 0 && KeepsTheBytes(texture.Format(), m_Offers) && texture.FaceCount() == 1)
        texture.LeavePixelsWith(*Find(texture));
    return name;
}

GLuint cGlCopies::NameOf(cGpuIndexBuffer& buffer)
{
    // Draws are checked against the highest index, which the buffer learns from its bytes while it has them.
    buffer.HighestIndex();
    return Upload(buffer);
}

GLuint cGlCopies::Upload(cGpuBuffer& buffer)
{
    const GLuint name = FindOrCreate(buffer, eKind::Buffer);
    const uint32_t former = std::exchange(buffer.DeviceCopy()->m_Revision, buffer.Revision());
    if (former == buffer.Revision())
        return name;

    glBindBuffer(GL_COPY_WRITE_BUFFER, name);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(buffer.Size()), buffer.Bytes().data(), GL_STATIC_DRAW);
    // As with textures: a buffer that is drawn as it was filled is held once, here; one that is written again keeps
    // its bytes from then on.
    if (former == 0)
        buffer.LeaveBytesWith(*Find(buffer));
    return name;
}

GLuint cGlCopies::BufferOf(cGpuResource& resource)
{
    return FindOrCreate(resource, eKind::PlainBuffer);
}

void cGlCopies::UploadTextures()
{
    // An upload neither makes nor ends a copy, so the set stays as it is while it is walked.
    for (cCopy* copy : m_Shared->m_TextureCopies)
        NameOf(*copy->m_Texture);
}

void cGlCopies::CollectGarbage()
{
    for (const auto& [kind, name] : m_Shared->m_Garbage)
        (cCopy::IsBuffer(kind) ? glDeleteBuffers : glDeleteTextures)(1, &name);
    m_Shared->m_Garbage.clear();
}

cGlCopies::cCopy* cGlCopies::Find(cGpuResource& resource) const
{
    // No other kind of device makes copies.
    auto* copy = static_cast<cCopy*>(resource.DeviceCopy().get());
    return copy && copy->m_Shared == m_Shared ? copy : nullptr;
}

GLuint cGlCopies::FindOrCreate(cGpuResource& resource, eKind kind)
{
    if (!Find(resource))
        resource.DeviceCopy() = std::make_unique<cCopy>(resource, kind, m_Shared);
    return Find(resource)->m_Name;
}
