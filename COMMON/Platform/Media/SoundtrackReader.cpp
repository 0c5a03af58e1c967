#include "COMMON/Platform/Media/SoundtrackReader.h"

#include "COMMON/Platform/Media/CodecLibrary.h"

#include <utility>

namespace
{

constexpr int CHANNELS = 2;

tCodecHandle<AVFrame> PrepareInput(const AVFrame& decoded)
{
    // A file may give only the number of its channels; the resampler needs to know which they are.
    const cCodecLibrary& library = cCodecLibrary::Get();
    auto input = AdoptAllocated(library.av_frame_clone(&decoded));
    if (input->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        library.av_channel_layout_default(&input->ch_layout, input->ch_layout.nb_channels);
    return input;
}

} // namespace

std::unique_ptr<cSoundtrackReader> cSoundtrackReader::Open(const std::string& path, int sampleRate)
{
    auto track = cMediaTrack::Open(path, eTrackKind::Sound);
    return track ? std::make_unique<cSoundtrackReader>(std::move(track), sampleRate) : nullptr;
}

cSoundtrackReader::cSoundtrackReader(std::unique_ptr<cMediaTrack> track, int sampleRate)
    : m_Track(std::move(track)), m_SampleRate(sampleRate), m_Resampler(AdoptAllocated(cCodecLibrary::Get().swr_alloc()))
{
}

size_t cSoundtrackReader::Read(std::span<std::byte> out)
{
    return m_Queue.Read(out, [this](std::vector<int16_t>& samples) { return DecodeNext(samples); });
}

bool cSoundtrackReader::DecodeNext(std::vector<int16_t>& samples)
{
    if (m_Ended)
        return false;

    // At the end the resampler is given nothing, and so lets go of the samples that it holds back.
    const AVFrame* decoded = m_Track->DecodeNext();
    m_Ended = !decoded;
    if (m_Ended && !m_Begun)
        return false;

    const cCodecLibrary& library = cCodecLibrary::Get();
    const auto input = decoded ? PrepareInput(*decoded) : nullptr;
    const auto output = AdoptAllocated(library.av_frame_alloc());
    library.av_channel_layout_default(&output->ch_layout, CHANNELS);
    output->format = AV_SAMPLE_FMT_S16;
    output->sample_rate = m_SampleRate;
    if (library.swr_convert_frame(m_Resampler.get(), output.get(), input.get()) < 0)
        return false;

    if (!std::exchange(m_Begun, true))
        samples.resize(static_cast<size_t>(m_Track->GetFrameTime() * m_SampleRate / std::chrono::seconds(1)) *
                       CHANNELS);
    const auto* first = reinterpret_cast<const int16_t*>(output->data[0]);
    samples.insert(samples.end(), first, first + output->nb_samples * CHANNELS);
    return true;
}
