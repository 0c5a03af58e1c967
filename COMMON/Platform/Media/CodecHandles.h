#pragma once

#include <memory>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct SwrContext;
struct SwsContext;

/// Frees each of FFmpeg's objects in its own way.
struct cCodecDeleter
{
    void operator()(AVCodecContext* codec) const;
    void operator()(AVFormatContext* container) const;
    void operator()(AVFrame* frame) const;
    void operator()(AVIOContext* file) const;
    void operator()(AVPacket* packet) const;
    void operator()(SwrContext* resampler) const;
    void operator()(SwsContext* scaler) const;
};

template <class T> using tCodecHandle = std::unique_ptr<T, cCodecDeleter>;

/// Owns the result of one of FFmpeg's allocators, or throws std::bad_alloc if there is none.
template <class T> tCodecHandle<T> AdoptAllocated(T* object)
{
    if (!object)
        throw std::bad_alloc();
    return tCodecHandle<T>(object);
}
