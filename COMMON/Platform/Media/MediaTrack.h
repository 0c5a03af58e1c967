#pragma once

#include "COMMON/Platform/Media/CodecHandles.h"

#include <chrono>
#include <string>

enum class eTrackKind
{
    Picture,
    Sound,
};

/// The decoded frames of one track of a video file. Each track reads the file for itself, so the
/// sound can run seconds ahead of the picture without anything being queued.
class cMediaTrack
{
public:
    /// Null if the file cannot be read or has no such track that can be decoded. `path` is always a
    /// file on disk, never an address, and nothing that the file refers to is opened. Throws
    /// cCodecUnavailable if the decoding libraries cannot be opened.
    static std::unique_ptr<cMediaTrack> Open(const std::string& path, eTrackKind kind);

    /// Null at the end. Damaged frames are passed over. The frame is valid until the next call.
    const AVFrame* DecodeNext();

    /// When the last decoded frame is due, from the start of the file.
    std::chrono::microseconds GetFrameTime() const { return m_FrameTime; }

    /// How long one picture lasts.
    std::chrono::microseconds GetFramePeriod() const { return m_FramePeriod; }

    const AVCodecContext& GetCodec() const { return *m_Codec; }

private:
    bool OpenContainer(const std::string& path);
    bool OpenCodec(eTrackKind kind);
    bool SendNextPacket();
    void StampFrame();

    tCodecHandle<AVIOContext> m_File;
    tCodecHandle<AVFormatContext> m_Container;
    tCodecHandle<AVCodecContext> m_Codec;
    tCodecHandle<AVFrame> m_Frame;
    int m_StreamIndex = 0;
    bool m_Draining = false;
    std::chrono::microseconds m_FramePeriod{};
    std::chrono::microseconds m_FrameTime{};
    std::chrono::microseconds m_NextFrameTime{}; ///< For a frame that carries no time.
};
