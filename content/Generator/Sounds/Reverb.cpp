#include "content/Generator/Sounds/Reverb.h"

#include "content/Generator/Sounds/Filter.h"

#include <array>

namespace
{
/// In frames. Primes, so that echoes seldom coincide.
constexpr std::array LOOP_LENGTHS = {1559, 1907, 2281, 2689, 3109, 3571, 4051, 4603};
constexpr std::array DIFFUSER_LENGTHS = {113, 241, 419, 613};

constexpr float DIFFUSION = 0.6f;
constexpr float TREBLE_KEPT = 0.55f;
constexpr float LOWEST_HERTZ = 160;

/// Keeps a dying echo away from the tiny numbers on which processors are slow.
constexpr float NOISE_FLOOR = 1e-15f;

class cDelay
{
public:
    explicit cDelay(int length) : m_Samples(length) {}

    float Peek() const { return m_Samples[m_Next]; }

    void Push(float sample)
    {
        m_Samples[m_Next] = sample;
        if (++m_Next == m_Samples.size())
            m_Next = 0;
    }

private:
    std::vector<float> m_Samples;
    size_t m_Next = 0;
};

/// Delays that all feed each other, behind a chain of all-pass filters.
class cHall
{
public:
    explicit cHall(float seconds) : m_Diffusers(DIFFUSER_LENGTHS.begin(), DIFFUSER_LENGTHS.end())
    {
        for (const int length : LOOP_LENGTHS)
            m_Loops.push_back({cDelay(length), Pow(0.001f, static_cast<float>(length) * CLIP_STEP / seconds)});
    }

    cClip::cFrame Step(float sample)
    {
        const float input = Diffuse(m_BassCut.HighPass(sample, LOWEST_HERTZ) + NOISE_FLOOR);

        cClip::cFrame output;
        for (size_t i = 0; i < m_Loops.size(); ++i)
        {
            cLoop& loop = m_Loops[i];
            loop.m_Echo = Lerp(loop.m_Echo, loop.m_Delay.Peek() * loop.m_Gain, TREBLE_KEPT);
            output[i % 2] += loop.m_Echo;
        }

        // A reflection about the diagonal, which mixes the loops and keeps their energy.
        const float shared = 2 * (output.x + output.y) / LOOP_LENGTHS.size();
        for (size_t i = 0; i < m_Loops.size(); ++i)
            m_Loops[i].m_Delay.Push(m_Loops[i].m_Echo - shared + (i % 4 < 2 ? input : -input));
        return output / 2;
    }

private:
    struct cLoop
    {
        cDelay m_Delay;
        float m_Gain;
        float m_Echo = 0;
    };

    float Diffuse(float sample)
    {
        for (cDelay& delay : m_Diffusers)
        {
            const float stored = sample + DIFFUSION * delay.Peek();
            sample = delay.Peek() - DIFFUSION * stored;
            delay.Push(stored);
        }
        return sample;
    }

    cFilter m_BassCut;
    std::vector<cDelay> m_Diffusers;
    std::vector<cLoop> m_Loops;
};
} // namespace

void AddReverb(cClip& clip, float seconds, float amount)
{
    std::vector<cClip::cFrame>& frames = clip.GetFrames();
    frames.resize(frames.size() + cClip::ToFrames(seconds));

    cHall hall(seconds);
    for (cClip::cFrame& frame : frames)
        frame += hall.Step((frame.x + frame.y) / 2) * amount;
}
