#include "content/Generator/Sounds/Clip.h"

#include "content/Generator/Ramps.h"
#include "content/Generator/Sounds/Filter.h"

size_t cClip::ToFrames(float seconds)
{
    return FloatToInt<size_t>(static_cast<double>(seconds) * CLIP_RATE + 0.5);
}

cClip& cClip::Add(const cClip& other, float start, float gain, float pan)
{
    const size_t first = ToFrames(start);
    const cFrame gains = cFrame(std::sqrt(1 - pan), std::sqrt(1 + pan)) * gain;
    m_Frames.resize(std::max(m_Frames.size(), first + other.m_Frames.size()));
    for (size_t i = 0; i < other.m_Frames.size(); ++i)
        m_Frames[first + i] += other.m_Frames[i] * gains;
    return *this;
}

cClip& cClip::Fade(float in, float out)
{
    const auto ease = [this](auto frame, float seconds) {
        for (size_t i = 0; i < std::min(ToFrames(seconds), m_Frames.size()); ++i)
            *frame++ *= SmoothStep(0, seconds, static_cast<float>(i) * CLIP_STEP);
    };
    ease(m_Frames.begin(), in);
    ease(m_Frames.rbegin(), out);
    return *this;
}

cClip& cClip::Normalize(float peak)
{
    float largest = 0;
    for (const cFrame& frame : m_Frames)
        largest = std::max({largest, std::abs(frame.x), std::abs(frame.y)});
    for (cFrame& frame : m_Frames)
        frame *= largest > 0 ? peak / largest : 0;
    return *this;
}

cClip& cClip::Master(float seconds, float fadeOut, float peak)
{
    constexpr float RUMBLE_HERTZ = 28;

    m_Frames.resize(ToFrames(seconds));
    cFilter left;
    cFilter right;
    for (cFrame& frame : m_Frames)
        frame = {left.HighPass(frame.x, RUMBLE_HERTZ), right.HighPass(frame.y, RUMBLE_HERTZ)};
    return Fade(SHORTEST_FADE_IN, fadeOut).Normalize(peak);
}
