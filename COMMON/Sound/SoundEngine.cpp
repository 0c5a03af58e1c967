#include "COMMON/Sound/SoundEngine.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Sound/Files/SoundFile.h"
#include "COMMON/Sound/MultiEffect.h"
#include "COMMON/Sound/SoundErrorReporter.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace
{
constexpr std::chrono::milliseconds PAUSE_BETWEEN_PASSES(5);

/// Next to nothing is heard then, and a game in the background should leave the processor alone.
constexpr std::chrono::milliseconds PAUSE_WITHOUT_FOCUS(50);
constexpr double BYTES_PER_3D_MEGABYTE = 1048576;
constexpr double BYTES_PER_2D_MEGABYTE = 2072576;

template <class T> void MoveAll(std::vector<T>& from, std::vector<T>& to)
{
    std::ranges::move(from, std::back_inserter(to));
    from.clear();
}

/// One line of the statistics.
class cEffectTally
{
public:
    void Count(const cSoundEffect& effect, size_t bytes)
    {
        ++(effect.IsPlaying() ? m_Active : effect.IsPaused() ? m_Paused : m_Stopped);
        if (m_Files.insert(effect.GetFileName()).second)
            m_Bytes += bytes;
    }

    CString Describe(const char* group, double bytesPerMegabyte) const
    {
        return CStringFormat("%s Effects: %d (%d Active, %d Paused, %d Stopped) in %d Files in %.02f Mb", group,
                             m_Active + m_Paused + m_Stopped, m_Active, m_Paused, m_Stopped, m_Files.size(),
                             static_cast<double>(m_Bytes) / bytesPerMegabyte);
    }

private:
    int m_Active = 0;
    int m_Paused = 0;
    int m_Stopped = 0;
    std::set<CString> m_Files;
    size_t m_Bytes = 0;
};
} // namespace

cSoundEngine::cSoundEngine() : m_RandomSource([] { return static_cast<unsigned>(std::rand()); })
{
    // The reporter must be born on this thread, and outlive the engine.
    cSoundErrorReporter::Get();
}

cSoundEngine::~cSoundEngine()
{
    Shutdown();
}

void cSoundEngine::Start()
{
    if (SoundOff || m_Started)
        return;

    SoundOff = !m_Platform.Init();
    StartOffline();
    if (!SoundOff)
        StartThread();
}

void cSoundEngine::StartOffline()
{
    m_Started = true;
    SetListenerPosition(0, 0, 0);
    SetListenerVelocity(0, 0, 0);
    SetDistanceFactor(1);
}

void cSoundEngine::Shutdown()
{
    m_Worker = {};

    const tLock lock = Lock();
    MergePending();
    for (const auto& effect : m_Effects)
        effect->ReleaseResources();
    m_Effects.clear();
    m_Platform.Shutdown();
    m_Started = false;
}

void cSoundEngine::RunPass()
{
    const tLock lock = Lock();
    Update();
    ServiceBuffers();
}

void cSoundEngine::SetCategoryVolume(const CString& category, int volume)
{
    const tLock lock = Lock();
    for (const auto& effect : m_Effects)
    {
        if (!effect->IsOfCategory(category))
            continue;
        const float ownerVolume = effect->m_Owner ? effect->m_Owner->Volume : 100;
        effect->SetVolume(FloatToInt(static_cast<float>(volume) * ownerVolume / 100));
    }
}

void cSoundEngine::StopAllSounds()
{
    const tLock lock = Lock();
    for (const auto& effect : m_Effects)
    {
        effect->SetVolume(0);
        effect->StopNow();
    }
}

void cSoundEngine::StopAll3DSounds()
{
    const tLock lock = Lock();
    for (const auto& effect : m_Effects)
    {
        if (effect->IsOfCategory(SOUND_CATEGORY_EFFECT_3D))
            effect->RequestStop();
    }
}

void cSoundEngine::SetListenerOrientation(const tVec3<float>& front, const tVec3<float>& top)
{
    m_Listener.m_Front = front;
    m_Listener.m_Top = top;
}

CString cSoundEngine::DrawStatistics() const
{
    cEffectTally positioned;
    cEffectTally plain;

    const tLock lock = Lock();
    for (const auto& effect : m_Effects)
    {
        const cSoundInfo& info = effect->m_File->GetInfo();
        if (effect->IsOfCategory(SOUND_CATEGORY_EFFECT_3D))
            positioned.Count(*effect, info.m_DataLength);
        else if (effect->HasFlag(SOUND_STREAMED))
            plain.Count(*effect, effect->HasFlag(SOUND_PCM_COPY) ? info.m_BufferSize : 0);
        else
            plain.Count(*effect, info.m_DataLength);
    }
    return positioned.Describe("3D", BYTES_PER_3D_MEGABYTE) + "#b#" + plain.Describe("2D", BYTES_PER_2D_MEGABYTE);
}

size_t cSoundEngine::GetLoadedBufferBytes() const
{
    const tLock lock = Lock();
    size_t bytes = 0;
    for (const auto& file : m_Files)
        bytes += file->GetInfo().m_BufferSize;
    return bytes;
}

void cSoundEngine::AddEffect(tRef<cSoundEffect> effect)
{
    const tLock lock = Lock();
    m_PendingEffects.push_back(std::move(effect));
}

int cSoundEngine::CountPlaying(const cSoundFile& file) const
{
    const auto playsFile = [&](const auto& effect) { return effect->m_File == &file && effect->IsPlaying(); };
    return static_cast<int>(std::ranges::count_if(m_Effects, playsFile));
}

cSoundFile& cSoundEngine::AcquireFile(const CString& name, bool streamed, size_t startOffset)
{
    if (!streamed)
    {
        const tLock lock = Lock();
        for (const auto& file : m_Files)
        {
            if (!file->IsStreamed() && file->GetName() == name)
            {
                ++file->m_RefCount;
                return *file;
            }
        }
    }

    // Loading can take long, or end the program, so the worker is not kept waiting for it.
    auto file = std::make_unique<cSoundFile>(name, streamed, startOffset);
    ++file->m_RefCount;
    return AddFile(std::move(file));
}

cSoundFile& cSoundEngine::AddFile(std::unique_ptr<cSoundFile> file)
{
    const tLock lock = Lock();
    return *m_PendingFiles.emplace_back(std::move(file));
}

void cSoundEngine::RemoveFile(const cSoundFile& file)
{
    for (auto* files : {&m_Files, &m_PendingFiles})
        std::erase_if(*files, [&](const auto& listed) { return listed.get() == &file; });
}

void cSoundEngine::StartThread()
{
    try
    {
        m_Worker = std::jthread([this](const std::stop_token& stop) { ThreadMain(stop); });
    }
    catch (const std::system_error&)
    {
        ReportSoundError("Create Thread Failed!");
    }
}

void cSoundEngine::SetWindowFocused(bool focused)
{
    m_WindowFocused = focused;
    GetMixer().SetFocused(focused);
}

void cSoundEngine::ThreadMain(const std::stop_token& stop)
{
    while (!stop.stop_requested())
    {
        try
        {
            RunPass();
        }
        catch (const std::exception& error)
        {
            ReportSoundError("%s", error.what());
        }
        // The device plays in real time, whichever clock the game runs on.
        std::this_thread::sleep_for(m_WindowFocused ? PAUSE_BETWEEN_PASSES : PAUSE_WITHOUT_FOCUS);
    }
}

void cSoundEngine::Update()
{
    MergePending();
    for (const auto& effect : m_Effects)
        effect->CheckStreamEnd();
    CollectReleased();
}

void cSoundEngine::MergePending()
{
    MoveAll(m_PendingEffects, m_Effects);
    MoveAll(m_PendingFiles, m_Files);
}

// One effect a pass, so that the end of a battle does not hold the lock for long.
void cSoundEngine::CollectReleased()
{
    for (auto& effect : m_Effects)
    {
        if (effect->m_StopRequested)
            effect->StopNow();

        if (effect->IsReadyForRelease())
        {
            effect->ReleaseResources();
            std::swap(effect, m_Effects.back());
            m_Effects.pop_back();
            return;
        }
    }
}

void cSoundEngine::ServiceBuffers()
{
    for (const auto& effect : m_Effects)
        effect->ServiceEvents();
}
