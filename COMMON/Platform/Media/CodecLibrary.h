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

/// The functions of FFmpeg's libraries that this layer calls. No program links the libraries: they and
/// the hundred others that they bring would add tens of milliseconds to every start, and slow down every
/// library that is loaded later, while most runs decode nothing for a long while. So they are opened
/// when something first decodes, by the major versions of the headers that we were built with.
struct cCodecLibrary
{
    static std::vector<std::string> GetFileNames();

    /// Opens the libraries the first time, on whichever thread asks first. If they cannot be opened, says
    /// why on stderr, once, and throws cCodecUnavailable, then and at every later call.
    static const cCodecLibrary& Get();

    /// Opens the given libraries and looks up each function in them. Throws cCodecUnavailable, and then
    /// closes them; otherwise they stay open.
    static cCodecLibrary Open(std::span<const std::string> fileNames);

    // The library's own names, so that its documentation finds them.
    decltype(&::av_channel_layout_default) av_channel_layout_default = nullptr;
    decltype(&::av_find_best_stream) av_find_best_stream = nullptr;
    decltype(&::av_frame_alloc) av_frame_alloc = nullptr;
    decltype(&::av_frame_clone) av_frame_clone = nullptr;
    decltype(&::av_frame_free) av_frame_free = nullptr;
    decltype(&::av_guess_frame_rate) av_guess_frame_rate = nullptr;
    decltype(&::av_new_packet) av_new_packet = nullptr;
    decltype(&::av_packet_alloc) av_packet_alloc = nullptr;
    decltype(&::av_packet_free) av_packet_free = nullptr;
    decltype(&::av_read_frame) av_read_frame = nullptr;
    decltype(&::av_strdup) av_strdup = nullptr;
    decltype(&::avcodec_alloc_context3) avcodec_alloc_context3 = nullptr;
    decltype(&::avcodec_find_decoder_by_name) avcodec_find_decoder_by_name = nullptr;
    decltype(&::avcodec_free_context) avcodec_free_context = nullptr;
    decltype(&::avcodec_open2) avcodec_open2 = nullptr;
    decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context = nullptr;
    decltype(&::avcodec_receive_frame) avcodec_receive_frame = nullptr;
    decltype(&::avcodec_send_packet) avcodec_send_packet = nullptr;
    decltype(&::avformat_alloc_context) avformat_alloc_context = nullptr;
    decltype(&::avformat_close_input) avformat_close_input = nullptr;
    decltype(&::avformat_find_stream_info) avformat_find_stream_info = nullptr;
    decltype(&::avformat_open_input) avformat_open_input = nullptr;
    decltype(&::avio_closep) avio_closep = nullptr;
    decltype(&::avio_open) avio_open = nullptr;
    decltype(&::swr_alloc) swr_alloc = nullptr;
    decltype(&::swr_convert_frame) swr_convert_frame = nullptr;
    decltype(&::swr_free) swr_free = nullptr;
    decltype(&::sws_freeContext) sws_freeContext = nullptr;
    decltype(&::sws_getCachedContext) sws_getCachedContext = nullptr;
    decltype(&::sws_scale_frame) sws_scale_frame = nullptr;
};
