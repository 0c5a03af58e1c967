#include "COMMON/Graphics/Textures/TextureAtlas.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Textures/Pixels.h"
#include "COMMON/Platform/Gpu/BlockDecoder.h"

#include <algorithm>

namespace
{
constexpr uint32_t RIM = 1;
constexpr uint32_t LONGEST_SIDE = 8192;

ePixelFormat UnpackedFormat(const tRef<cTexture>& texture)
{
    return IsCompressed(texture->GetFormat()) ? ePixelFormat::A8R8G8B8 : texture->GetFormat();
}

/// Cells of one size, in a square that is filled row by row.
struct cGrid
{
    explicit cGrid(std::span<const tRef<cTexture>> textures)
    {
        for (const tRef<cTexture>& texture : textures)
        {
            m_CellWidth = std::max(m_CellWidth, texture->GetWidth() + 2 * RIM);
            m_CellHeight = std::max(m_CellHeight, texture->GetHeight() + 2 * RIM);
        }
        while (size_t{m_Columns} * m_Columns < textures.size())
            ++m_Columns;
        m_Rows = static_cast<uint32_t>((textures.size() + m_Columns - 1) / m_Columns);
    }

    uint32_t GetWidth() const { return m_Columns * m_CellWidth; }
    uint32_t GetHeight() const { return m_Rows * m_CellHeight; }

    uint32_t m_CellWidth = 0, m_CellHeight = 0;
    uint32_t m_Columns = 1, m_Rows = 0;
};

/// The corner is that of the rim.
void PasteWithRim(const cPixelView& picture, cTexture& sheet, uint32_t left, uint32_t top)
{
    const size_t pixelSize = BytesPerElement(picture.m_Format);
    for (uint32_t row = 0; row < picture.m_Height + 2 * RIM; ++row)
    {
        const uint32_t y = std::clamp(row, RIM, picture.m_Height) - RIM;
        auto out = sheet.GetLevelCopy(0).subspan((size_t{top + row} * sheet.GetWidth() + left) * pixelSize).begin();
        for (const auto part :
             {picture.At(0, y), picture.At(0, y, picture.m_Width), picture.At(picture.m_Width - 1, y)})
            out = std::ranges::copy(part, out).out;
    }
}

cAtlasPlace Paste(const cGpuTexture& texture, cTexture& sheet, uint32_t left, uint32_t top)
{
    cPixelView picture = {texture.Bytes(), texture.Width(), texture.Height(), sheet.GetFormat()};
    std::vector<argb> unpacked;
    if (IsCompressed(texture.Format()))
    {
        unpacked = DecodeBlocks(texture.Format(), texture.Width(), texture.Height(), texture.Bytes());
        picture.m_Bytes = std::as_bytes(std::span(unpacked));
    }
    PasteWithRim(picture, sheet, left, top);

    const auto toCoordinates = [&sheet](uint32_t x, uint32_t y) {
        return tVec2<float>(static_cast<float>(x) / static_cast<float>(sheet.GetWidth()),
                            static_cast<float>(y) / static_cast<float>(sheet.GetHeight()));
    };
    return {toCoordinates(left + RIM, top + RIM), toCoordinates(texture.Width(), texture.Height())};
}
} // namespace

std::optional<cTextureAtlas> cTextureAtlas::Pack(std::span<const tRef<cTexture>> textures)
{
    const cGrid grid(textures);
    const bool formatsDiffer =
        std::ranges::adjacent_find(textures, std::not_equal_to(), UnpackedFormat) != textures.end();
    if (textures.empty() || formatsDiffer ||
        std::max(grid.GetWidth(), grid.GetHeight()) > std::min(LONGEST_SIDE, cGfxApi::Caps.MaxTextureSize))
        return std::nullopt;

    cTextureAtlas atlas = {cTexture::New(), {}};
    cTexture& sheet = *atlas.m_Texture;
    sheet.Create(grid.GetWidth(), grid.GetHeight(), 1, 0, UnpackedFormat(textures[0]), ePool::Managed, STORAGE_SYSTEM);
    for (uint32_t cell = 0; cell < textures.size(); ++cell)
    {
        atlas.m_Places.push_back(Paste(*textures[cell]->GetDeviceObject(), sheet,
                                       cell % grid.m_Columns * grid.m_CellWidth,
                                       cell / grid.m_Columns * grid.m_CellHeight));
    }
    sheet.CreateDeviceTextureDefault();
    return atlas;
}
