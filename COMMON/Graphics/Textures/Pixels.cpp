#include "COMMON/Graphics/Textures/Pixels.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Math/Argb.h"

#include <algorithm>
#include <bit>
#include <cstring>

using enum ePixelFormat;

namespace
{
argb ReadColor(const cPixelView& picture, uint32_t x, uint32_t y)
{
    // Blue, green and red come first either way, so three bytes leave the alpha opaque.
    const std::span<const std::byte> bytes = picture.At(x, y);
    uint32_t color = ArgbBlack.value;
    std::memcpy(&color, bytes.data(), bytes.size());
    return color;
}

template <ePixelFormat Format> constexpr uint32_t PackColor(argb color)
{
    const uint32_t alpha = color.Alpha(), red = color.Red(), green = color.Green(), blue = color.Blue();
    if constexpr (Format == R5G6B5)
        return red >> 3 << 11 | green >> 2 << 5 | blue >> 3;
    else if constexpr (Format == A1R5G5B5)
        return alpha >> 7 << 15 | red >> 3 << 10 | green >> 3 << 5 | blue >> 3;
    else if constexpr (Format == A4R4G4B4)
        return alpha >> 4 << 12 | red >> 4 << 8 | green >> 4 << 4 | blue >> 4;
    else
        return color.value;
}

/// Converts pixel after pixel in one loop, with the sizes and the packing known to the compiler: every font page
/// goes through here at every start.
template <size_t SourceSize, ePixelFormat Format> cByteBuffer PackPixels(const cPixelView& source)
{
    constexpr size_t resultSize = Format == A8R8G8B8 ? 4 : 2;
    const size_t count = std::min(size_t{source.m_Width} * source.m_Height, source.m_Bytes.size() / SourceSize);
    const size_t size = PictureSize(Format, source.m_Width, source.m_Height);
    cByteBuffer pixels = count * resultSize == size ? cByteBuffer(size) : cByteBuffer(size, std::byte{});

    const std::byte* in = source.m_Bytes.data();
    std::byte* out = pixels.data();
    for (size_t pixel = 0; pixel < count; ++pixel, in += SourceSize, out += resultSize)
    {
        uint32_t color = ArgbBlack.value; // as in ReadColor
        std::memcpy(&color, in, SourceSize);
        const uint32_t packed = PackColor<Format>(color);
        std::memcpy(out, &packed, resultSize);
    }
    return pixels;
}

template <ePixelFormat Format> cByteBuffer PackPixels(const cPixelView& source)
{
    return source.m_Format == R8G8B8 ? PackPixels<3, Format>(source) : PackPixels<4, Format>(source);
}

uint32_t ToSignedByte(int value)
{
    return static_cast<uint8_t>(std::clamp(value, INT8_MIN, INT8_MAX));
}

uint32_t PackSlopes(const cPixelView& heights, uint32_t x, uint32_t y)
{
    const int here = ReadColor(heights, x, y).Red();
    const int above = ReadColor(heights, x, (y == 0 ? heights.m_Height : y) - 1).Red();
    const int left = ReadColor(heights, (x == 0 ? heights.m_Width : x) - 1, y).Red();
    return ToSignedByte(here - above) | ToSignedByte(here - left) << 8;
}

/// The pixels of a picture, each written whole by `paint(x, y, itsBytes)`.
cByteBuffer PaintPixels(ePixelFormat format, uint32_t width, uint32_t height, auto paint)
{
    cByteBuffer pixels(PictureSize(format, width, height));
    const size_t pixelSize = BytesPerElement(format);
    for (uint32_t y = 0; y < height; ++y)
    {
        for (uint32_t x = 0; x < width; ++x)
            paint(x, y, std::span(pixels).subspan((size_t{y} * width + x) * pixelSize, pixelSize));
    }
    return pixels;
}

/// Beyond the right or the lower edge, the pixel on that edge.
std::span<const std::byte> NearestPixel(const cPixelView& picture, uint32_t x, uint32_t y)
{
    return picture.At(std::min(x, picture.m_Width - 1), std::min(y, picture.m_Height - 1));
}
} // namespace

std::span<const std::byte> cPixelView::At(uint32_t x, uint32_t y, uint32_t count) const
{
    const size_t pixelSize = BytesPerElement(m_Format);
    return m_Bytes.subspan((size_t{y} * m_Width + x) * pixelSize, count * pixelSize);
}

std::optional<ePixelFormat> ConversionResult(ePixelFormat source, ePixelFormat requested)
{
    const bool has32Bits = source == A8R8G8B8 || source == X8R8G8B8;
    if (!has32Bits && source != R8G8B8)
        return std::nullopt;
    if (requested == R5G6B5 || requested == A1R5G5B5 || requested == A4R4G4B4)
        return requested;

    if (has32Bits)
    {
        if (requested == V8U8 || requested == L6V5U5 || requested == X8L8V8U8)
            throw cException("Ezek a formatumok meg nincsennek megirva!");
        return std::nullopt;
    }

    if (requested == A8R8G8B8 || requested == X8R8G8B8)
        return A8R8G8B8;
    if (requested == X1R5G5B5)
        return A1R5G5B5;
    return requested == V8U8 ? std::optional(V8U8) : std::nullopt;
}

cByteBuffer ConvertPixels(const cPixelView& source, ePixelFormat format)
{
    switch (format)
    {
    case R5G6B5:
        return PackPixels<R5G6B5>(source);
    case A1R5G5B5:
        return PackPixels<A1R5G5B5>(source);
    case A4R4G4B4:
        return PackPixels<A4R4G4B4>(source);
    case A8R8G8B8:
        return PackPixels<A8R8G8B8>(source);
    default:
        return PaintPixels(format, source.m_Width, source.m_Height,
                           [&](uint32_t x, uint32_t y, std::span<std::byte> out) {
                               const uint32_t slopes = PackSlopes(source, x, y);
                               std::memcpy(out.data(), &slopes, out.size());
                           });
    }
}

cByteBuffer HalvePixels(const cPixelView& source, eMipFilter filter)
{
    const uint32_t step = filter == eMipFilter::Box ? 1 : 0;
    const auto paint = [&](uint32_t x, uint32_t y, std::span<std::byte> out) {
        const std::span<const std::byte> block[] = {
            NearestPixel(source, 2 * x, 2 * y), NearestPixel(source, 2 * x + step, 2 * y),
            NearestPixel(source, 2 * x, 2 * y + step), NearestPixel(source, 2 * x + step, 2 * y + step)};
        for (size_t channel = 0; channel < out.size(); ++channel)
        {
            unsigned sum = 0;
            for (const std::span<const std::byte> pixel : block)
                sum += std::to_integer<unsigned>(pixel[channel]);
            out[channel] = static_cast<std::byte>(sum / std::size(block));
        }
    };
    return PaintPixels(source.m_Format, MipSide(source.m_Width, 1), MipSide(source.m_Height, 1), paint);
}

cByteBuffer SamplePixels(const cPixelView& source, uint32_t shift)
{
    const auto paint = [&](uint32_t x, uint32_t y, std::span<std::byte> out) {
        std::ranges::copy(NearestPixel(source, (x << shift) + shift, (y << shift) + shift), out.begin());
    };
    return PaintPixels(source.m_Format, MipSide(source.m_Width, shift), MipSide(source.m_Height, shift), paint);
}

cByteBuffer CutPixels(const cPixelView& source, uint32_t left, uint32_t top, uint32_t width, uint32_t height)
{
    const uint32_t columns = left < source.m_Width ? std::min(width, source.m_Width - left) : 0;
    const uint32_t rows = top < source.m_Height && columns > 0 ? std::min(height, source.m_Height - top) : 0;
    const size_t size = PictureSize(source.m_Format, width, height);
    cByteBuffer pixels = columns == width && rows == height ? cByteBuffer(size) : cByteBuffer(size, std::byte{});

    const size_t pitch = RowPitch(source.m_Format, width);
    for (uint32_t row = 0; row < rows; ++row)
        std::ranges::copy(source.At(left, top + row, columns), pixels.data() + row * pitch);
    return pixels;
}

uint32_t PossibleLevelCount(uint32_t width, uint32_t height)
{
    return std::bit_width(std::max({width, height, 1u}));
}

uint32_t StoredMipSide(ePixelFormat format, uint32_t side, uint32_t level)
{
    return std::max(MipSide(side, level), IsCompressed(format) ? COMPRESSED_BLOCK_EDGE : 1);
}
