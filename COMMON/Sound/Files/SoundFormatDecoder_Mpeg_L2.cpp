#include "COMMON/Sound/Files/SoundFormatDecoder_Mpeg_L2.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Sound/Files/SoundFile.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"

namespace
{
struct cLengthEstimate
{
    int m_BitrateIndex;
    bool m_MonoOnly;
    double m_PcmBytesPerFileByte;
    double m_FileBytesPerSecond;
};

/// For 64, 128 and 192 kbit/s at 44100 Hz. The durations fall a little short, and battle tracks are
/// chained by them.
constexpr cLengthEstimate ESTIMATES[] = {
    {4, true, 11.0224, 8097.1587301},
    {8, false, 11.0242, 16127.359375},
    {10, false, 7.350981, 24151.0},
};

void EstimateLength(cSoundInfo& info, const cMpegFrameHeader& header, double fileLength)
{
    for (const cLengthEstimate& estimate : ESTIMATES)
    {
        if (estimate.m_BitrateIndex == header.m_BitrateIndex && (!estimate.m_MonoOnly || header.GetChannels() == 1))
        {
            info.m_DataLength = FloatToInt<size_t>(fileLength * estimate.m_PcmBytesPerFileByte);
            info.m_Duration = static_cast<float>(fileLength / estimate.m_FileBytesPerSecond);
        }
    }
}

void ReadSideFile(cSoundInfo& info, const CString& soundName)
{
    constexpr int EXTENSION_LENGTH = 4;
    const CString name = soundName.Left(soundName.GetLength() - EXTENSION_LENGTH) + ".inf";
    if (!FileExists(name))
        return;

    const cInfAnalyzer sideFile(name);
    if (const cIAItem* length = sideFile.GetRootSection().GetItem("Length"))
    {
        info.m_DataLength = FloatToInt<uint32_t>(length->GetFloat(0));
        info.m_LengthKnown = true;
        info.m_Duration = static_cast<float>(info.m_DataLength) / static_cast<float>(info.m_Format.GetBytesPerSecond());
    }
}
} // namespace

cSoundInfo cSoundFormatDecoder_Mpeg_L2::Open(cSoundFile& file, size_t startOffset)
{
    const auto read = [&file](size_t offset, std::span<std::byte> out) { return file.ReadAt(offset, out); };
    m_Decoder.emplace(read, file.GetLength(), startOffset);
    const auto& header = m_Decoder->GetFirstHeader();
    if (!header)
        return {};

    cSoundInfo info;
    info.m_Format = {
        .m_SampleRate = header->GetSampleRate(), .m_Channels = header->GetChannels(), .m_BitsPerSample = 16};
    info.m_BufferSize = info.m_Format.GetBytesPerSecond() * cSoundInfo::STREAM_BUFFER_SECONDS;
    EstimateLength(info, *header, static_cast<double>(file.GetLength()));
    ReadSideFile(info, file.GetName());
    return info;
}
