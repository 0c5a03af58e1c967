#include "COMMON/Sound/SoundPlatform.h"

#include "COMMON/Sound/Files/SoundFile.h"
#include "COMMON/Sound/SoundResult.h"
#include "COMMON/Sound/Volume.h"

namespace
{
eSoundResult CheckPlayable(const cSoundFile& file)
{
    const cPcmFormat& format = file.GetInfo().m_Format;
    if (!format.IsPlayable())
        return eSoundResult::BadFormat;
    if (!file.IsStreamed() && file.GetSamples()->size() < format.GetFrameBytes())
        return eSoundResult::InvalidParameter;
    return eSoundResult::Ok;
}
} // namespace

bool cSoundPlatform::Init()
{
    m_Output = cAudioOutput::Open(m_Mixer);
    return m_Output != nullptr;
}

void cSoundPlatform::Shutdown()
{
    m_Output.reset();
    m_Mixer.SetMasterVolume(MILLIBELS_FULL);
}

void cSoundPlatform::SetPrimaryVolume(int percent)
{
    m_Mixer.SetMasterVolume(PercentToMillibels(percent));
}

std::unique_ptr<cVoice> cSoundPlatform::CreateBuffer(const cSoundFile& file)
{
    if (!file.HasSound() || !CheckSoundResult(CheckPlayable(file), true))
        return nullptr;

    const cSoundInfo& info = file.GetInfo();
    tSharedPcm pcm =
        file.IsStreamed() ? std::make_shared<std::vector<std::byte>>(info.m_BufferSize) : file.GetSamples();
    return std::make_unique<cVoice>(m_Mixer, info.m_Format, std::move(pcm));
}
