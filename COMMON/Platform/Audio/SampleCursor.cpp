#include "COMMON/Platform/Audio/SampleCursor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

/// One frame of PCM whose samples are of type `Sample` and silent at `ZERO`.
template <class Sample, int CHANNELS, int ZERO> struct tFrame
{
    static constexpr size_t BYTES = sizeof(Sample) * CHANNELS;
    static constexpr float SCALE = 1.0f / (1 << (8 * sizeof(Sample) - 1));

    static float LoadSample(const std::byte* at)
    {
        Sample sample;
        std::memcpy(&sample, at, sizeof sample);
        return static_cast<float>(sample - ZERO);
    }

    static cStereoSample Load(const std::byte* pcm, uint64_t frame)
    {
        const std::byte* at = pcm + frame * BYTES;
        return {LoadSample(at) * SCALE, LoadSample(at + BYTES - sizeof(Sample)) * SCALE};
    }

    /// `fraction` is the way from frame `from` to frame `to`, of 2^32.
    static cStereoSample Blend(const std::byte* pcm, uint64_t from, uint64_t to, uint32_t fraction)
    {
        const float share = static_cast<float>(fraction) * 0x1p-32f;
        const auto blendChannel = [&](size_t offset) {
            const float first = LoadSample(pcm + from * BYTES + offset);
            return (first + (LoadSample(pcm + to * BYTES + offset) - first) * share) * SCALE;
        };
        return {blendChannel(0), blendChannel(BYTES - sizeof(Sample))};
    }
};

template <int CHANNELS> using tFrame8 = tFrame<uint8_t, CHANNELS, 128>;
template <int CHANNELS> using tFrame16 = tFrame<int16_t, CHANNELS, 0>;

} // namespace

void cSampleCursor::SetStep(double step)
{
    m_Step = std::max<uint64_t>(1, static_cast<uint64_t>(std::llround(step * ONE_FRAME)));
}

void cSampleCursor::Rewind()
{
    m_Position = 0;
    m_FramesOfEarlierRounds = 0;
}

size_t cSampleCursor::Read(std::span<const std::byte> pcm, const cPcmFormat& format, bool looping,
                           std::span<cStereoSample> out)
{
    const bool mono = format.m_Channels == 1;
    if (format.m_BitsPerSample == 8)
        return mono ? ReadAs<tFrame8<1>>(pcm, looping, out) : ReadAs<tFrame8<2>>(pcm, looping, out);
    return mono ? ReadAs<tFrame16<1>>(pcm, looping, out) : ReadAs<tFrame16<2>>(pcm, looping, out);
}

template <class Frame>
size_t cSampleCursor::ReadAs(std::span<const std::byte> pcm, bool looping, std::span<cStereoSample> out)
{
    const uint64_t frames = pcm.size() / Frame::BYTES;
    const uint64_t end = frames << FRACTION_BITS;
    const uint64_t lastFrame = end - ONE_FRAME;

    size_t done = 0;
    while (done < out.size() && m_Position < end)
    {
        if (m_Position < lastFrame)
        {
            const size_t count = std::min<uint64_t>(out.size() - done, (lastFrame - m_Position + m_Step - 1) / m_Step);
            ReadInterior<Frame>(pcm.data(), out.subspan(done, count));
            done += count;
        }
        else
        {
            const uint64_t next = looping ? 0 : frames - 1;
            out[done++] = Frame::Blend(pcm.data(), frames - 1, next, static_cast<uint32_t>(m_Position));
            m_Position += m_Step;
        }

        if (looping)
        {
            m_FramesOfEarlierRounds += m_Position / end * frames;
            m_Position %= end;
        }
    }
    m_Position = std::min(m_Position, end);
    return done;
}

// The mixer's hot loop: every frame read here has a successor, so nothing is checked.
template <class Frame> void cSampleCursor::ReadInterior(const std::byte* pcm, std::span<cStereoSample> out)
{
    uint64_t position = m_Position;
    const uint64_t step = m_Step;
    m_Position += step * out.size();

    if (step == ONE_FRAME && position % ONE_FRAME == 0)
    {
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = Frame::Load(pcm, (position >> FRACTION_BITS) + i);
        return;
    }
    for (cStereoSample& sample : out)
    {
        const uint64_t frame = position >> FRACTION_BITS;
        sample = Frame::Blend(pcm, frame, frame + 1, static_cast<uint32_t>(position));
        position += step;
    }
}
