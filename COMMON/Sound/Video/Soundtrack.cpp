#include "COMMON/Sound/Video/Soundtrack.h"

#include "COMMON/Platform/Audio/Mixer.h"

namespace
{
constexpr size_t RING_BYTES = 2 * cMixer::FORMAT.GetBytesPerSecond();
}

std::unique_ptr<cSoundtrack> cSoundtrack::Open(const std::string& path, cMixer& mixer)
{
    auto reader = cSoundtrackReader::Open(path, cMixer::FORMAT.m_SampleRate);
    return reader ? std::make_unique<cSoundtrack>(std::move(reader), mixer) : nullptr;
}

cSoundtrack::cSoundtrack(std::unique_ptr<cSoundtrackReader> reader, cMixer& mixer)
    : m_Reader(std::move(reader)),
      m_Voice(mixer, cMixer::FORMAT, std::make_shared<std::vector<std::byte>>(RING_BYTES)),
      m_Feeder(m_Voice, [this](std::span<std::byte> out) { return m_Reader->Read(out); })
{
    m_Feeder.Restart();
}

void cSoundtrack::KeepPlaying()
{
    if (!m_Voice.IsPlaying())
        m_Voice.Play(true);
    m_Feeder.TopUp();
}
