#pragma once

#include "COMMON/Datatypes/RefCounted.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/Platform/Audio/StreamFeeder.h"
#include "COMMON/Sound/SoundHandle.h"
#include "COMMON/Sound/Volume.h"

#include <atomic>
#include <memory>
#include <mutex>

class cMultiEffect;
class cSoundEngine;
class cSoundFile;

enum eSoundFlags
{
    SOUND_LOOPED = 1,
    SOUND_STREAMED = 2,     ///< Decoded as it plays, for music and speech.
    SOUND_GLOBAL_FOCUS = 4, ///< Heard while the window lacks the focus too.
    SOUND_PCM_COPY = 8,     ///< GetCurrentSample can see the samples.
};

/// One playable instance of a sound file, made by tSoundHandle::Create. Volumes are percentages.
///
/// An operation in the wrong state does nothing. With sound off, or once the engine has released the
/// effect, none does anything, and queries answer false or 0.
class cSoundEffect : public cRefCounted
{
public:
    ~cSoundEffect() override;

    cSoundEffect(const cSoundEffect&) = delete;
    cSoundEffect& operator=(const cSoundEffect&) = delete;

    /// Starts a stopped effect, unless three others are already playing its file.
    virtual void Play();
    void Pause();
    void Resume();

    /// The worker stops and rewinds the effect on its next pass. It can be played again.
    void RequestStop();
    /// The same, at once.
    void StopNow();

    /// The worker releases the effect on its next pass.
    void Stop();
    /// The worker releases the effect once it is not playing; a paused one is not.
    void ReleaseWhenDone();

    virtual void SetVolume(int percent);
    /// From -100, only left, to 100, only right.
    void SetPan(int pan);
    /// Plays the file as if this were its sample rate.
    void SetFrequency(float hertz);
    /// Shifts that frequency; 100 is an octave up.
    void SetPitch(float pitch);

    /// The definition whose own volume scales the volume of the category. Null for none.
    void SetOwner(const cMultiEffect* owner) { m_Owner = owner; }

    const CString& GetFileName() const { return m_FileName; }
    bool IsOfCategory(const CString& category) const;
    bool IsLooped() const { return HasFlag(SOUND_LOOPED); }
    bool IsPlaying() const { return IsInState(eState::Playing); }
    bool IsPaused() const { return IsInState(eState::Paused); }

    /// Seconds since Play, pauses included.
    float GetElapsedTime() const;
    float GetRemainingTime() const;
    /// Percent of the duration; 0 when not playing, 100 with sound off.
    float GetProgress() const;

    /// The volume that is heard, which for a positioned sound includes its distance.
    int GetVolume() const;
    size_t GetDataSize() const;
    /// In bytes; for a stream, within its ring.
    size_t GetPlayPosition() const;
    /// The sample being played, if the effect has SOUND_PCM_COPY. Portraits move their lips by it.
    int16_t GetCurrentSample() const;

protected:
    enum class eState
    {
        Stopped,
        Playing,
        Paused,
    };

    /// `flags` are eSoundFlags. `startOffset` is where a stream begins, in bytes of the file.
    cSoundEffect(const CString& fileName, int volume, int flags, int startOffset, const CString& category);

    /// Holds the engine's lock; false, and holding nothing, if the effect cannot be heard.
    std::unique_lock<std::recursive_mutex> LockIfAudible() const;
    bool CanStart() const;
    virtual void ReleaseResources();

    std::atomic<cSoundEngine*> m_Engine = nullptr; ///< Null when there is nothing to play.
    std::unique_ptr<cVoice> m_Voice;
    eState m_State = eState::Stopped;
    int m_Volume;

private:
    friend class cSoundEngine;
    template <class> friend class tSoundHandle;

    static void Enlist(const tRef<cSoundEffect>& effect);

    bool HasFlag(eSoundFlags flag) const { return (m_Flags & flag) != 0; }
    bool IsInState(eState state) const;
    void OpenFile(cSoundEngine& engine, int startOffset);
    void StartVoice();
    size_t DecodeInto(std::span<std::byte> out);

    // The worker's part.
    void CheckStreamEnd();
    void ServiceEvents();
    bool IsReadyForRelease() const;

    const CString m_FileName;
    const CString m_Category;
    const int m_Flags;
    cSoundFile* m_File = nullptr;
    const cMultiEffect* m_Owner = nullptr;

    std::optional<cStreamFeeder> m_Stream;
    size_t m_BytesDecoded = 0;
    bool m_StreamIsStale = false; ///< The ring holds what was due when the stream was stopped.

    float m_Frequency = 0;
    uint32_t m_StartTime = 0; ///< Milliseconds.
    bool m_StopRequested = false;
    std::atomic<bool> m_ReleaseWhenDone = false;
    std::atomic<bool> m_ReleaseNow = false;
};
