#pragma once

#include "COMMON/Platform/Audio/Voice.h"
#include "COMMON/Sound/Files/SoundFormatDecoder.h"
#include "COMMON/System/File.h"

/// One sound file in use. A streamed one belongs to a single effect and is decoded as that plays; any
/// other is decoded whole at once, and its samples are shared by all effects that play it.
class cSoundFile
{
public:
    /// A file that cannot be read, has an unknown extension or holds nothing of its kind goes to
    /// ReportSoundError, naming the file, and is left without sound; so, with no report, is an MPEG
    /// file when the decoding libraries cannot be opened. A damaged WAVE file throws cException. Only a
    /// stream heeds `startOffset`.
    cSoundFile(const CString& name, bool streamed, size_t startOffset);
    ~cSoundFile();

    cSoundFile(const cSoundFile&) = delete;
    cSoundFile& operator=(const cSoundFile&) = delete;

    const CString& GetName() const { return m_Name; }
    bool IsStreamed() const { return m_Streamed; }
    bool HasSound() const { return m_Decoder || m_Samples; }
    const cSoundInfo& GetInfo() const { return m_Info; }

    /// For a stream that has sound.
    cSoundFormatDecoder& GetDecoder() { return *m_Decoder; }
    /// For any other file that has sound.
    const tSharedPcm& GetSamples() const { return m_Samples; }

    /// The number of effects that use the file. It changes only under the engine's lock.
    int m_RefCount = 0;

    // The file's bytes, for its decoder.
    size_t GetLength() const { return m_Length; }
    size_t ReadAt(size_t offset, std::span<std::byte> out);

private:
    bool OpenHandle();
    std::unique_ptr<cSoundFormatDecoder> CreateDecoder() const;
    void DecodeWhole();

    CString m_Name;
    bool m_Streamed;
    cFile m_Handle;
    size_t m_Length = 0;
    std::unique_ptr<cSoundFormatDecoder> m_Decoder;
    cSoundInfo m_Info;
    tSharedPcm m_Samples;
};
