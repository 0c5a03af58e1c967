#pragma once

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "COMMON/Platform/Media/Codecs.h"

#include <span>
#include <string>
#include <vector>

/// The functions of FFmpeg's libraries that this layer calls, under the libraries' own names, so that
/// their documentation finds them. Each is declared and looked up from this one list.
#define BRELLOMONT_CODEC_FUNCTIONS(X)                                                                                  \
    X(av_channel_layout_default)                                                                                       \
    X(av_find_best_stream)                                                                                             \
    X(av_frame_alloc)                                                                                                  \
    X(av_frame_clone)                                                                                                  \
    X(av_frame_free)                                                                                                   \
    X(av_guess_frame_rate)                                                                                             \
    X(av_new_packet)                                                                                                   \
    X(av_packet_alloc)                                                                                                 \
    X(av_packet_free)                                                                                                  \
    X(av_read_frame)                                                                                                   \
    X(av_strdup)                                                                                                       \
    X(avcodec_alloc_context3)                                                                                          \
    X(avcodec_find_decoder_by_name)                                                                                    \
    X(avcodec_free_context)                                                                                            \
    X(avcodec_open2)                                                                                                   \
    X(avcodec_parameters_to_context)                                                                                   \
    X(avcodec_receive_frame)                                                                                           \
    X(avcodec_send_packet)                                                                                             \
    X(avformat_alloc_context)                                                                                          \
    X(avformat_close_input)                                                                                            \
    X(avformat_find_stream_info)                                                                                       \
    X(avformat_open_input)                                                                                             \
    X(avio_closep)                                                                                                     \
    X(avio_open)                                                                                                       \
    X(swr_alloc)                                                                                                       \
    X(swr_convert_frame)                                                                                               \
    X(swr_free)                                                                                                        \
    X(sws_freeContext)                                                                                                 \
    X(sws_getCachedContext)                                                                                            \
    X(sws_scale_frame)

/// Those functions, found at run time. No program links the libraries: they and the hundred others that
/// they bring would add tens of milliseconds to every start, and slow down every library that is loaded
/// later, while most runs decode nothing for a long while. So they are opened when something first
/// decodes, by the major versions of the headers that we were built with.
struct cCodecLibrary
{
    static std::vector<std::string> GetFileNames();

    /// Opens the libraries the first time, on whichever thread asks first. If they cannot be opened, says
    /// why on stderr, once, and throws cCodecUnavailable, then and at every later call.
    static const cCodecLibrary& Get();

    /// Opens the given libraries and looks up each function in them. Throws cCodecUnavailable, and then
    /// closes them; otherwise they stay open.
    static cCodecLibrary Open(std::span<const std::string> fileNames);

#define BRELLOMONT_DECLARE_CODEC_FUNCTION(function) decltype(&::function) function = nullptr;
    BRELLOMONT_CODEC_FUNCTIONS(BRELLOMONT_DECLARE_CODEC_FUNCTION)
#undef BRELLOMONT_DECLARE_CODEC_FUNCTION
};
