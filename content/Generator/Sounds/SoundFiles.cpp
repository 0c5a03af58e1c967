#include "content/Generator/Sounds/SoundFiles.h"

#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Platform/Media/CodecHandles.h"

extern "C"
{
#include <libavcodec/avcodec.h>
}

namespace
{
constexpr int MPEG_BIT_RATE = 192000;

struct cWaveFormat
{
    uint16_t m_Encoding = 1; ///< Plain samples.
    uint16_t m_Channels = 1;
    uint32_t m_Rate = CLIP_RATE;
    uint32_t m_BytesPerSecond = CLIP_RATE * sizeof(int16_t);
    uint16_t m_BytesPerFrame = sizeof(int16_t);
    uint16_t m_Bits = 16;
};

int16_t ToSample(float value)
{
    return FloatToInt<int16_t>(std::round(value * INT16_MAX));
}

void WriteChunk(cByteWriter& file, std::string_view name, std::span<const std::byte> contents)
{
    file.WriteBytes(name);
    file.Write(static_cast<uint32_t>(contents.size()));
    file.WriteBytes(contents);
}

void Check(int result)
{
    if (result < 0)
        throw cException(CStringFormat("The Layer II encoder failed with error %d", result));
}

/// The one that counts in whole numbers, and so gives the same bytes on every processor.
tCodecHandle<AVCodecContext> OpenEncoder()
{
    const AVCodec* codec = avcodec_find_encoder_by_name("mp2fixed");
    if (!codec)
        throw cException("FFmpeg has no Layer II encoder");

    tCodecHandle<AVCodecContext> encoder = AdoptAllocated(avcodec_alloc_context3(codec));
    encoder->bit_rate = MPEG_BIT_RATE;
    encoder->sample_rate = CLIP_RATE;
    encoder->sample_fmt = AV_SAMPLE_FMT_S16;
    av_channel_layout_default(&encoder->ch_layout, 2);
    Check(avcodec_open2(encoder.get(), codec, nullptr));
    return encoder;
}

/// Filled up with silence where the clip ends.
tCodecHandle<AVFrame> MakeBlock(const AVCodecContext& encoder, const std::vector<cClip::cFrame>& frames, size_t first)
{
    tCodecHandle<AVFrame> block = AdoptAllocated(av_frame_alloc());
    block->nb_samples = encoder.frame_size;
    block->format = encoder.sample_fmt;
    Check(av_channel_layout_copy(&block->ch_layout, &encoder.ch_layout));
    Check(av_frame_get_buffer(block.get(), 0));

    auto* samples = reinterpret_cast<int16_t*>(block->data[0]);
    for (size_t i = first; i < first + encoder.frame_size; ++i)
    {
        const cClip::cFrame frame = i < frames.size() ? frames[i] : cClip::cFrame();
        *samples++ = ToSample(frame.x);
        *samples++ = ToSample(frame.y);
    }
    return block;
}
} // namespace

std::vector<std::byte> MakeWaveFile(const cClip& clip)
{
    std::vector<int16_t> samples;
    for (const cClip::cFrame& frame : clip.GetFrames())
        samples.push_back(ToSample((frame.x + frame.y) / 2));

    const cWaveFormat format;
    cByteWriter wave;
    wave.WriteBytes("WAVE");
    WriteChunk(wave, "fmt ", std::as_bytes(std::span(&format, 1)));
    WriteChunk(wave, "data", std::as_bytes(std::span(samples)));

    cByteWriter file;
    WriteChunk(file, "RIFF", wave.GetBytes());
    return file.TakeBytes();
}

std::vector<std::byte> MakeMpegFile(const cClip& clip)
{
    const tCodecHandle<AVCodecContext> encoder = OpenEncoder();
    const tCodecHandle<AVPacket> packet = AdoptAllocated(av_packet_alloc());

    cByteWriter file;
    for (size_t first = 0; first < clip.GetFrames().size(); first += encoder->frame_size)
    {
        Check(avcodec_send_frame(encoder.get(), MakeBlock(*encoder, clip.GetFrames(), first).get()));
        Check(avcodec_receive_packet(encoder.get(), packet.get()));
        file.WriteBytes(std::as_bytes(std::span(packet->data, packet->size)));
    }
    return file.TakeBytes();
}
