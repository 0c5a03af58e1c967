#include "COMMON/Platform/Audio/Voice.h"

#include "COMMON/Platform/Audio/Gain.h"
#include "COMMON/Platform/Audio/Inserts/Insert.h"
#include "COMMON/Platform/Audio/Mixer.h"

#include <stdexcept>

namespace
{

size_t GetPlayableSize(const cPcmFormat& format, const tSharedPcm& pcm)
{
    if (!format.IsPlayable() || !pcm || pcm->size() < format.GetFrameBytes())
        throw std::invalid_argument("A voice needs a playable format and at least one frame");
    return pcm->size() - pcm->size() % format.GetFrameBytes();
}

/// Adds `samples` to `sum` with a gain that moves evenly from `from` to `to`.
void Accumulate(std::span<cStereoSample> sum, std::span<const cStereoSample> samples, cStereoSample from,
                cStereoSample to)
{
    const int count = static_cast<int>(samples.size());
    const cStereoSample slope{(to.m_Left - from.m_Left) / static_cast<float>(count),
                              (to.m_Right - from.m_Right) / static_cast<float>(count)};
    for (int i = 0; i < count; ++i)
    {
        sum[i].m_Left += samples[i].m_Left * (from.m_Left + slope.m_Left * static_cast<float>(i));
        sum[i].m_Right += samples[i].m_Right * (from.m_Right + slope.m_Right * static_cast<float>(i));
    }
}

} // namespace

cVoice::cVoice(cMixer& mixer, const cPcmFormat& format, tSharedPcm pcm)
    : m_Mixer(mixer), m_Format(format), m_Pcm(std::move(pcm)), m_Size(GetPlayableSize(format, m_Pcm))
{
    SetFrequency(format.m_SampleRate);
    const auto lock = Lock();
    m_Mixer.m_Voices.push_back(this);
}

cVoice::~cVoice()
{
    const auto lock = Lock();
    std::erase(m_Mixer.m_Voices, this);
}

void cVoice::Write(size_t offset, std::span<const std::byte> bytes)
{
    offset %= m_Size;
    bytes = bytes.first(std::min(bytes.size(), m_Size));
    const size_t beforeWrap = std::min(bytes.size(), m_Size - offset);

    const auto lock = Lock();
    std::ranges::copy(bytes.first(beforeWrap), m_Pcm->data() + offset);
    std::ranges::copy(bytes.subspan(beforeWrap), m_Pcm->data());
}

void cVoice::Play(bool looping)
{
    const auto lock = Lock();
    m_Playing = true;
    m_Looping = looping;
    m_HeardGain.reset();
}

void cVoice::Pause()
{
    const auto lock = Lock();
    m_Playing = false;
}

void cVoice::Finish()
{
    const auto lock = Lock();
    if (m_Playing)
        m_Events.set(VOICE_EVENT_FINISHED);
    m_Playing = false;
}

void cVoice::Rewind()
{
    const auto lock = Lock();
    m_Playing = false;
    m_Cursor.Rewind();
    m_Events.reset();
}

bool cVoice::IsPlaying() const
{
    const auto lock = Lock();
    return m_Playing;
}

uint64_t cVoice::GetBytesPlayed() const
{
    const auto lock = Lock();
    return m_Cursor.GetFramesPassed() * m_Format.GetFrameBytes();
}

int16_t cVoice::GetSampleAtCursor() const
{
    const auto lock = Lock();
    cSampleCursor probe = m_Cursor;
    cStereoSample sample;
    probe.Read(GetData(), m_Format, m_Looping, {&sample, 1});
    return static_cast<int16_t>(sample.m_Left * 32768.0f);
}

std::optional<eVoiceEvent> cVoice::TakeEvent()
{
    const auto lock = Lock();
    for (size_t event = 0; event < m_Events.size(); ++event)
    {
        if (m_Events[event])
        {
            m_Events.reset(event);
            return static_cast<eVoiceEvent>(event);
        }
    }
    return std::nullopt;
}

void cVoice::SetVolume(int millibels)
{
    const auto lock = Lock();
    m_Volume = std::clamp(millibels, MILLIBELS_SILENT, MILLIBELS_FULL);
    UpdateGain();
}

int cVoice::GetVolume() const
{
    const auto lock = Lock();
    return m_Volume;
}

void cVoice::SetPan(int millibels)
{
    const auto lock = Lock();
    m_Pan = std::clamp(millibels, MILLIBELS_SILENT, -MILLIBELS_SILENT);
    UpdateGain();
}

void cVoice::SetFrequency(int hertz)
{
    const double rate = std::clamp(hertz, cPcmFormat::MIN_SAMPLE_RATE, cPcmFormat::MAX_SAMPLE_RATE);
    const auto lock = Lock();
    m_Cursor.SetStep(rate / cMixer::FORMAT.m_SampleRate);
}

void cVoice::SetGlobalFocus(bool globalFocus)
{
    const auto lock = Lock();
    m_GlobalFocus = globalFocus;
}

void cVoice::SetInserts(std::span<const eInsertKind> kinds)
{
    std::vector<cChainLink> chain;
    for (const eInsertKind kind : kinds)
        chain.push_back({kind, CreateInsert(kind)});

    const auto lock = Lock();
    m_Chain.swap(chain);
}

void cVoice::ConfigureInsert(eInsertKind kind, const cInsertParameters& parameters)
{
    const auto lock = Lock();
    for (const cChainLink& link : m_Chain)
    {
        if (link.m_Kind == kind)
            link.m_Insert->Configure(parameters);
    }
}

std::unique_lock<std::mutex> cVoice::Lock() const
{
    return std::unique_lock(m_Mixer.m_Mutex);
}

std::span<const std::byte> cVoice::GetData() const
{
    return {m_Pcm->data(), m_Size};
}

void cVoice::UpdateGain()
{
    const float volume = MillibelsToGain(m_Volume);
    m_Gain = {volume * MillibelsToGain(-m_Pan), volume * MillibelsToGain(m_Pan)};
}

void cVoice::MixInto(std::span<cStereoSample> sum, std::span<cStereoSample> scratch, bool focused)
{
    if (!m_Playing)
        return;

    const uint64_t firstFrame = m_Cursor.GetFramesPassed();
    const auto samples = scratch.first(m_Cursor.Read(GetData(), m_Format, m_Looping, scratch));
    RaiseQuarterEvents(firstFrame, m_Cursor.GetFramesPassed());
    if (samples.size() < scratch.size())
    {
        m_Playing = false;
        m_Events.set(VOICE_EVENT_FINISHED);
    }
    if (samples.empty())
        return;

    for (const cChainLink& link : m_Chain)
        link.m_Insert->Process(samples);

    const cStereoSample gain = focused || m_GlobalFocus ? m_Gain : cStereoSample{};
    Accumulate(sum, samples, m_HeardGain.value_or(gain), gain);
    m_HeardGain = gain;
}

void cVoice::RaiseQuarterEvents(uint64_t fromFrame, uint64_t toFrame)
{
    const uint64_t frames = m_Size / m_Format.GetFrameBytes();
    const uint64_t from = fromFrame % frames;
    for (size_t quarter = VOICE_EVENT_START; quarter <= VOICE_EVENT_THIRD_QUARTER; ++quarter)
    {
        const uint64_t mark = quarter * (frames / 4);
        const uint64_t distance = mark >= from ? mark - from : mark + frames - from;
        if (distance < toFrame - fromFrame)
            m_Events.set(quarter);
    }
}
