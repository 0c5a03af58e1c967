#include "COMMON/Platform/Gpu/PixelFormat.h"

namespace
{
size_t ElementCount(ePixelFormat format, size_t pixels)
{
    return IsCompressed(format) ? (pixels + COMPRESSED_BLOCK_EDGE - 1) / COMPRESSED_BLOCK_EDGE : pixels;
}
} // namespace

bool IsCompressed(ePixelFormat format)
{
    using enum ePixelFormat;
    return format == Dxt1 || format == Dxt2 || format == Dxt3 || format == Dxt4 || format == Dxt5;
}

uint32_t BytesPerElement(ePixelFormat format)
{
    switch (format)
    {
        using enum ePixelFormat;
    case R5G6B5:
    case X1R5G5B5:
    case A1R5G5B5:
    case A4R4G4B4:
    case V8U8:
    case L6V5U5:
        return 2;
    case R8G8B8:
        return 3;
    case A8R8G8B8:
    case X8R8G8B8:
    case A2B10G10R10:
    case X8L8V8U8:
        return 4;
    case Dxt1:
        return 8;
    case Dxt2:
    case Dxt3:
    case Dxt4:
    case Dxt5:
        return 16;
    default:
        return 0;
    }
}

size_t RowPitch(ePixelFormat format, uint32_t width)
{
    return ElementCount(format, width) * BytesPerElement(format);
}

size_t PictureSize(ePixelFormat format, uint32_t width, uint32_t height)
{
    return RowPitch(format, width) * ElementCount(format, height);
}
