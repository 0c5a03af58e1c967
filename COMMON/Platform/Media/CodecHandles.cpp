#include "COMMON/Platform/Media/CodecHandles.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

void cCodecDeleter::operator()(AVCodecContext* codec) const
{
    avcodec_free_context(&codec);
}

void cCodecDeleter::operator()(AVFormatContext* container) const
{
    avformat_close_input(&container);
}

void cCodecDeleter::operator()(AVFrame* frame) const
{
    av_frame_free(&frame);
}

void cCodecDeleter::operator()(AVIOContext* file) const
{
    avio_closep(&file);
}

void cCodecDeleter::operator()(AVPacket* packet) const
{
    av_packet_free(&packet);
}

void cCodecDeleter::operator()(SwrContext* resampler) const
{
    swr_free(&resampler);
}

void cCodecDeleter::operator()(SwsContext* scaler) const
{
    sws_freeContext(scaler);
}
