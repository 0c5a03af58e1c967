#pragma once

#include <cstddef>
#include <optional>
#include <span>

enum class eMpegVersion
{
    Mpeg1,
    Mpeg2, ///< The same coding at half the sample rates.
};

enum class eMpegMode
{
    Stereo,
    JointStereo,
    DualChannel,
    SingleChannel,
};

/// The four bytes that begin every frame of MPEG audio.
struct cMpegFrameHeader
{
    static constexpr size_t BYTES = 4;

    /// Nothing unless `bytes` begin with a valid header that states its bitrate.
    static std::optional<cMpegFrameHeader> Parse(std::span<const std::byte> bytes);

    int GetSampleRate() const;
    int GetChannels() const { return m_Mode == eMpegMode::SingleChannel ? 1 : 2; }
    int GetBitsPerSecond() const;

    /// The size of the whole frame, this header included.
    size_t GetFrameBytes() const;

    eMpegVersion m_Version = eMpegVersion::Mpeg1;
    int m_Layer = 0; ///< 1 to 3.
    eMpegMode m_Mode = eMpegMode::Stereo;
    int m_SampleRateIndex = 0;
    int m_BitrateIndex = 0;
    bool m_Padded = false;
};
