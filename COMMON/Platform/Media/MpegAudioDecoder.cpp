#include "COMMON/Platform/Media/MpegAudioDecoder.h"

#include "COMMON/Platform/Media/CodecLibrary.h"

#include <cstring>

namespace
{

/// Room for the largest frame and the header after it, many times over.
constexpr size_t WINDOW_BYTES = 16 * 1024;

constexpr size_t TAG_HEADER_BYTES = 10;

/// The size of the ID3v2 tag that `bytes` begin with, or 0.
size_t GetTagBytes(std::span<const std::byte> bytes)
{
    constexpr size_t SIZE_BYTES = 4;
    if (bytes.size() < TAG_HEADER_BYTES || std::memcmp(bytes.data(), "ID3", 3) != 0)
        return 0;

    size_t size = 0;
    for (const std::byte digit : bytes.first(TAG_HEADER_BYTES).last(SIZE_BYTES))
        size = size << 7 | (std::to_integer<size_t>(digit) & 0x7F);
    return TAG_HEADER_BYTES + size;
}

/// Rubbish often looks like a header, but seldom like two in a row.
bool IsConfirmedBy(const cMpegFrameHeader& header, std::span<const std::byte> following)
{
    const auto next = cMpegFrameHeader::Parse(following);
    return following.empty() ||
           (next && next->m_Layer == header.m_Layer && next->GetSampleRate() == header.GetSampleRate());
}

} // namespace

cMpegAudioDecoder::cMpegAudioDecoder(tSource source, size_t length, size_t offset)
    : m_Source(std::move(source)),
      m_Length(length),
      m_Position(std::min(offset, length)),
      m_Frame(AdoptAllocated(cCodecLibrary::Get().av_frame_alloc()))
{
    m_FirstHeader = FindFrame();
}

size_t cMpegAudioDecoder::Read(std::span<std::byte> out)
{
    return m_Queue.Read(out, [this](std::vector<int16_t>& samples) { return DecodeNextFrame(samples); });
}

void cMpegAudioDecoder::Rewind()
{
    m_Position = 0;
    m_InStep = false;
    m_Codec.reset();
    m_Queue.Clear();
}

std::span<const std::byte> cMpegAudioDecoder::Peek(size_t count)
{
    const size_t windowEnd = m_WindowStart + m_Window.size();
    if (m_Position < m_WindowStart || (m_Position + count > windowEnd && windowEnd < m_Length))
    {
        m_WindowStart = m_Position;
        m_Window.resize(std::max(count, WINDOW_BYTES));
        m_Window.resize(m_Source(m_Position, m_Window));
        // A file that has shrunk since it was measured ends where its bytes end.
        if (m_Window.size() < std::max(count, WINDOW_BYTES))
            m_Length = std::min(m_Length, m_WindowStart + m_Window.size());
    }
    return std::span(m_Window).subspan(std::min(m_Position - m_WindowStart, m_Window.size()));
}

std::optional<cMpegFrameHeader> cMpegAudioDecoder::FindFrame()
{
    m_Position = std::min(m_Length, m_Position + GetTagBytes(Peek(TAG_HEADER_BYTES)));
    for (; m_Position < m_Length; ++m_Position, m_InStep = false)
    {
        const auto header = cMpegFrameHeader::Parse(Peek(cMpegFrameHeader::BYTES));
        const size_t frameBytes = header ? header->GetFrameBytes() : 0;
        const auto frameAndNext = Peek(frameBytes + cMpegFrameHeader::BYTES);
        if (header && frameBytes <= frameAndNext.size() &&
            (m_InStep || IsConfirmedBy(*header, frameAndNext.subspan(frameBytes))))
        {
            m_InStep = true;
            return header;
        }
    }
    return std::nullopt;
}

bool cMpegAudioDecoder::DecodeNextFrame(std::vector<int16_t>& samples)
{
    const auto header = m_FirstHeader ? FindFrame() : std::nullopt;
    if (!header)
        return false;

    const auto frame = Peek(header->GetFrameBytes()).first(header->GetFrameBytes());
    m_Position += frame.size();
    if (header->m_Layer < 3 && OpenCodec(header->m_Layer))
        Decode(frame, samples);
    return true;
}

bool cMpegAudioDecoder::OpenCodec(int layer)
{
    const cCodecLibrary& library = cCodecLibrary::Get();
    const AVCodecID id = layer == 1 ? AV_CODEC_ID_MP1 : AV_CODEC_ID_MP2;
    if (m_Codec && m_Codec->codec_id == id)
        return true;

    // By name, because these are the decoders that give 16-bit samples.
    const AVCodec* decoder = library.avcodec_find_decoder_by_name(layer == 1 ? "mp1" : "mp2");
    m_Codec = AdoptAllocated(library.avcodec_alloc_context3(decoder));
    m_Codec->err_recognition = AV_EF_CRCCHECK | AV_EF_EXPLODE;
    m_Codec->log_level_offset = AV_LOG_MAX_OFFSET;
    if (library.avcodec_open2(m_Codec.get(), decoder, nullptr) < 0)
        m_Codec.reset();
    return m_Codec != nullptr;
}

void cMpegAudioDecoder::Decode(std::span<const std::byte> frame, std::vector<int16_t>& samples)
{
    const cCodecLibrary& library = cCodecLibrary::Get();
    const auto packet = AdoptAllocated(library.av_packet_alloc());
    if (library.av_new_packet(packet.get(), static_cast<int>(frame.size())) < 0)
        throw std::bad_alloc();
    std::memcpy(packet->data, frame.data(), frame.size());

    if (library.avcodec_send_packet(m_Codec.get(), packet.get()) < 0 ||
        library.avcodec_receive_frame(m_Codec.get(), m_Frame.get()) < 0 || m_Frame->format != AV_SAMPLE_FMT_S16P)
        return;

    const int channels = m_FirstHeader->GetChannels();
    samples.resize(static_cast<size_t>(m_Frame->nb_samples * channels));
    for (int channel = 0; channel < channels; ++channel)
    {
        const uint8_t* plane = m_Frame->data[std::min(channel, m_Frame->ch_layout.nb_channels - 1)];
        for (int i = 0; i < m_Frame->nb_samples; ++i)
            std::memcpy(&samples[i * channels + channel], plane + i * sizeof(int16_t), sizeof(int16_t));
    }
}
