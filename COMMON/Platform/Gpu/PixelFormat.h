#pragma once

#include <cstddef>
#include <cstdint>

/// Channels are named from the highest bit down, so A8R8G8B8 lies in memory as blue, green, red, alpha.
enum class ePixelFormat : uint32_t
{
    Unknown = 0,
    R8G8B8 = 20,
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    R5G6B5 = 23,
    X1R5G5B5 = 24,
    A1R5G5B5 = 25,
    A4R4G4B4 = 26,
    A2B10G10R10 = 31,
    V8U8 = 60,
    L6V5U5 = 61,
    X8L8V8U8 = 62,
    Dxt1 = 0x31545844, ///< The compressed formats are their four-character codes.
    Dxt2 = 0x32545844,
    Dxt3 = 0x33545844,
    Dxt4 = 0x34545844,
    Dxt5 = 0x35545844
};

enum class eDepthFormat : uint32_t
{
    Default = 0,
    D32 = 71,
    D15S1 = 73,
    D24S8 = 75,
    D24X8 = 77,
    D24X4S8 = 79,
    D16 = 80
};

/// The edge, in pixels, of the square blocks that compressed formats consist of.
constexpr uint32_t COMPRESSED_BLOCK_EDGE = 4;

bool IsCompressed(ePixelFormat format);

/// The bytes of a pixel, or of a block in a compressed format; 0 for an unknown format.
uint32_t BytesPerElement(ePixelFormat format);

/// The bytes of a row of pixels or blocks. Rows are never padded.
size_t RowPitch(ePixelFormat format, uint32_t width);

/// The bytes of a picture. A compressed one is rounded up to whole blocks.
size_t PictureSize(ePixelFormat format, uint32_t width, uint32_t height);
