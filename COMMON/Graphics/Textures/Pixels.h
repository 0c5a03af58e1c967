#pragma once

#include "COMMON/Graphics/GfxApiBuffer.h"

#include <optional>

/// A borrowed, uncompressed picture: rows from the top, with no padding. The functions below make new pixels of one.
struct cPixelView
{
    std::span<const std::byte> m_Bytes;
    uint32_t m_Width;
    uint32_t m_Height;
    ePixelFormat m_Format;

    /// The bytes of that many pixels of a row.
    std::span<const std::byte> At(uint32_t x, uint32_t y, uint32_t count = 1) const;
};

/// The format that comes of asking for one, which may be a close relative; nothing if the pair is not converted.
/// Throws cException for a bump format of 32-bit pixels.
std::optional<ePixelFormat> ConversionResult(ePixelFormat source, ePixelFormat requested);

/// The format is a result of ConversionResult. V8U8 holds the slopes of the red channel, taken as a height that wraps
/// at the edges.
cByteBuffer ConvertPixels(const cPixelView& source, ePixelFormat format);

/// The next mip level of a picture whose channels are bytes.
cByteBuffer HalvePixels(const cPixelView& source, eMipFilter filter);

/// Halves the picture `shift` times by picking one pixel of each block.
cByteBuffer SamplePixels(const cPixelView& source, uint32_t shift);

/// A rectangle of the picture, with zeros where it reaches over the edges.
cByteBuffer CutPixels(const cPixelView& source, uint32_t left, uint32_t top, uint32_t width, uint32_t height);

/// From that size down to one pixel.
uint32_t PossibleLevelCount(uint32_t width, uint32_t height);

/// The side of a mip level: halved that many times, but at least 1.
constexpr uint32_t MipSide(uint32_t side, uint32_t level)
{
    return level < 32 && side >> level != 0 ? side >> level : 1;
}

/// The same, but at least a whole block in a compressed format.
uint32_t StoredMipSide(ePixelFormat format, uint32_t side, uint32_t level);
