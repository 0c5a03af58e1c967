#include "COMMON/Platform/Gpu/GpuTexture.h"

#include <algorithm>
#include <bit>
#include <utility>

cGpuTexture::cGpuTexture(const cTextureDescription& description) : m_Description(description)
{
    const uint32_t possibleLevels = std::bit_width(std::max(Width(), Height()));
    if (LevelCount() == 0 || LevelCount() > possibleLevels)
        m_Description.m_LevelCount = possibleLevels;

    AllocateLevels();
}

void cGpuTexture::AllocateLevels() const
{
    for (uint32_t face = 0; face < m_Description.m_FaceCount; ++face)
        for (uint32_t level = 0; level < LevelCount(); ++level)
            m_Levels.emplace_back(PictureSize(Format(), Width(level), Height(level)));
}

void cGpuTexture::LeavePixelsWith(cPixelKeeper& keeper)
{
    if (FaceCount() != 1)
        return;
    TakePixelsBack();
    m_Keeper = &keeper;
    m_Levels.clear();
    m_Levels.shrink_to_fit();
}

namespace
{
/// Stands in for a keeper that has gone with the pixels.
class cLostPixels final : public cGpuTexture::cPixelKeeper
{
public:
    void GiveBack(std::span<std::vector<std::byte>> /*levels*/) override {}
};

constinit cLostPixels lostPixels;
} // namespace

void cGpuTexture::ForgetKeptPixels()
{
    if (m_Keeper)
        m_Keeper = &lostPixels;
}

void cGpuTexture::TakePixelsBack() const
{
    cPixelKeeper* keeper = std::exchange(m_Keeper, nullptr);
    if (!keeper)
        return;
    AllocateLevels();
    keeper->GiveBack(m_Levels);
}

uint32_t cGpuTexture::Width(uint32_t level) const
{
    return std::max(m_Description.m_Width >> level, 1u);
}

uint32_t cGpuTexture::Height(uint32_t level) const
{
    return std::max(m_Description.m_Height >> level, 1u);
}

std::span<const std::byte> cGpuTexture::Bytes(uint32_t level, uint32_t face) const
{
    if (!Has(level, face))
        return {};
    TakePixelsBack();
    return m_Levels[face * LevelCount() + level];
}

cLockedRect cGpuTexture::Lock(uint32_t level, uint32_t face, uint32_t left, uint32_t top)
{
    if (!Has(level, face) || left >= Width(level) || top >= Height(level))
        return {};
    TakePixelsBack();

    const uint32_t edge = IsCompressed(Format()) ? COMPRESSED_BLOCK_EDGE : 1;
    const size_t pitch = RowPitch(Format(), Width(level));
    const size_t offset = top / edge * pitch + left / edge * BytesPerElement(Format());
    return {static_cast<int>(pitch), m_Levels[face * LevelCount() + level].data() + offset};
}

bool cGpuTexture::Has(uint32_t level, uint32_t face) const
{
    return level < LevelCount() && face < m_Description.m_FaceCount;
}
