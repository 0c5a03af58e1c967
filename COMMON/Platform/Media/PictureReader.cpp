#include "COMMON/Platform/Media/PictureReader.h"

#include "COMMON/Platform/Media/CodecLibrary.h"

#include <cstring>

std::unique_ptr<cPictureReader> cPictureReader::Open(const std::string& path)
{
    auto track = cMediaTrack::Open(path, eTrackKind::Picture);
    if (!track || track->GetCodec().width <= 0 || track->GetCodec().height <= 0)
        return nullptr;
    return std::make_unique<cPictureReader>(std::move(track));
}

cPictureReader::cPictureReader(std::unique_ptr<cMediaTrack> track)
    : m_Track(std::move(track)),
      m_Width(m_Track->GetCodec().width),
      m_Height(m_Track->GetCodec().height),
      m_Converted(AdoptAllocated(cCodecLibrary::Get().av_frame_alloc()))
{
}

bool cPictureReader::DecodeNext()
{
    const cCodecLibrary& library = cCodecLibrary::Get();
    const AVFrame* frame = m_Track->DecodeNext();
    if (!frame)
        return false;

    m_Scaler.reset(library.sws_getCachedContext(m_Scaler.release(), frame->width, frame->height,
                                                static_cast<AVPixelFormat>(frame->format), m_Width, m_Height,
                                                AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));

    // The scaler writes past the end of a row, so it gets a padded frame of its own.
    if (!m_Scaler || library.sws_scale_frame(m_Scaler.get(), m_Converted.get(), frame) < 0)
        return false;

    const auto width = static_cast<size_t>(m_Width);
    m_Pixels.resize(width * m_Height);
    for (ptrdiff_t row = 0; row < m_Height; ++row)
        std::memcpy(&m_Pixels[row * width], m_Converted->data[0] + row * m_Converted->linesize[0],
                    width * sizeof(uint32_t));
    return true;
}
