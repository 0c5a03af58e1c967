#pragma once

#include "COMMON/Platform/Audio/StreamFeeder.h"
#include "COMMON/Platform/Audio/Voice.h"
#include "COMMON/Platform/Media/SoundtrackReader.h"

/// A video's sound, as a voice of its own in the mixer.
class cSoundtrack
{
public:
    /// Null if the file has no sound.
    static std::unique_ptr<cSoundtrack> Open(const std::string& path, cMixer& mixer);
    cSoundtrack(std::unique_ptr<cSoundtrackReader> reader, cMixer& mixer);

    /// Starts the sound, and has to be called at least every second from then on.
    void KeepPlaying();

private:
    std::unique_ptr<cSoundtrackReader> m_Reader;
    cVoice m_Voice;
    cStreamFeeder m_Feeder;
};
