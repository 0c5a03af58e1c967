#include "content/Generator/Pictures/PictureFiles.h"

#include "COMMON/Graphics/Textures/DdsFile.h"
#include "COMMON/Graphics/Textures/TgaFile.h"
#include "content/Generator/Dice.h"
#include "content/Generator/Ramps.h"

#include <bit>

namespace
{
constexpr uint32_t DDS_HAS_SIZE_PITCH_FORMAT_AND_MIPS = 0x2100F;
constexpr uint32_t DDS_RGB_WITH_ALPHA = 0x41;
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

void WriteLevels(cByteWriter& file, const cCanvas& level)
{
    const std::vector<argb> pixels = Quantize(level);
    file.WriteBytes(std::as_bytes(std::span(pixels)));
    if (pixels.size() > 1)
        WriteLevels(file, level.Halved());
}
} // namespace

std::vector<std::byte> MakeTgaFile(const cCanvas& picture)
{
    return EncodeTga(Quantize(picture), picture.GetWidth(), picture.GetHeight());
}

std::vector<std::byte> MakeDdsFile(const cCanvas& picture)
{
    const auto width = static_cast<uint32_t>(picture.GetWidth());
    const auto height = static_cast<uint32_t>(picture.GetHeight());

    cByteWriter file;
    file.Write(DdsHeader{.Flags = DDS_HAS_SIZE_PITCH_FORMAT_AND_MIPS,
                         .Height = height,
                         .Width = width,
                         .PitchOrLinearSize = width * uint32_t{sizeof(argb)},
                         .MipMapCount = static_cast<uint32_t>(std::bit_width(std::max(width, height))),
                         .PixelFormatFlags = DDS_RGB_WITH_ALPHA,
                         .BitCount = 32,
                         .RedMask = 0x00FF0000,
                         .GreenMask = 0x0000FF00,
                         .BlueMask = 0x000000FF,
                         .AlphaMask = 0xFF000000,
                         .Caps = {DDS_TEXTURE_WITH_MIPS}});
    WriteLevels(file, picture);
    return file.TakeBytes();
}
