#include "COMMON/Sound/Files/SoundFormatDetector.h"

#include "COMMON/Datatypes/StringHelper.h"

namespace
{
constexpr std::pair<const char*, eSoundFormat> EXTENSIONS[] = {
    {"mp3", eSoundFormat::Mp3},
    {"mp2", eSoundFormat::MpegLayer2},
    {"mfx", eSoundFormat::MpegLayer2},
    {"wav", eSoundFormat::Wave},
};
}

eSoundFormat cSoundFormatDetector::Detect(const CString& fileName)
{
    const std::string name = StringToLower(fileName).Str();
    const size_t dot = name.find('.');
    for (const auto& [extension, format] : EXTENSIONS)
    {
        if (name.find(extension, dot) != std::string::npos)
            return format;
    }
    return eSoundFormat::Unknown;
}
