#include "COMMON/Sound/SoundEffect.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Sound/Files/SoundFile.h"
#include "COMMON/Sound/SoundEngine.h"
#include "COMMON/Sound/SoundErrorReporter.h"

#include <algorithm>

namespace
{
constexpr int MAX_PLAYING_PER_FILE = 3;
}

cSoundEffect::cSoundEffect(const CString& fileName, int volume, int flags, int startOffset, const CString& category)
    : m_Volume(volume), m_FileName(CString(fileName).MakeLower()), m_Category(category), m_Flags(flags)
{
    cSoundEngine& engine = cSoundEngine::Get();
    if (!engine.IsActive())
        return;

    cSoundErrorReporter::Get().DeliverPending();
    try
    {
        OpenFile(engine, startOffset);
    }
    catch (...)
    {
        cSoundEffect::ReleaseResources();
        throw;
    }
    if (!m_Voice)
        cSoundEffect::ReleaseResources();
}

cSoundEffect::~cSoundEffect()
{
    cSoundEffect::ReleaseResources();
}

void cSoundEffect::Play()
{
    const auto lock = LockIfAudible();
    if (!lock || !CanStart())
        return;

    StartVoice();
    m_StartTime = Os::NowMilliseconds();
}

void cSoundEffect::Pause()
{
    if (const auto lock = LockIfAudible(); lock && m_State == eState::Playing)
    {
        m_Voice->Pause();
        m_State = eState::Paused;
    }
}

void cSoundEffect::Resume()
{
    if (const auto lock = LockIfAudible(); lock && m_State == eState::Paused)
        StartVoice();
}

void cSoundEffect::RequestStop()
{
    if (const auto lock = LockIfAudible(); lock && m_State != eState::Stopped)
        m_StopRequested = true;
}

// Works with sound off too: a stream that was playing then must still end.
void cSoundEffect::StopNow()
{
    const cSoundEngine* engine = m_Engine;
    if (!engine)
        return;

    const auto lock = engine->Lock();
    if (m_State == eState::Stopped)
        return;

    m_Voice->Rewind();
    m_StreamIsStale = m_Stream.has_value();
    m_StopRequested = false;
    m_State = eState::Stopped;
}

void cSoundEffect::Stop()
{
    m_ReleaseNow = true;
}

void cSoundEffect::ReleaseWhenDone()
{
    m_ReleaseWhenDone = true;
}

void cSoundEffect::SetVolume(int percent)
{
    if (const auto lock = LockIfAudible())
    {
        m_Volume = percent;
        m_Voice->SetVolume(PercentToMillibels(percent));
    }
}

void cSoundEffect::SetPan(int pan)
{
    if (const auto lock = LockIfAudible())
        m_Voice->SetPan(pan < 0 ? PercentToMillibels(100 + pan) : -PercentToMillibels(100 - pan));
}

void cSoundEffect::SetFrequency(float hertz)
{
    if (const auto lock = LockIfAudible())
    {
        m_Frequency = std::clamp<float>(hertz, cPcmFormat::MIN_SAMPLE_RATE, cPcmFormat::MAX_SAMPLE_RATE);
        m_Voice->SetFrequency(FloatToInt(m_Frequency));
    }
}

void cSoundEffect::SetPitch(float pitch)
{
    if (const auto lock = LockIfAudible())
        m_Voice->SetFrequency(FloatToInt(m_Frequency * std::exp2(pitch / 100)));
}

bool cSoundEffect::IsOfCategory(const CString& category) const
{
    return StringEqualsNoCase(m_Category, category);
}

float cSoundEffect::GetElapsedTime() const
{
    const auto lock = LockIfAudible();
    return lock ? static_cast<float>(Os::NowMilliseconds() - m_StartTime) / 1000 : 0;
}

float cSoundEffect::GetRemainingTime() const
{
    const auto lock = LockIfAudible();
    return lock ? std::max(0.0f, m_File->GetInfo().m_Duration - GetElapsedTime()) : 0;
}

float cSoundEffect::GetProgress() const
{
    const auto lock = LockIfAudible();
    if (!lock)
        return 100;

    const float duration = m_File->GetInfo().m_Duration;
    return IsPlaying() && duration > 0 ? GetElapsedTime() / duration * 100 : 0;
}

int cSoundEffect::GetVolume() const
{
    const auto lock = LockIfAudible();
    return lock ? MillibelsToPercent(m_Voice->GetVolume()) : 0;
}

size_t cSoundEffect::GetDataSize() const
{
    const auto lock = LockIfAudible();
    return lock ? m_File->GetInfo().m_DataLength : 0;
}

size_t cSoundEffect::GetPlayPosition() const
{
    const auto lock = LockIfAudible();
    return lock ? m_Voice->GetPosition() : 0;
}

int16_t cSoundEffect::GetCurrentSample() const
{
    const auto lock = LockIfAudible();
    return lock && IsPlaying() && HasFlag(SOUND_PCM_COPY) ? m_Voice->GetSampleAtCursor() : int16_t{0};
}

std::unique_lock<std::recursive_mutex> cSoundEffect::LockIfAudible() const
{
    const cSoundEngine* engine = m_Engine;
    if (!engine || engine->SoundOff)
        return {};

    // The worker may have released the effect while we waited for the lock.
    auto lock = engine->Lock();
    return m_Voice ? std::move(lock) : cSoundEngine::tLock();
}

bool cSoundEffect::CanStart() const
{
    return m_State == eState::Stopped && m_Engine.load()->CountPlaying(*m_File) < MAX_PLAYING_PER_FILE;
}

void cSoundEffect::ReleaseResources()
{
    cSoundEngine* engine = m_Engine.exchange(nullptr);
    if (!engine)
        return;

    const auto lock = engine->Lock();
    m_State = eState::Stopped;
    m_Stream.reset();
    m_Voice.reset();
    if (--m_File->m_RefCount == 0)
        engine->RemoveFile(*m_File);
    m_File = nullptr;
}

void cSoundEffect::Enlist(const tRef<cSoundEffect>& effect)
{
    if (cSoundEngine* engine = effect->m_Engine)
        engine->AddEffect(effect);
}

bool cSoundEffect::IsInState(eState state) const
{
    const auto lock = LockIfAudible();
    return lock && m_State == state;
}

void cSoundEffect::OpenFile(cSoundEngine& engine, int startOffset)
{
    m_File = &engine.AcquireFile(m_FileName, HasFlag(SOUND_STREAMED), static_cast<size_t>(std::max(0, startOffset)));
    m_Engine = &engine;
    m_Voice = engine.m_Platform.CreateBuffer(*m_File);
    if (!m_Voice)
        return;

    m_Voice->SetVolume(PercentToMillibels(m_Volume));
    m_Voice->SetGlobalFocus(HasFlag(SOUND_GLOBAL_FOCUS));
    m_Frequency = static_cast<float>(m_Voice->GetFormat().m_SampleRate);
    if (HasFlag(SOUND_STREAMED))
    {
        m_Stream.emplace(*m_Voice, [this](std::span<std::byte> out) { return DecodeInto(out); });
        m_Stream->Restart();
    }
}

void cSoundEffect::StartVoice()
{
    if (std::exchange(m_StreamIsStale, false))
    {
        m_File->GetDecoder().Rewind();
        m_BytesDecoded = 0;
        m_Stream->Restart();
    }
    m_Voice->Play(IsLooped() || m_Stream);
    m_State = eState::Playing;
}

size_t cSoundEffect::DecodeInto(std::span<std::byte> out)
{
    const cSoundInfo& info = m_File->GetInfo();
    if (info.m_LengthKnown && !IsLooped())
        out = out.first(std::min(out.size(), info.m_DataLength - m_BytesDecoded));

    cSoundFormatDecoder& decoder = m_File->GetDecoder();
    const auto readFrames = [&](std::span<std::byte> into) {
        const size_t count = decoder.Read(into);
        return count - count % info.m_Format.GetFrameBytes();
    };

    size_t done = readFrames(out);
    while (IsLooped() && done < out.size())
    {
        decoder.Rewind();
        const size_t count = readFrames(out.subspan(done));
        if (count == 0)
            break;
        done += count;
    }
    m_BytesDecoded += done;
    return done;
}

void cSoundEffect::CheckStreamEnd()
{
    if (m_Stream && m_Stream->HasEnded())
        StopNow();
}

void cSoundEffect::ServiceEvents()
{
    if (m_State != eState::Playing)
        return;

    const auto event = m_Voice->TakeEvent();
    if (event == VOICE_EVENT_FINISHED)
        m_StopRequested = true;
    else if (event && m_Stream)
        m_Stream->TopUp();
}

bool cSoundEffect::IsReadyForRelease() const
{
    return m_ReleaseNow || (m_ReleaseWhenDone && !IsPlaying());
}
