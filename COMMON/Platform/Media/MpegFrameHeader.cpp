#include "COMMON/Platform/Media/MpegFrameHeader.h"

#include "COMMON/Datatypes/ByteReader.h"

#include <array>
#include <cstdint>

namespace
{

constexpr int SYNC_WORD = 0xFFF;
constexpr int LAYER_COUNT = 3;
constexpr int BITRATE_COUNT = 15;

constexpr std::array<int, 3> MPEG1_SAMPLE_RATES{44100, 48000, 32000};

/// Kilobits per second by version, layer and bitrate index.
constexpr int BITRATES[2][LAYER_COUNT][BITRATE_COUNT] = {
    {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    },
    {
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
    },
};

} // namespace

std::optional<cMpegFrameHeader> cMpegFrameHeader::Parse(std::span<const std::byte> bytes)
{
    if (bytes.size() < BYTES)
        return std::nullopt;

    const auto word = cByteReader(bytes, {}).ReadBigEndian<uint32_t>();
    const auto field = [word](int lowestBit, int width) {
        return static_cast<int>(word >> lowestBit & ((1u << width) - 1));
    };

    const cMpegFrameHeader header{
        .m_Version = field(19, 1) ? eMpegVersion::Mpeg1 : eMpegVersion::Mpeg2,
        .m_Layer = 4 - field(17, 2),
        .m_Mode = static_cast<eMpegMode>(field(6, 2)),
        .m_SampleRateIndex = field(10, 2),
        .m_BitrateIndex = field(12, 4),
        .m_Padded = field(9, 1) != 0,
    };
    const bool valid = field(20, 12) == SYNC_WORD && header.m_Layer <= LAYER_COUNT &&
                       header.m_SampleRateIndex < std::ssize(MPEG1_SAMPLE_RATES) && header.m_BitrateIndex > 0 &&
                       header.m_BitrateIndex < BITRATE_COUNT;
    return valid ? std::optional(header) : std::nullopt;
}

int cMpegFrameHeader::GetSampleRate() const
{
    return MPEG1_SAMPLE_RATES[m_SampleRateIndex] / (m_Version == eMpegVersion::Mpeg1 ? 1 : 2);
}

int cMpegFrameHeader::GetBitsPerSecond() const
{
    return BITRATES[static_cast<int>(m_Version)][m_Layer - 1][m_BitrateIndex] * 1000;
}

size_t cMpegFrameHeader::GetFrameBytes() const
{
    const int slotBytes = m_Layer == 1 ? 4 : 1;
    const int samples = m_Layer == 1 ? 384 : m_Layer == 3 && m_Version == eMpegVersion::Mpeg2 ? 576 : 1152;
    const int slots = samples / 8 / slotBytes * GetBitsPerSecond() / GetSampleRate() + (m_Padded ? 1 : 0);
    return static_cast<size_t>(slots * slotBytes);
}
