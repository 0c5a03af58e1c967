#pragma once

#include <cstddef>

/// The layout of interleaved PCM: 8-bit samples are unsigned, 16-bit ones signed and little-endian.
struct cPcmFormat
{
    static constexpr int MIN_SAMPLE_RATE = 100;
    static constexpr int MAX_SAMPLE_RATE = 200000;

    int m_SampleRate = 0;
    int m_Channels = 0;
    int m_BitsPerSample = 0;

    /// Whether a voice can have this format.
    constexpr bool IsPlayable() const
    {
        return (m_Channels == 1 || m_Channels == 2) && (m_BitsPerSample == 8 || m_BitsPerSample == 16) &&
               m_SampleRate >= MIN_SAMPLE_RATE && m_SampleRate <= MAX_SAMPLE_RATE;
    }

    /// The size of one sample of every channel.
    constexpr size_t GetFrameBytes() const { return static_cast<size_t>(m_Channels * m_BitsPerSample / 8); }
    constexpr size_t GetBytesPerSecond() const { return GetFrameBytes() * static_cast<size_t>(m_SampleRate); }
    constexpr std::byte GetSilence() const { return m_BitsPerSample == 8 ? std::byte{0x80} : std::byte{0}; }

    bool operator==(const cPcmFormat&) const = default;
};

/// One sample of each side as the mixer computes them; full scale is 1.
struct cStereoSample
{
    float m_Left = 0;
    float m_Right = 0;
};

/// Levels are attenuations in millibels (hundredths of a decibel) between these two.
constexpr int MILLIBELS_SILENT = -10000;
constexpr int MILLIBELS_FULL = 0;
