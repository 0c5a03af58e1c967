#include "COMMON/Graphics/Textures/Texture.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Textures/DdsFile.h"
#include "COMMON/Graphics/Textures/Pixels.h"
#include "COMMON/Graphics/Textures/TextureCache.h"
#include "COMMON/Graphics/Textures/TgaFile.h"
#include "COMMON/System/File.h"

#include <algorithm>

namespace
{
std::vector<cByteBuffer> OneLevel(cByteBuffer pixels)
{
    std::vector<cByteBuffer> levels;
    levels.push_back(std::move(pixels));
    return levels;
}
} // namespace

cTexture::~cTexture()
{
    if (cTextureCache::Exists() && !m_Name.IsEmpty())
        cTextureCache::Get().Forget(this);
}

void cTexture::Create(uint32_t width, uint32_t height, uint32_t levelCount, uint32_t usage, ePixelFormat format,
                      ePool pool, uint32_t storage)
{
    levelCount = std::clamp(levelCount, 1u, PossibleLevelCount(width, height));
    Replace(width, height, format, std::vector<cByteBuffer>(levelCount));
    for (uint32_t level = 0; level < levelCount; ++level)
        AllocLevelCopy(level);

    m_Usage = usage;
    m_Pool = pool;
    if (storage & STORAGE_DEVICE)
        Upload();
}

void cTexture::CreateFromPixels(const cPixelView& picture, uint32_t left, uint32_t top, uint32_t width, uint32_t height)
{
    Replace(width, height, picture.m_Format, OneLevel(CutPixels(picture, left, top, width, height)));
}

void cTexture::Load(const CString& path)
{
    const CString name = StringToLower(path);
    if (!name.EndsWith(".tga") && !name.EndsWith(".dds"))
        throw cFileException(path, "A texture must be a .tga or a .dds file");

    // The levels are read straight into their own buffers, which the texture keeps.
    cFile file(path, cFile::READ);
    if (name.EndsWith(".tga"))
    {
        const TgaHeader header = ReadTgaHeader(file, path);
        Replace(header.Width, header.Height, GetTgaFormat(header), OneLevel(ReadTgaPixels(file, header)));
    }
    else
    {
        const DdsHeader header = ReadDdsHeader(file, path);
        Replace(header.Width, header.Height, GetDdsFormat(header), ReadDdsLevels(file, header));
    }
    m_Name = path;
}

void cTexture::Reload()
{
    const ePixelFormat format = m_Format;
    const bool wasOnDevice = m_Storage & STORAGE_DEVICE;

    Load(m_Name);
    GenerateMipmaps();
    ConvertFormat(format);
    if (wasOnDevice)
        CreateDeviceTextureDefault();
}

void cTexture::CreateDeviceTexture(uint32_t storage, ePixelFormat convertTo, uint32_t usage, ePool pool)
{
    ConvertFormat(convertTo);
    if (m_Storage == storage)
        return;

    if (!m_DeviceObject)
    {
        m_Usage = usage == USAGE_NOT_CHOSEN ? 0 : usage;
        m_Pool = pool == ePool::NotChosen ? ePool::Managed : pool;
        Upload();
    }
    FreeLevelCopies();
}

void cTexture::CreateDeviceTextureDefault(uint32_t storage)
{
    CreateDeviceTexture(storage, ePixelFormat::Unknown, USAGE_NOT_CHOSEN, ePool::NotChosen);
}

void cTexture::ConvertFormat(ePixelFormat format)
{
    const std::optional<ePixelFormat> result = IsEditable() ? ConversionResult(m_Format, format) : std::nullopt;
    if (!result)
        return;
    for (uint32_t level = 0; level < GetLevelCount(); ++level)
        m_LevelCopies[level] = ConvertPixels(ViewLevel(level), *result);
    m_Format = *result;
}

void cTexture::GenerateMipmaps(eMipFilter filter, uint32_t levelCount)
{
    const bool hasByteChannels = m_Format == ePixelFormat::R8G8B8 || m_Format == ePixelFormat::A8R8G8B8;
    if (!IsEditable() || GetLevelCount() > 1 || !hasByteChannels)
        return;

    if (levelCount == 0)
        levelCount = GetFullMipCount(std::min(m_Width, m_Height));
    while (GetLevelCount() < std::min(levelCount, PossibleLevelCount(m_Width, m_Height)))
        m_LevelCopies.push_back(HalvePixels(ViewLevel(GetLevelCount() - 1), filter));
}

void cTexture::ReduceToMax(uint32_t maxWidth, uint32_t maxHeight)
{
    using enum ePixelFormat;
    constexpr uint32_t HIGHEST_LIMIT = 1024;
    if (!IsEditable() || GetLevelCount() > 1 || (m_Format != R8G8B8 && m_Format != A8R8G8B8 && m_Format != R5G6B5))
        return;

    uint32_t shift = 0;
    while (MipSide(m_Width, shift) > std::clamp(maxWidth, 1u, HIGHEST_LIMIT) ||
           MipSide(m_Height, shift) > std::clamp(maxHeight, 1u, HIGHEST_LIMIT))
        ++shift;
    if (shift > 0)
        Replace(MipSide(m_Width, shift), MipSide(m_Height, shift), m_Format,
                OneLevel(SamplePixels(ViewLevel(0), shift)));
}

tRef<cTexture> cTexture::CopyRect(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) const
{
    if (m_LevelCopies.empty() || IsCompressed(m_Format) || x0 >= x1 || y0 >= y1 || x1 > m_Width || y1 > m_Height)
        throw cException("The texture has no such rectangle in memory: " + m_Name);

    const tRef<cTexture> copy = New();
    copy->Create(x1 - x0, y1 - y0, GetLevelCount(), m_Usage, m_Format, m_Pool, STORAGE_SYSTEM);
    for (uint32_t level = 0; level < copy->GetLevelCount(); ++level)
    {
        copy->m_LevelCopies[level] = CutPixels(ViewLevel(level), x0 >> level, y0 >> level, copy->GetLevelWidth(level),
                                               copy->GetLevelHeight(level));
    }
    if (m_DeviceObject)
        copy->Upload();
    return copy;
}

cLockedRect cTexture::LockLevel(uint32_t level, const cPixelRect& rect)
{
    if (!m_DeviceObject || level >= m_DeviceObject->LevelCount())
        return {};
    SetLevelCount(m_DeviceObject->LevelCount());
    if (!m_Locks[level].Bits)
        m_Locks[level] = m_DeviceObject->Lock(level, 0, rect.Left, rect.Top);
    return m_Locks[level];
}

void cTexture::UnlockLevel(uint32_t level)
{
    if (level < m_Locks.size() && std::exchange(m_Locks[level], {}).Bits && m_DeviceObject)
        m_DeviceObject->Unlock();
}

void cTexture::UnlockAll()
{
    for (uint32_t level = 0; level < m_Locks.size(); ++level)
        UnlockLevel(level);
    m_Locks.clear();
}

uint32_t cTexture::GetLevelWidth(uint32_t level) const
{
    return StoredMipSide(m_Format, m_Width, level);
}

uint32_t cTexture::GetLevelHeight(uint32_t level) const
{
    return StoredMipSide(m_Format, m_Height, level);
}

size_t cTexture::GetLevelSize(uint32_t level) const
{
    return PictureSize(m_Format, GetLevelWidth(level), GetLevelHeight(level));
}

void cTexture::Replace(uint32_t width, uint32_t height, ePixelFormat format, std::vector<cByteBuffer> levels)
{
    UnlockAll();
    ReleaseDeviceObject();
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_LevelCopies = std::move(levels);
    m_Storage = STORAGE_SYSTEM;
}

void cTexture::Upload()
{
    if (cGfxApi::Device)
        m_DeviceObject = cGfxApi::Device->CreateTexture({m_Width, m_Height, GetLevelCount(), m_Format});
    if (!m_DeviceObject)
        throw cException(CStringFormat("The device cannot make a texture of %u x %u: %s", m_Width, m_Height, m_Name));
    m_Storage |= STORAGE_DEVICE;

    for (uint32_t level = 0; level < GetLevelCount(); ++level)
    {
        std::ranges::copy(m_LevelCopies[level], LockLevel(level).Bits);
        UnlockLevel(level);
    }
}

cPixelView cTexture::ViewLevel(uint32_t level) const
{
    return {m_LevelCopies[level], GetLevelWidth(level), GetLevelHeight(level), m_Format};
}
