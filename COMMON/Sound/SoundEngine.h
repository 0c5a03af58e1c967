#pragma once

#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Math/Vec3.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/Sound/SoundPlatform.h"
#include "COMMON/Sound/Volume.h"

#include <atomic>
#include <functional>
#include <thread>

class cSoundEffect;

/// Who hears the positioned sounds. Only the position affects them.
struct cSoundListener
{
    tVec3<float> m_Position;
    tVec3<float> m_Velocity;
    tVec3<float> m_Front;
    tVec3<float> m_Top;
    float m_DistanceFactor = 1;
    float m_DopplerFactor = 1;
    float m_RolloffFactor = 1;
};

/// Keeps every sound and every loaded sound file, and runs the worker thread that refills streams,
/// stops sounds at their end and destroys released ones.
///
/// All of it is used from the main thread. One recursive lock, held for each pass of the worker and
/// each operation on an effect, keeps the two threads apart. New effects and files are pending until
/// the worker's next pass; only live ones are found, counted, or reached by a category's volume.
class cSoundEngine : public tSingleton<cSoundEngine>
{
public:
    cSoundEngine();
    ~cSoundEngine();

    /// Opens the sound device and starts the worker. Without a device it sets SoundOff instead.
    void Start();

    /// Starts with neither device nor worker: the caller pulls from GetMixer and calls RunPass.
    void StartOffline();

    /// Ends the worker, silences every effect for good and closes the device.
    void Shutdown();

    /// Started, and sound is not off. Effects created at any other time stay silent.
    bool IsActive() const { return m_Started && !SoundOff; }

    /// One pass of the worker.
    void RunPass();

    /// Sets the volume of the category's live effects, in percent. Later effects know nothing of it.
    void SetCategoryVolume(const CString& category, int volume);
    void SetMasterVolume(int percent) { m_Platform.SetPrimaryVolume(percent); }
    void StopAllSounds();
    void StopAll3DSounds();

    /// While the window lacks the focus only effects with SOUND_GLOBAL_FOCUS are heard.
    void SetWindowFocused(bool focused);

    const cSoundListener& GetListener() const { return m_Listener; }
    void SetListenerPosition(float x, float y, float z) { m_Listener.m_Position = {x, y, z}; }
    void SetListenerVelocity(float x, float y, float z) { m_Listener.m_Velocity = {x, y, z}; }
    void SetListenerOrientation(const tVec3<float>& front, const tVec3<float>& top);
    void SetDistanceFactor(float factor) { m_Listener.m_DistanceFactor = factor; }
    void SetDopplerFactor(float factor) { m_Listener.m_DopplerFactor = factor; }
    void SetRolloffFactor(float factor) { m_Listener.m_RolloffFactor = factor; }

    /// Only remembered: the mixer's output is always cMixer::FORMAT.
    void SetPrimaryFormat(int sampleRate, int channels, int bits) { m_PrimaryFormat = {sampleRate, channels, bits}; }
    const cPcmFormat& GetPrimaryFormat() const { return m_PrimaryFormat; }

    /// The developer overlay's two lines on effects and their files, in text markup, for the caller to print.
    CString DrawStatistics() const;
    size_t GetLoadedBufferBytes() const;

    /// A number from 0 to `count` - 1 for choosing among sounds. Machines of a network game draw
    /// differently, so the simulation's random channels must never be the source.
    int DrawRandom(size_t count) { return static_cast<int>(m_RandomSource() % count); }
    void SetRandomSource(std::function<unsigned()> source) { m_RandomSource = std::move(source); }

    cMixer& GetMixer() { return m_Platform.GetMixer(); }

    /// While set, no effect is created or controlled. Nothing clears it.
    std::atomic<bool> SoundOff = false;

    cSoundVolumes m_Volumes;

private:
    friend class cSoundEffect;

    using tLock = std::unique_lock<std::recursive_mutex>;
    tLock Lock() const { return tLock(m_Mutex); }

    void AddEffect(tRef<cSoundEffect> effect);
    int CountPlaying(const cSoundFile& file) const;

    /// The live record of that name, or a new one; either way with one more reference.
    cSoundFile& AcquireFile(const CString& name, bool streamed, size_t startOffset);
    cSoundFile& AddFile(std::unique_ptr<cSoundFile> file);
    void RemoveFile(const cSoundFile& file);

    void StartThread();
    void ThreadMain(const std::stop_token& stop);
    void Update();
    void MergePending();
    void CollectReleased();
    void ServiceBuffers();

    mutable std::recursive_mutex m_Mutex;
    cSoundPlatform m_Platform;
    cSoundListener m_Listener;
    cPcmFormat m_PrimaryFormat = cMixer::FORMAT;
    std::function<unsigned()> m_RandomSource;
    bool m_Started = false;
    std::atomic<bool> m_WindowFocused = true;

    std::vector<tRef<cSoundEffect>> m_Effects;
    std::vector<tRef<cSoundEffect>> m_PendingEffects;
    std::vector<std::unique_ptr<cSoundFile>> m_Files;
    std::vector<std::unique_ptr<cSoundFile>> m_PendingFiles;
    std::jthread m_Worker;
};
