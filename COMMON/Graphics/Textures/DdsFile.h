#pragma once

#include "COMMON/Platform/Gpu/PixelFormat.h"
#include "COMMON/System/File.h"

/// The start of a DDS file. The mip levels follow it, the largest first. Cube maps and volumes are read as their first
/// flat picture.
struct DdsHeader
{
    static constexpr uint32_t MAGIC = 0x20534444; ///< "DDS "

    uint32_t Magic = MAGIC;
    uint32_t Size = 124;
    uint32_t Flags = 0;
    uint32_t Height = 0;
    uint32_t Width = 0;
    uint32_t PitchOrLinearSize = 0;
    uint32_t Depth = 0;
    uint32_t MipMapCount = 0; ///< 0 stands for 1.
    uint32_t Reserved[11] = {};
    uint32_t PixelFormatSize = 32;
    uint32_t PixelFormatFlags = 0;
    uint32_t FourCC = 0; ///< 0 for uncompressed pixels.
    uint32_t BitCount = 0;
    uint32_t RedMask = 0; ///< The masks only tell the 16-bit formats apart.
    uint32_t GreenMask = 0;
    uint32_t BlueMask = 0;
    uint32_t AlphaMask = 0;
    uint32_t Caps[5] = {};
};
static_assert(sizeof(DdsHeader) == 128);

/// Reads the header where the file stands, and leaves the file at level 0. Throws cDDSException for what is no DDS
/// file of a known format and a sane size, and cFileException for a short one; both name the file as `name`.
DdsHeader ReadDdsHeader(cFile& file, const CString& name);

ePixelFormat GetDdsFormat(const DdsHeader& header);

/// A compressed level is at least one block wide and high.
uint32_t GetDdsLevelWidth(const DdsHeader& header, uint32_t level);
uint32_t GetDdsLevelHeight(const DdsHeader& header, uint32_t level);
size_t GetDdsLevelSize(const DdsHeader& header, uint32_t level);

/// The file stands at the start of that level, which it must hold whole.
cByteBuffer ReadDdsLevel(cFile& file, const DdsHeader& header, uint32_t level);
void SkipDdsLevel(cFile& file, const DdsHeader& header, uint32_t level);

/// Level 0, which must be whole, and as many of the promised levels as can exist and are there.
std::vector<cByteBuffer> ReadDdsLevels(cFile& file, const DdsHeader& header);
