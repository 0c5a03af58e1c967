#pragma once

#include "COMMON/Platform/Audio/Inserts/InsertParameters.h"
#include "COMMON/Platform/Audio/SampleCursor.h"

#include <bitset>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class cInsert;
class cMixer;

/// PCM that any number of voices of one mixer may play at once.
using tSharedPcm = std::shared_ptr<std::vector<std::byte>>;

/// What a voice reports: its cursor passed a quarter of its data, or it has finished.
enum eVoiceEvent
{
    VOICE_EVENT_START,
    VOICE_EVENT_FIRST_QUARTER,
    VOICE_EVENT_HALF,
    VOICE_EVENT_THIRD_QUARTER,
    VOICE_EVENT_FINISHED,
    VOICE_EVENT_COUNT
};

/// One sound in a mixer: a block of PCM with a play cursor, a volume, a pan and a chain of inserts.
/// A stream is a looping voice whose data is rewritten ahead of the cursor (see cStreamFeeder).
class cVoice
{
public:
    /// Throws std::invalid_argument unless the format is playable and the data holds a frame.
    cVoice(cMixer& mixer, const cPcmFormat& format, tSharedPcm pcm);
    ~cVoice();

    cVoice(const cVoice&) = delete;
    cVoice& operator=(const cVoice&) = delete;

    const cPcmFormat& GetFormat() const { return m_Format; }

    /// The bytes of data, in whole frames.
    size_t GetSize() const { return m_Size; }

    /// Overwrites data from `offset` on, wrapping at the end. Takes at most GetSize() bytes.
    void Write(size_t offset, std::span<const std::byte> bytes);

    /// Goes on from the cursor.
    void Play(bool looping);
    /// Stops and keeps the cursor.
    void Pause();
    /// Stops as if the data had ended.
    void Finish();
    /// Stops, returns to the start and forgets pending events.
    void Rewind();
    bool IsPlaying() const;

    /// The bytes passed since the last rewind, counting every round of a loop.
    uint64_t GetBytesPlayed() const;
    size_t GetPosition() const { return GetBytesPlayed() % m_Size; }

    /// The first channel's sample at the cursor, scaled to 16 bits.
    int16_t GetSampleAtCursor() const;

    /// Takes the lowest pending event.
    std::optional<eVoiceEvent> TakeEvent();

    void SetVolume(int millibels);
    int GetVolume() const;

    /// A negative pan lowers the right side by so many millibels, a positive one the left.
    void SetPan(int millibels);

    /// Plays the data as if this were its sample rate.
    void SetFrequency(int hertz);

    /// Keeps the voice audible while the mixer lacks the focus.
    void SetGlobalFocus(bool globalFocus);

    /// Replaces the chain of inserts. Each starts with its default parameters.
    void SetInserts(std::span<const eInsertKind> kinds);
    /// Hands the insert of that kind, if the chain has one, its record of `parameters`.
    void ConfigureInsert(eInsertKind kind, const cInsertParameters& parameters);

private:
    friend class cMixer;

    struct cChainLink
    {
        eInsertKind m_Kind;
        std::unique_ptr<cInsert> m_Insert;
    };

    std::unique_lock<std::mutex> Lock() const;
    std::span<const std::byte> GetData() const;
    void UpdateGain();

    // Called with the mixer's lock held.
    void MixInto(std::span<cStereoSample> sum, std::span<cStereoSample> scratch, bool focused);
    void RaiseQuarterEvents(uint64_t fromFrame, uint64_t toFrame);

    cMixer& m_Mixer;
    const cPcmFormat m_Format;
    const tSharedPcm m_Pcm;
    const size_t m_Size;

    cSampleCursor m_Cursor;
    bool m_Playing = false;
    bool m_Looping = false;
    bool m_GlobalFocus = false;
    std::bitset<VOICE_EVENT_COUNT> m_Events;

    int m_Volume = MILLIBELS_FULL;
    int m_Pan = 0;
    cStereoSample m_Gain{1, 1};
    std::optional<cStereoSample> m_HeardGain; ///< Of the last block; a change glides from it, to avoid a click.
    std::vector<cChainLink> m_Chain;
};
