#pragma once

#include "COMMON/Math/Scalar.h"
#include "content/Generator/Sounds/Clip.h"

/// Gives a wave from -1 to 1, one sample a call. The frequency may change with every sample.
class cOscillator
{
public:
    explicit cOscillator(double turns = 0) : m_Turns(turns) {}

    /// Another oscillator's output as `shift`, in turns, makes a bell or a growl of it.
    float Sine(float hertz, float shift = 0)
    {
        const float turns = Advance(hertz) + shift;
        const float centered = turns - std::floor(turns + 0.5f);
        const float folded = std::copysign(0.25f - std::abs(std::abs(centered) - 0.25f), centered);
        return FastSin(TwoPi * folded);
    }

    /// The jump is rounded over two samples, which keeps its highest overtones from folding back out of tune.
    float Saw(float hertz)
    {
        const float turns = Advance(hertz);
        const float step = hertz * CLIP_STEP;
        const float ramp = 2 * turns - 1;
        if (turns < step)
            return ramp + Square(1 - turns / step);
        if (turns > 1 - step)
            return ramp - Square(1 - (1 - turns) / step);
        return ramp;
    }

private:
    float Advance(float hertz)
    {
        const auto turns = static_cast<float>(m_Turns);
        m_Turns += static_cast<double>(hertz) / CLIP_RATE;
        if (m_Turns >= 1)
            m_Turns -= 1;
        return turns;
    }

    double m_Turns;
};
