#pragma once

#include "COMMON/Platform/Media/CodecHandles.h"
#include "COMMON/Platform/Media/MpegFrameHeader.h"
#include "COMMON/Platform/Media/PcmQueue.h"

#include <functional>

/// Decodes MPEG audio of Layers I and II into interleaved 16-bit PCM, with the channels of the first
/// frame. Tags, rubbish, Layer III frames and frames with a wrong checksum are passed over. Only a few
/// frames of the file are held at a time.
class cMpegAudioDecoder
{
public:
    /// Copies the file's bytes from `offset` on into `out`, and returns how many; fewer only at its end.
    using tSource = std::function<size_t(size_t offset, std::span<std::byte> out)>;

    /// The file has `length` bytes. The first frame is looked for from `offset` on. Throws
    /// cCodecUnavailable if the decoding libraries cannot be opened.
    cMpegAudioDecoder(tSource source, size_t length, size_t offset);

    /// Nothing if there is no frame.
    const std::optional<cMpegFrameHeader>& GetFirstHeader() const { return m_FirstHeader; }

    /// Returns the number of bytes delivered, which is less than asked for only at the end.
    size_t Read(std::span<std::byte> out);

    /// Starts again at byte 0, whatever the offset was.
    void Rewind();

    /// Where the next frame will be looked for.
    size_t Tell() const { return m_Position; }

private:
    /// The bytes from m_Position on: at least `count`, unless the file ends sooner.
    std::span<const std::byte> Peek(size_t count);
    std::optional<cMpegFrameHeader> FindFrame();
    bool DecodeNextFrame(std::vector<int16_t>& samples);
    bool OpenCodec(int layer);
    void Decode(std::span<const std::byte> frame, std::vector<int16_t>& samples);

    tSource m_Source;
    size_t m_Length;
    std::vector<std::byte> m_Window; ///< Of the file, from m_WindowStart on.
    size_t m_WindowStart = 0;
    size_t m_Position;
    bool m_InStep = false; ///< A frame ended at m_Position, so a header there can be trusted.
    std::optional<cMpegFrameHeader> m_FirstHeader;
    tCodecHandle<AVCodecContext> m_Codec;
    tCodecHandle<AVFrame> m_Frame;
    cPcmQueue m_Queue;
};
