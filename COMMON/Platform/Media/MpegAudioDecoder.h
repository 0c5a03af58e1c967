#pragma once

#include "COMMON/Platform/Media/CodecHandles.h"
#include "COMMON/Platform/Media/MpegFrameHeader.h"
#include "COMMON/Platform/Media/PcmQueue.h"

/// Decodes MPEG audio of Layers I and II from memory into interleaved 16-bit PCM, with the channels
/// of the first frame. Tags, rubbish, Layer III frames and frames with a wrong checksum are passed over.
class cMpegAudioDecoder
{
public:
    /// `bytes` must outlive the decoder. The first frame is looked for from `offset` on.
    cMpegAudioDecoder(std::span<const std::byte> bytes, size_t offset);

    /// Nothing if there is no frame.
    const std::optional<cMpegFrameHeader>& GetFirstHeader() const { return m_FirstHeader; }

    /// Returns the number of bytes delivered, which is less than asked for only at the end.
    size_t Read(std::span<std::byte> out);

    /// Starts again at byte 0, whatever the offset was.
    void Rewind();

    /// Where the next frame will be looked for.
    size_t Tell() const { return m_Position; }

private:
    std::optional<cMpegFrameHeader> FindFrame();
    bool DecodeNextFrame(std::vector<int16_t>& samples);
    bool OpenCodec(int layer);
    void Decode(std::span<const std::byte> frame, std::vector<int16_t>& samples);

    std::span<const std::byte> m_Bytes;
    size_t m_Position;
    bool m_InStep = false; ///< A frame ended at m_Position, so a header there can be trusted.
    std::optional<cMpegFrameHeader> m_FirstHeader;
    tCodecHandle<AVCodecContext> m_Codec;
    tCodecHandle<AVFrame> m_Frame;
    cPcmQueue m_Queue;
};
