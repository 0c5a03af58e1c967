#include "COMMON/Sound/Files/SoundFormatDecoder_Wave.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/Bytes.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Sound/Files/SoundFile.h"

#include <algorithm>

namespace
{
constexpr size_t CHANNELS_OFFSET = 22;
constexpr size_t FORMAT_END = 36;
constexpr std::string_view DATA_TAG = "data";
constexpr size_t DATA_TAG_LIMIT = 8192; ///< The tag must end within so many bytes.

struct cWaveHeader
{
    cPcmFormat m_Format;
    uint32_t m_BytesPerSecond = 0;
    uint16_t m_BlockAlign = 0;
    size_t m_DataStart = 0;
    uint32_t m_DataLength = 0;
};

std::optional<cWaveHeader> ParseHeader(std::span<const std::byte> head, const CString& fileName)
{
    const std::string_view text = AsText(head.first(std::min(head.size(), DATA_TAG_LIMIT)));
    const size_t tag = text.find(DATA_TAG, FORMAT_END);
    if (tag == std::string_view::npos || tag + DATA_TAG.size() + sizeof(uint32_t) > head.size())
        return std::nullopt;

    cWaveHeader header;
    cByteReader format(head.subspan(CHANNELS_OFFSET), fileName);
    header.m_Format.m_Channels = format.Read<uint16_t>();
    header.m_Format.m_SampleRate = format.Read<int32_t>();
    header.m_BytesPerSecond = format.Read<uint32_t>();
    header.m_BlockAlign = format.Read<uint16_t>();
    header.m_Format.m_BitsPerSample = format.Read<uint16_t>();
    header.m_DataLength = cByteReader(head.subspan(tag + DATA_TAG.size()), fileName).Read<uint32_t>();
    header.m_DataStart = tag + DATA_TAG.size() + sizeof(uint32_t);

    const bool valid = header.m_Format.m_SampleRate > 0 && header.m_BytesPerSecond > 0 && header.m_BlockAlign > 0;
    return valid ? std::optional(header) : std::nullopt;
}
} // namespace

cSoundInfo cSoundFormatDecoder_Wave::Open(cSoundFile& file, size_t startOffset)
{
    std::vector<std::byte> head(DATA_TAG_LIMIT + sizeof(uint32_t));
    head.resize(file.ReadAt(0, head));
    const auto header = ParseHeader(head, file.GetName());
    if (!header)
        throw cException("Invalid WAV file: " + file.GetName());

    cSoundInfo info{.m_Format = header->m_Format};
    info.m_DataLength = std::min<size_t>(header->m_DataLength, file.GetLength() - header->m_DataStart);
    info.m_Duration = static_cast<float>(info.m_DataLength / header->m_BytesPerSecond);
    // A format that no voice can play gets no ring, and its sizes, which may overflow, are never computed.
    if (!file.IsStreamed())
        info.m_BufferSize = info.m_DataLength;
    else if (info.m_Format.IsPlayable())
        info.m_BufferSize = info.m_Format.GetBytesPerSecond() * cSoundInfo::STREAM_BUFFER_SECONDS;

    m_File = &file;
    m_DataStart = header->m_DataStart;
    m_DataEnd = m_DataStart + info.m_DataLength;
    m_Cursor = std::min(m_DataEnd, m_DataStart + startOffset - startOffset % header->m_BlockAlign);
    return info;
}

size_t cSoundFormatDecoder_Wave::Read(std::span<std::byte> out)
{
    const size_t count = m_File->ReadAt(m_Cursor, out.first(std::min(out.size(), m_DataEnd - m_Cursor)));
    m_Cursor += count;
    return count;
}
