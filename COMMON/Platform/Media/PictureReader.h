#pragma once

#include "COMMON/Platform/Media/MediaTrack.h"

#include <cstdint>
#include <span>
#include <vector>

/// The pictures of a video file, one after another.
class cPictureReader
{
public:
    /// Null if the file cannot be read or has no pictures. Throws cCodecUnavailable if the decoding
    /// libraries cannot be opened.
    static std::unique_ptr<cPictureReader> Open(const std::string& path);
    explicit cPictureReader(std::unique_ptr<cMediaTrack> track);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

    /// Moves on to the next picture; false at the end.
    bool DecodeNext();

    /// The current picture as rows of 0xXXRRGGBB from the top, without padding.
    std::span<const uint32_t> GetPixels() const { return m_Pixels; }

    /// When the current picture is due and when it is over, from the start of the file.
    std::chrono::microseconds GetStartTime() const { return m_Track->GetFrameTime(); }
    std::chrono::microseconds GetEndTime() const { return GetStartTime() + m_Track->GetFramePeriod(); }

private:
    std::unique_ptr<cMediaTrack> m_Track;
    int m_Width;
    int m_Height;
    tCodecHandle<SwsContext> m_Scaler;
    tCodecHandle<AVFrame> m_Converted;
    std::vector<uint32_t> m_Pixels;
};
