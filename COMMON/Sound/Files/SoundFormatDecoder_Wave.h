#pragma once

#include "COMMON/Sound/Files/SoundFormatDecoder.h"

/// Reads uncompressed WAVE files. The format must be the first chunk; no tag but "data" is looked at.
class cSoundFormatDecoder_Wave final : public cSoundFormatDecoder
{
public:
    /// Throws cException for a file without data, or whose rates or block size are 0.
    cSoundInfo Open(cSoundFile& file, size_t startOffset) override;
    size_t Read(std::span<std::byte> out) override;
    void Rewind() override { m_Cursor = m_DataStart; }
    size_t Tell() const override { return m_Cursor; }

private:
    cSoundFile* m_File = nullptr;
    size_t m_DataStart = 0;
    size_t m_DataEnd = 0;
    size_t m_Cursor = 0;
};
