#pragma once

#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Math/Argb.h"
#include "COMMON/Platform/Gpu/PixelFormat.h"
#include "COMMON/System/File.h"

/// The start of a TGA file. Only uncompressed true colour of 24 or 32 bits is understood, and its rows always count as
/// stored from the bottom up, whatever the descriptor says.
struct TgaHeader
{
    static constexpr uint8_t TYPE_TRUE_COLOR = 2;

    uint8_t IdLength = 0;
    uint8_t ColorMapType = 0;
    uint8_t ImageType = TYPE_TRUE_COLOR;
    uint8_t ColorMapSpecification[5] = {};
    uint16_t XOrigin = 0;
    uint16_t YOrigin = 0;
    uint16_t Width = 0;
    uint16_t Height = 0;
    uint8_t BitsPerPixel = 32;
    uint8_t Descriptor = 8; ///< Eight bits of alpha, and the origin at the bottom left.
};
static_assert(sizeof(TgaHeader) == 18);

/// Reads the header where the file stands, and leaves the file at the pixels. Throws cTgaException for a kind that
/// is not understood, and cFileException for a short file; both name the file as `name`.
TgaHeader ReadTgaHeader(cFile& file, const CString& name);

ePixelFormat GetTgaFormat(const TgaHeader& header);

/// In memory, the top row comes first. Throws cFileException if the file ends before the last pixel.
cByteBuffer ReadTgaPixels(cFile& file, const TgaHeader& header);

void WriteTgaHeader(cByteWriter& file, const TgaHeader& header);
void WriteTgaPixels(cByteWriter& file, std::span<const std::byte> pixels, const TgaHeader& header);

/// A whole 32-bit file of a picture that is given from its top row on.
std::vector<std::byte> EncodeTga(std::span<const argb> pixels, int width, int height);

/// Turns a picture upside down.
void FlipImageRows(std::span<std::byte> pixels, uint32_t width, uint32_t height, uint32_t bytesPerPixel);
