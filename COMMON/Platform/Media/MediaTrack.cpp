#include "COMMON/Platform/Media/MediaTrack.h"

#include "COMMON/Platform/Media/CodecLibrary.h"

#include <algorithm>

namespace
{

constexpr AVRational FALLBACK_FRAME_RATE{25, 1};

/// A damaged time stamp must not hold a picture for ever.
constexpr std::chrono::microseconds LONGEST_GAP = std::chrono::seconds(10);

std::chrono::microseconds ToTime(double seconds, std::chrono::microseconds latest)
{
    return std::chrono::microseconds(std::llround(std::clamp(seconds * 1e6, 0.0, static_cast<double>(latest.count()))));
}

} // namespace

std::unique_ptr<cMediaTrack> cMediaTrack::Open(const std::string& path, eTrackKind kind)
{
    auto track = std::make_unique<cMediaTrack>();
    return track->OpenContainer(path) && track->OpenCodec(kind) ? std::move(track) : nullptr;
}

const AVFrame* cMediaTrack::DecodeNext()
{
    while (cCodecLibrary::Get().avcodec_receive_frame(m_Codec.get(), m_Frame.get()) < 0)
    {
        if (!SendNextPacket())
            return nullptr;
    }
    StampFrame();
    return m_Frame.get();
}

bool cMediaTrack::OpenContainer(const std::string& path)
{
    const cCodecLibrary& library = cCodecLibrary::Get();
    AVIOContext* file = nullptr;
    if (library.avio_open(&file, ("file:" + path).c_str(), AVIO_FLAG_READ) < 0)
        return false;
    m_File.reset(file);

    // With the file already open and no protocol allowed, a playlist can reach nothing else.
    AVFormatContext* container = AdoptAllocated(library.avformat_alloc_context()).release();
    container->pb = file;
    container->protocol_whitelist = library.av_strdup("none");
    if (library.avformat_open_input(&container, "", nullptr, nullptr) < 0)
        return false;
    m_Container.reset(container);
    return library.avformat_find_stream_info(container, nullptr) >= 0;
}

bool cMediaTrack::OpenCodec(eTrackKind kind)
{
    const cCodecLibrary& library = cCodecLibrary::Get();
    const AVMediaType type = kind == eTrackKind::Picture ? AVMEDIA_TYPE_VIDEO : AVMEDIA_TYPE_AUDIO;
    const AVCodec* decoder = nullptr;
    m_StreamIndex = library.av_find_best_stream(m_Container.get(), type, -1, -1, &decoder, 0);
    if (m_StreamIndex < 0)
        return false;

    AVStream* stream = m_Container->streams[m_StreamIndex];
    const AVRational rate = library.av_guess_frame_rate(m_Container.get(), stream, nullptr);
    m_FramePeriod = ToTime(1 / av_q2d(rate.num > 0 && rate.den > 0 ? rate : FALLBACK_FRAME_RATE), LONGEST_GAP);

    m_Frame = AdoptAllocated(library.av_frame_alloc());
    m_Codec = AdoptAllocated(library.avcodec_alloc_context3(decoder));
    m_Codec->log_level_offset = AV_LOG_MAX_OFFSET;
    m_Codec->pkt_timebase = stream->time_base;
    return library.avcodec_parameters_to_context(m_Codec.get(), stream->codecpar) >= 0 &&
           library.avcodec_open2(m_Codec.get(), decoder, nullptr) >= 0;
}

bool cMediaTrack::SendNextPacket()
{
    if (m_Draining)
        return false;

    const cCodecLibrary& library = cCodecLibrary::Get();
    const auto packet = AdoptAllocated(library.av_packet_alloc());
    m_Draining = library.av_read_frame(m_Container.get(), packet.get()) < 0;
    if (m_Draining || packet->stream_index == m_StreamIndex)
        library.avcodec_send_packet(m_Codec.get(), m_Draining ? nullptr : packet.get());
    return true;
}

void cMediaTrack::StampFrame()
{
    m_FrameTime = m_NextFrameTime;
    if (m_Frame->best_effort_timestamp != AV_NOPTS_VALUE)
    {
        const double start =
            m_Container->start_time == AV_NOPTS_VALUE ? 0 : static_cast<double>(m_Container->start_time) / AV_TIME_BASE;
        const double stamp = static_cast<double>(m_Frame->best_effort_timestamp) *
                             av_q2d(m_Container->streams[m_StreamIndex]->time_base);
        m_FrameTime = ToTime(stamp - start, m_NextFrameTime + LONGEST_GAP);
    }
    m_NextFrameTime = m_FrameTime + m_FramePeriod;
}
