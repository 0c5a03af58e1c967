#pragma once

#include "COMMON/Platform/Media/MediaTrack.h"
#include "COMMON/Platform/Media/PcmQueue.h"

/// The sound of a video file as interleaved 16-bit stereo at a rate of the caller's choice. A sound
/// that begins later than the file is led in with silence, so that it stays in time with the pictures.
class cSoundtrackReader
{
public:
    /// Null if the file cannot be read or has no sound. Throws cCodecUnavailable if the decoding
    /// libraries cannot be opened.
    static std::unique_ptr<cSoundtrackReader> Open(const std::string& path, int sampleRate);
    cSoundtrackReader(std::unique_ptr<cMediaTrack> track, int sampleRate);

    /// Returns the number of bytes delivered, which is less than asked for only at the end.
    size_t Read(std::span<std::byte> out);

private:
    bool DecodeNext(std::vector<int16_t>& samples);

    std::unique_ptr<cMediaTrack> m_Track;
    int m_SampleRate;
    bool m_Begun = false;
    bool m_Ended = false;
    tCodecHandle<SwrContext> m_Resampler;
    cPcmQueue m_Queue;
};
