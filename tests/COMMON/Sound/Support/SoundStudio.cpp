#include "tests/COMMON/Sound/Support/SoundStudio.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Sound/SoundErrorReporter.h"
#include "tests/Support/Sandbox.h"
#include "tests/Support/Texts.h"

namespace Testing
{

cSoundStudio::cSoundStudio()
{
    cSoundErrorReporter::Get().SetHandler([this](const CString& text) { m_Errors.push_back(text); });
    m_Engine.StartOffline();
}

cSoundStudio::~cSoundStudio()
{
    m_Engine.Shutdown();
    cSoundErrorReporter::Destroy();
}

cRecording cSoundStudio::Listen(double seconds)
{
    cRecording recording;
    for (long tick = std::lround(seconds * 100); tick > 0; --tick)
    {
        m_Engine.RunPass();
        recording.Record(m_Engine.GetMixer(), 0.01);
        m_Clock.Advance(std::chrono::milliseconds(10));
        AnimTimerServer().Refresh();
    }
    return recording;
}

std::string MakeWave(const std::vector<int16_t>& samples)
{
    const auto bytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    return "RIFF" + Packed(bytes + 36) + "WAVEfmt " +
           Packed(16, int16_t{1}, int16_t{1}, 44100, 88200, int16_t{2}, int16_t{16}) + "data" + Packed(bytes) +
           std::string(std::string_view(reinterpret_cast<const char*>(samples.data()), bytes));
}

void WriteTone(const std::string& file, double hertz, double seconds)
{
    WriteFile(file, MakeWave(MakeSine(hertz, seconds)));
}

double ToneLevel(double percent)
{
    return 0.5 * std::pow(10, std::log2(percent / 100) / 2);
}
} // namespace Testing
