#pragma once

#include "COMMON/Platform/Audio/PcmFormat.h"

#include <span>

class cSoundFile;

/// What a decoder learns from the beginning of a file.
struct cSoundInfo
{
    /// How much of a stream is decoded ahead.
    static constexpr size_t STREAM_BUFFER_SECONDS = 3;

    cPcmFormat m_Format;
    size_t m_DataLength = 0;    ///< Bytes of PCM. For MPEG audio only an estimate, or 0, unless the length is known.
    bool m_LengthKnown = false; ///< A side file gave the length; the sound ends there.
    float m_Duration = 0;       ///< Seconds; 0 when unknown.
    size_t m_BufferSize = 0;    ///< Bytes of the ring through which the file is streamed.
};

/// Turns one sound file into interleaved PCM.
class cSoundFormatDecoder
{
public:
    virtual ~cSoundFormatDecoder() = default;

    /// Reads the header and stands at `startOffset`. The file must outlive the decoder.
    virtual cSoundInfo Open(cSoundFile& file, size_t startOffset) = 0;

    /// Returns the number of bytes delivered; fewer than asked for means that the data has ended.
    virtual size_t Read(std::span<std::byte> out) = 0;

    /// Goes back to the beginning of the sound, whatever the start offset was.
    virtual void Rewind() = 0;

    /// Where the decoder stands in the file.
    virtual size_t Tell() const = 0;
};
