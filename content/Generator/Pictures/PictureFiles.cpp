#include "content/Generator/Pictures/PictureFiles.h"

#include "COMMON/Graphics/Textures/DdsFile.h"
#include "COMMON/Graphics/Textures/TgaFile.h"
#include "content/Generator/Dice.h"
#include "content/Generator/Ramps.h"

#include <squish.h>

#include <algorithm>
#include <bit>

namespace
{
constexpr uint32_t DDS_HAS_SIZE_PITCH_FORMAT_AND_MIPS = 0x2100F;
constexpr uint32_t DDS_HAS_SIZE_LINEAR_SIZE_FORMAT_AND_MIPS = 0xA1007;
constexpr uint32_t DDS_RGB_WITH_ALPHA = 0x41;
constexpr uint32_t DDS_FOUR_CC = 0x4;
constexpr uint32_t DDS_TEXTURE_WITH_MIPS = 0x401008;

std::vector<argb> Quantize(const cCanvas& picture)
{
    std::vector<argb> pixels;
    pixels.reserve(picture.GetPixels().size());
    cDice dice(0);
    for (const frgba& color : picture.GetPixels())
    {
        // Clear of 0 and 1, so that a colour that a byte holds exactly stays as it is.
        const float rounding = dice.Between(0.05f, 0.95f);
        const auto byte = [=](float channel) { return FloatToInt(Saturate(channel) * 255 + rounding); };
        pixels.emplace_back(byte(color.a), byte(color.r), byte(color.g), byte(color.b));
    }
    return pixels;
}

/// The picture's levels, the largest first, each halved from the one before, down to a pixel.
std::vector<std::vector<argb>> MipLevels(const cCanvas& picture)
{
    std::vector<std::vector<argb>> levels{Quantize(picture)};
    for (cCanvas level = picture; levels.back().size() > 1;)
    {
        level = level.Halved();
        levels.push_back(Quantize(level));
    }
    return levels;
}

/// DXT1 keeps no alpha but for a cut-out, so a picture that has any takes DXT5, whose alpha has eight steps a block.
ePixelFormat BlockFormatOf(const std::vector<argb>& pixels)
{
    return std::ranges::all_of(pixels, [](argb pixel) { return pixel.Alpha() == 255; }) ? ePixelFormat::Dxt1
                                                                                        : ePixelFormat::Dxt5;
}

std::vector<std::byte> CompressLevel(const std::vector<argb>& pixels, int width, int height, ePixelFormat format)
{
    // The compressor takes red, green, blue and alpha in that order; the cluster fit finds the best colours that a
    // block can hold.
    std::vector<squish::u8> channels;
    channels.reserve(pixels.size() * 4);
    for (const argb pixel : pixels)
        channels.insert(channels.end(), {pixel.Red(), pixel.Green(), pixel.Blue(), pixel.Alpha()});

    const int flags = (format == ePixelFormat::Dxt1 ? squish::kDxt1 : squish::kDxt5) | squish::kColourClusterFit;
    std::vector<std::byte> blocks(squish::GetStorageRequirements(width, height, flags));
    squish::CompressImage(channels.data(), width, height, blocks.data(), flags);
    return blocks;
}

DdsHeader HeaderOf(uint32_t width, uint32_t height, uint32_t levelCount, ePixelFormat format)
{
    DdsHeader header{.Height = height, .Width = width, .MipMapCount = levelCount, .Caps = {DDS_TEXTURE_WITH_MIPS}};
    if (IsCompressed(format))
    {
        header.Flags = DDS_HAS_SIZE_LINEAR_SIZE_FORMAT_AND_MIPS;
        header.PitchOrLinearSize = static_cast<uint32_t>(PictureSize(format, width, height));
        header.PixelFormatFlags = DDS_FOUR_CC;
        header.FourCC = static_cast<uint32_t>(format);
        return header;
    }
    header.Flags = DDS_HAS_SIZE_PITCH_FORMAT_AND_MIPS;
    header.PitchOrLinearSize = width * uint32_t{sizeof(argb)};
    header.PixelFormatFlags = DDS_RGB_WITH_ALPHA;
    header.BitCount = 32;
    header.RedMask = 0x00FF0000;
    header.GreenMask = 0x0000FF00;
    header.BlueMask = 0x000000FF;
    header.AlphaMask = 0xFF000000;
    return header;
}
} // namespace

std::vector<std::byte> MakeTgaFile(const cCanvas& picture)
{
    return EncodeTga(Quantize(picture), picture.GetWidth(), picture.GetHeight());
}

std::vector<std::byte> MakeDdsFile(const cCanvas& picture, eDdsPixels pixels)
{
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    const bool isSmall = std::max(width, height) <= SMALL_PICTURE_SIDE;
    const std::vector<std::vector<argb>> levels = MipLevels(picture);
    const ePixelFormat format =
        pixels == eDdsPixels::Blocks && !isSmall ? BlockFormatOf(levels.front()) : ePixelFormat::A8R8G8B8;

    cByteWriter file;
    file.Write(HeaderOf(width, height, static_cast<uint32_t>(levels.size()), format));
    for (size_t level = 0; level < levels.size(); ++level)
    {
        const int levelWidth = std::max(width >> level, 1);
        const int levelHeight = std::max(height >> level, 1);
        if (IsCompressed(format))
            file.WriteBytes(CompressLevel(levels[level], levelWidth, levelHeight, format));
        else
            file.WriteBytes(std::as_bytes(std::span(levels[level])));
    }
    return file.TakeBytes();
}
