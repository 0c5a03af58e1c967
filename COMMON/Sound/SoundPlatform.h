#pragma once

#include "COMMON/Platform/Audio/AudioOutput.h"
#include "COMMON/Platform/Audio/Mixer.h"

class cSoundFile;

/// The engine's mixer and the device that plays it.
class cSoundPlatform
{
public:
    /// False, with nothing shown, if no device can be opened.
    bool Init();
    void Shutdown();

    void SetPrimaryVolume(int percent);
    cMixer& GetMixer() { return m_Mixer; }

    /// A voice on the file's samples, or on an empty ring for a stream. A file that the mixer cannot
    /// play goes to ReportSoundError and gives null.
    std::unique_ptr<cVoice> CreateBuffer(const cSoundFile& file);

private:
    cMixer m_Mixer;
    std::unique_ptr<cAudioOutput> m_Output;
};
