#pragma once

#include "COMMON/Platform/Media/MpegAudioDecoder.h"
#include "COMMON/Sound/Files/SoundFormatDecoder.h"

/// Reads MPEG audio of Layers I and II. No pass is made over the file to measure it: its length comes
/// from a side file, or is estimated from its size.
class cSoundFormatDecoder_Mpeg_L2 final : public cSoundFormatDecoder
{
public:
    /// A file without a frame gets no format at all.
    cSoundInfo Open(cSoundFile& file, size_t startOffset) override;
    size_t Read(std::span<std::byte> out) override { return m_Decoder->Read(out); }
    void Rewind() override { m_Decoder->Rewind(); }
    size_t Tell() const override { return m_Decoder->Tell(); }

private:
    std::optional<cMpegAudioDecoder> m_Decoder;
};
