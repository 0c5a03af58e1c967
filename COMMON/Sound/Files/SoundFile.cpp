#include "COMMON/Sound/Files/SoundFile.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Platform/Media/Codecs.h"
#include "COMMON/Sound/Files/SoundFormatDecoder_Mpeg_L2.h"
#include "COMMON/Sound/Files/SoundFormatDecoder_Wave.h"
#include "COMMON/Sound/Files/SoundFormatDetector.h"
#include "COMMON/Sound/SoundErrorReporter.h"

cSoundFile::cSoundFile(const CString& name, bool streamed, size_t startOffset) : m_Name(name), m_Streamed(streamed)
{
    if (!OpenHandle())
    {
        ReportSoundError(streamed ? "Can't open soundfile %s" : "Can't load soundfile %s", name);
        return;
    }

    m_Decoder = CreateDecoder();
    if (!m_Decoder)
        return;

    try
    {
        m_Info = m_Decoder->Open(*this, startOffset);
    }
    catch (const cCodecUnavailable&)
    {
        // Like a file of a kind that nothing here reads: it stays silent, and the game goes on.
        m_Decoder.reset();
        return;
    }
    if (m_Info.m_Format == cPcmFormat{})
    {
        // Nothing in the file looked like sound of the kind that its name promises.
        ReportSoundError("Unkown file format encountered when loading %s", name);
        m_Decoder.reset();
        return;
    }
    if (!streamed)
        DecodeWhole();
}

cSoundFile::~cSoundFile()
{
    if (m_RefCount > 0)
        ReportSoundError("Attempted to remove %s with RefCount>0!", m_Name);
}

size_t cSoundFile::ReadAt(size_t offset, std::span<std::byte> out)
{
    if (offset >= m_Length || out.empty())
        return 0;
    m_Handle.Seek(static_cast<int64_t>(offset));
    return m_Handle.Read(out.data(), std::min(out.size(), m_Length - offset));
}

bool cSoundFile::OpenHandle()
{
    try
    {
        m_Handle.Open(m_Name, cFile::READ);
        m_Length = static_cast<size_t>(m_Handle.GetLength());
        return true;
    }
    catch (const cFileException&)
    {
        return false;
    }
}

std::unique_ptr<cSoundFormatDecoder> cSoundFile::CreateDecoder() const
{
    switch (cSoundFormatDetector::Detect(m_Name))
    {
    case eSoundFormat::MpegLayer2:
        return std::make_unique<cSoundFormatDecoder_Mpeg_L2>();
    case eSoundFormat::Wave:
        return std::make_unique<cSoundFormatDecoder_Wave>();
    case eSoundFormat::Unknown:
        ReportSoundError("Unkown file format encountered when loading %s", m_Name);
        break;
    case eSoundFormat::Mp3:
        break;
    }
    return nullptr;
}

void cSoundFile::DecodeWhole()
{
    std::vector<std::byte> samples;
    std::vector<std::byte> block(64 * 1024);
    m_Decoder->Rewind();
    while (const size_t count = m_Decoder->Read(block))
        samples.insert(samples.end(), block.data(), block.data() + count);

    if (m_Info.m_LengthKnown)
        samples.resize(std::min(samples.size(), m_Info.m_DataLength));
    else if (m_Info.m_DataLength == 0)
        m_Info.m_DataLength = samples.size();
    samples.shrink_to_fit();
    m_Samples = std::make_shared<std::vector<std::byte>>(std::move(samples));

    m_Decoder.reset();
    m_Handle.Close();
}
