#include "COMMON/Platform/Media/CodecHandles.h"

#include "COMMON/Platform/Media/CodecLibrary.h"

void cCodecDeleter::operator()(AVCodecContext* codec) const
{
    cCodecLibrary::Get().avcodec_free_context(&codec);
}

void cCodecDeleter::operator()(AVFormatContext* container) const
{
    cCodecLibrary::Get().avformat_close_input(&container);
}

void cCodecDeleter::operator()(AVFrame* frame) const
{
    cCodecLibrary::Get().av_frame_free(&frame);
}

void cCodecDeleter::operator()(AVIOContext* file) const
{
    cCodecLibrary::Get().avio_closep(&file);
}

void cCodecDeleter::operator()(AVPacket* packet) const
{
    cCodecLibrary::Get().av_packet_free(&packet);
}

void cCodecDeleter::operator()(SwrContext* resampler) const
{
    cCodecLibrary::Get().swr_free(&resampler);
}

void cCodecDeleter::operator()(SwsContext* scaler) const
{
    cCodecLibrary::Get().sws_freeContext(scaler);
}
