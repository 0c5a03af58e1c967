#include "COMMON/Graphics/Textures/DdsFile.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Graphics/Textures/Pixels.h"

#include <algorithm>
#include <array>

namespace
{
constexpr uint32_t LONGEST_SIDE = 16384;

[[noreturn]] void Refuse(const cByteReader& file, const char* fault)
{
    throw cDDSException(CStringFormat("%s (%s)", fault, file.GetSourceName()));
}

ePixelFormat Get16BitFormat(const DdsHeader& header)
{
    using cMasks = std::array<uint32_t, 4>;
    const cMasks masks = {header.RedMask, header.GreenMask, header.BlueMask, header.AlphaMask};
    if (masks == cMasks{0x7C00, 0x03E0, 0x001F, 0x8000})
        return ePixelFormat::A1R5G5B5;
    if (masks == cMasks{0xF800, 0x07E0, 0x001F, 0})
        return ePixelFormat::R5G6B5;
    return ePixelFormat::A4R4G4B4;
}
} // namespace

DdsHeader ReadDdsHeader(cFile& file, const CString& name)
{
    std::array<std::byte, sizeof(DdsHeader)> start;
    cByteReader reader{std::span(start).first(file.Read(start.data(), start.size())), name};
    const auto header = reader.Read<DdsHeader>();
    if (header.Magic != DdsHeader::MAGIC)
        Refuse(reader, "DDS reader: Invalid header");
    if (GetDdsFormat(header) == ePixelFormat::Unknown)
        Refuse(reader, "DDS reader: Invalid Pixel format");
    if (std::min(header.Width, header.Height) == 0 || std::max(header.Width, header.Height) > LONGEST_SIDE)
        Refuse(reader, "DDS reader: Invalid dimensions");
    return header;
}

ePixelFormat GetDdsFormat(const DdsHeader& header)
{
    if (header.FourCC != 0)
    {
        const auto format = static_cast<ePixelFormat>(header.FourCC);
        return IsCompressed(format) ? format : ePixelFormat::Unknown;
    }

    switch (header.BitCount)
    {
    case 16:
        return Get16BitFormat(header);
    case 24:
        return ePixelFormat::R8G8B8;
    case 32:
        return ePixelFormat::A8R8G8B8;
    default:
        return ePixelFormat::Unknown;
    }
}

uint32_t GetDdsLevelWidth(const DdsHeader& header, uint32_t level)
{
    return StoredMipSide(GetDdsFormat(header), header.Width, level);
}

uint32_t GetDdsLevelHeight(const DdsHeader& header, uint32_t level)
{
    return StoredMipSide(GetDdsFormat(header), header.Height, level);
}

size_t GetDdsLevelSize(const DdsHeader& header, uint32_t level)
{
    return PictureSize(GetDdsFormat(header), GetDdsLevelWidth(header, level), GetDdsLevelHeight(header, level));
}

cByteBuffer ReadDdsLevel(cFile& file, const DdsHeader& header, uint32_t level)
{
    return file.ReadBytes(GetDdsLevelSize(header, level));
}

void SkipDdsLevel(cFile& file, const DdsHeader& header, uint32_t level)
{
    file.Seek(static_cast<int64_t>(GetDdsLevelSize(header, level)), cFile::FROM_CURRENT);
}

std::vector<cByteBuffer> ReadDdsLevels(cFile& file, const DdsHeader& header)
{
    const uint32_t promised = std::min(header.MipMapCount, PossibleLevelCount(header.Width, header.Height));

    std::vector<cByteBuffer> levels;
    levels.push_back(ReadDdsLevel(file, header, 0));
    for (uint32_t level = 1; level < promised; ++level)
    {
        if (std::cmp_greater(GetDdsLevelSize(header, level), file.GetLength() - file.Tell()))
            break;
        levels.push_back(ReadDdsLevel(file, header, level));
    }
    return levels;
}
