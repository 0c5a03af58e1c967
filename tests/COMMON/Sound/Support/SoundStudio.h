#pragma once

#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Sound/SoundEngine.h"
#include "tests/COMMON/Platform/Audio/Support/Recording.h"

namespace Testing
{
/// Runs the sound engine without device or worker, on a manual clock, and collects its fatal errors.
class cSoundStudio
{
public:
    cSoundStudio();
    ~cSoundStudio();

    /// Lets time pass, with the real-time timers and the engine's passes, and returns what was heard.
    cRecording Listen(double seconds);

    cManualClock m_Clock;
    cSoundEngine& m_Engine = cSoundEngine::Get();
    std::vector<CString> m_Errors;
};

/// The bytes of a 16-bit mono WAVE file at the mixer's rate.
std::string MakeWave(const std::vector<int16_t>& samples);

/// Writes a WAVE file of a sine of amplitude 0.5.
void WriteTone(const std::string& file, double hertz, double seconds);

/// The amplitude at which such a tone is heard at a volume in percent.
double ToneLevel(double percent);
} // namespace Testing
