#include "COMMON/Platform/Gpu/BlockDecoder.h"

#include "COMMON/Datatypes/ByteReader.h"

#include <array>

namespace
{
constexpr uint32_t EDGE = COMPRESSED_BLOCK_EDGE;

using cBlock = std::array<argb, EDGE * EDGE>;

/// `step` of `steps` on the way from a to b.
int Between(int a, int b, int step, int steps)
{
    return (a * (steps - step) + b * step) / steps;
}

argb Between(argb a, argb b, int step, int steps)
{
    return {255, Between(a.Red(), b.Red(), step, steps), Between(a.Green(), b.Green(), step, steps),
            Between(a.Blue(), b.Blue(), step, steps)};
}

argb FromR5G6B5(int packed)
{
    const int red = packed >> 11, green = packed >> 5 & 63, blue = packed & 31;
    return {255, red << 3 | red >> 2, green << 2 | green >> 4, blue << 3 | blue >> 2};
}

cBlock DecodeColors(uint64_t bits, bool mayBeTransparent)
{
    const uint16_t first = static_cast<uint16_t>(bits), second = static_cast<uint16_t>(bits >> 16);
    const argb a = FromR5G6B5(first), b = FromR5G6B5(second);
    const std::array palette = mayBeTransparent && first <= second
                                   ? std::array{a, b, Between(a, b, 1, 2), argb(0)}
                                   : std::array{a, b, Between(a, b, 1, 3), Between(a, b, 2, 3)};
    cBlock block;
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = palette[bits >> (32 + 2 * i) & 3];
    return block;
}

int ExplicitAlpha(uint64_t bits, size_t pixel)
{
    return static_cast<int>(bits >> (4 * pixel) & 15) * 17;
}

int InterpolatedAlpha(uint64_t bits, size_t pixel)
{
    const int a = static_cast<uint8_t>(bits), b = static_cast<uint8_t>(bits >> 8);
    const int code = static_cast<int>(bits >> (16 + 3 * pixel) & 7);
    if (code < 2)
        return code == 0 ? a : b;
    if (a > b)
        return Between(a, b, code - 1, 7);
    return code < 6 ? Between(a, b, code - 1, 5) : (code == 6 ? 0 : 255);
}

/// A block's colours, and its alphas before them, are eight bytes each.
cBlock DecodeBlock(ePixelFormat format, cByteReader& blocks)
{
    if (format == ePixelFormat::Dxt1)
        return DecodeColors(blocks.Read<uint64_t>(), true);

    const auto alphaOf =
        format == ePixelFormat::Dxt2 || format == ePixelFormat::Dxt3 ? ExplicitAlpha : InterpolatedAlpha;
    const uint64_t alphas = blocks.Read<uint64_t>();
    cBlock block = DecodeColors(blocks.Read<uint64_t>(), false);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = block[i].WithAlpha(alphaOf(alphas, i));
    return block;
}
} // namespace

std::vector<argb> DecodeBlocks(ePixelFormat format, uint32_t width, uint32_t height, std::span<const std::byte> blocks)
{
    cByteReader reader(blocks, "compressed picture");
    std::vector<argb> pixels(size_t{width} * height);
    for (uint32_t top = 0; top < height; top += EDGE)
        for (uint32_t left = 0; left < width; left += EDGE)
        {
            const cBlock block = DecodeBlock(format, reader);
            for (uint32_t i = 0; i < block.size(); ++i)
                if (const uint32_t x = left + i % EDGE, y = top + i / EDGE; x < width && y < height)
                    pixels[size_t{y} * width + x] = block[i];
        }
    return pixels;
}
