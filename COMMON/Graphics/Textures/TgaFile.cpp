#include "COMMON/Graphics/Textures/TgaFile.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/Exception.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace
{
constexpr uint8_t TYPE_RUN_LENGTH_BIT = 8;

[[noreturn]] void Refuse(const cByteReader& file, const char* fault)
{
    throw cTgaException(CStringFormat("%s (%s)", fault, file.GetSourceName()));
}
} // namespace

TgaHeader ReadTgaHeader(cFile& file, const CString& name)
{
    // Read with room for the longest image ID, and then stepped back to the end of the ID.
    const int64_t position = file.Tell();
    std::array<std::byte, sizeof(TgaHeader) + UINT8_MAX> start;
    cByteReader reader{std::span(start).first(file.Read(start.data(), start.size())), name};
    const auto header = reader.Read<TgaHeader>();
    if (header.ImageType & TYPE_RUN_LENGTH_BIT)
        Refuse(reader, "TGA reader: Tomoritett a TGA ez meg egy szar TGA reader szoval szopas.");
    if (header.Width == 0 || header.Height == 0)
        Refuse(reader, "TGA reader: Invalid dimensions");

    const bool isTrueColor = header.ImageType == TgaHeader::TYPE_TRUE_COLOR && header.ColorMapType == 0;
    if (!isTrueColor || (header.BitsPerPixel != 24 && header.BitsPerPixel != 32))
        Refuse(reader, "TGA reader: Unsupported ColorDepth, you must use a 32 or 24 bit TGA");

    reader.Skip(header.IdLength);
    file.Seek(position + static_cast<int64_t>(reader.GetPosition()));
    return header;
}

ePixelFormat GetTgaFormat(const TgaHeader& header)
{
    return header.BitsPerPixel == 24 ? ePixelFormat::R8G8B8 : ePixelFormat::A8R8G8B8;
}

cByteBuffer ReadTgaPixels(cFile& file, const TgaHeader& header)
{
    const ePixelFormat format = GetTgaFormat(header);
    cByteBuffer pixels = file.ReadBytes(PictureSize(format, header.Width, header.Height));
    FlipImageRows(pixels, header.Width, header.Height, BytesPerElement(format));
    return pixels;
}

void WriteTgaHeader(cByteWriter& file, const TgaHeader& header)
{
    file.Write(header);
}

void WriteTgaPixels(cByteWriter& file, std::span<const std::byte> pixels, const TgaHeader& header)
{
    const size_t pitch = RowPitch(GetTgaFormat(header), header.Width);
    for (size_t row = header.Height; row > 0; --row)
        file.WriteBytes(pixels.subspan((row - 1) * pitch, pitch));
}

std::vector<std::byte> EncodeTga(std::span<const argb> pixels, int width, int height)
{
    const TgaHeader header = {.Width = static_cast<uint16_t>(width), .Height = static_cast<uint16_t>(height)};
    cByteWriter file;
    WriteTgaHeader(file, header);
    WriteTgaPixels(file, std::as_bytes(pixels), header);
    return file.TakeBytes();
}

void FlipImageRows(std::span<std::byte> pixels, uint32_t width, uint32_t height, uint32_t bytesPerPixel)
{
    const size_t pitch = size_t{width} * bytesPerPixel;
    cByteBuffer spare(pitch);
    for (size_t row = 0; row < height / 2; ++row)
    {
        const std::span<std::byte> upper = pixels.subspan(row * pitch, pitch);
        const std::span<std::byte> lower = pixels.subspan((height - 1 - row) * pitch, pitch);
        std::ranges::copy(upper, spare.begin());
        std::ranges::copy(lower, upper.begin());
        std::ranges::copy(spare, lower.begin());
    }
}
