#include "content/Generator/Sounds/Instruments.h"

#include "content/Generator/Dice.h"
#include "content/Generator/Sounds/Envelopes.h"
#include "content/Generator/Sounds/Filter.h"
#include "content/Generator/Sounds/Oscillator.h"

namespace
{
/// Three saws a few cents apart: one in the middle, and one on each side.
class cEnsemble
{
public:
    cClip::cFrame Step(float hertz, float cutoff)
    {
        constexpr float DETUNE = 0.0035f;
        constexpr float SIDE_GAIN = 0.6f;

        const float middle = m_Middle.Saw(hertz);
        return {m_Left.LowPass(middle + SIDE_GAIN * m_Flat.Saw(hertz * (1 - DETUNE)), cutoff),
                m_Right.LowPass(middle + SIDE_GAIN * m_Sharp.Saw(hertz * (1 + DETUNE)), cutoff)};
    }

private:
    cOscillator m_Middle{0.5};
    cOscillator m_Flat{0.2};
    cOscillator m_Sharp{0.9};
    cFilter m_Left;
    cFilter m_Right;
};

/// A factor on the frequency that sets in as a note goes on.
float Vibrato(cOscillator& wobble, float time)
{
    return 1 + 0.004f * SmoothStep(0.2f, 0.9f, time) * wobble.Sine(5);
}

cClip Hiss(float seconds, float hertz, float resonance, float life)
{
    cDice dice(1);
    cFilter filter;
    return cClip::Play(seconds, [&](float time) {
        return filter.BandPass(dice.Between(-1, 1), hertz, resonance) * Decay(time, life);
    });
}

cClip Thump(float seconds, float fromHertz, float toHertz, float life)
{
    cOscillator skin;
    return cClip::Play(seconds, [&](float time) {
        return skin.Sine(Glide(time, fromHertz, toHertz, 0.02f)) * Decay(time, life) * Swell(time, 0.002f, 0, seconds);
    });
}
} // namespace

namespace Instruments
{
cClip Pad(float hertz, float held)
{
    constexpr float RELEASE = 2.5f;
    cEnsemble saws;
    return cClip::Play(held + RELEASE, [&](float time) {
        const float level = Swell(time, std::min(held / 3, 1.8f), held, RELEASE);
        return saws.Step(hertz, hertz + Lerp(150.0f, 800.0f, level)) * level;
    });
}

cClip Chime(float hertz, float)
{
    constexpr float LENGTH = 3;
    cOscillator body, strike, shimmer;
    return cClip::Play(LENGTH, [&](float time) {
        const float tone = body.Sine(hertz, 0.16f * Decay(time, 0.3f) * strike.Sine(2 * hertz));
        const float glint = 0.1f * Decay(time, 0.12f) * shimmer.Sine(4 * hertz);
        return (tone + glint) * Decay(time, 0.9f) * Swell(time, 0.004f, 0, LENGTH);
    });
}

cClip Flute(float hertz, float held)
{
    constexpr float RELEASE = 0.7f;
    cOscillator pipe, overtones, wobble;
    return cClip::Play(held + RELEASE, [&](float time) {
        const float pitch = hertz * Vibrato(wobble, time);
        const float level = Swell(time, 0.18f, held, RELEASE) * Glide(time, 1, 0.6f, 2);
        return pipe.Sine(pitch, 0.11f * level * overtones.Sine(pitch)) * level;
    });
}

cClip Horn(float hertz, float held)
{
    constexpr float RELEASE = 0.3f;
    cEnsemble saws;
    cOscillator wobble;
    return cClip::Play(held + RELEASE, [&](float time) {
        const float level = Swell(time, 0.05f, held, RELEASE) * Glide(time, 1, 0.75f, 0.3f);
        return saws.Step(hertz * Vibrato(wobble, time), hertz + 1900 * Square(level)) * level;
    });
}

cClip Pluck(float hertz, float held)
{
    constexpr float RELEASE = 0.25f;
    cEnsemble saws;
    return cClip::Play(held + RELEASE, [&](float time) {
        return saws.Step(hertz, hertz + 3000 * Decay(time, 0.06f)) * Decay(time, 0.25f) *
               Swell(time, 0.004f, held, RELEASE);
    });
}

cClip Drone(float hertz, float held)
{
    constexpr float RELEASE = 0.9f;
    cOscillator root, octave;
    return cClip::Play(held + RELEASE, [&](float time) {
        return (root.Sine(hertz) + 0.35f * octave.Sine(2 * hertz)) * Swell(time, 0.7f, held, RELEASE);
    });
}

cClip Growl(float hertz, float held)
{
    constexpr float RELEASE = 0.07f;
    cOscillator saw(0.5), root;
    cFilter filter;
    return cClip::Play(held + RELEASE, [&](float time) {
        const float edge = filter.LowPass(saw.Saw(hertz), Glide(time, 1300, 260, 0.07f), 1.1f);
        return (edge + 0.3f * root.Sine(hertz)) * Swell(time, 0.006f, held * 0.8f, RELEASE);
    });
}

cClip Timpani(float hertz, float)
{
    return Thump(1.6f, 1.5f * hertz, hertz, 0.5f)
        .Add(Thump(1, 2 * hertz, 1.5f * hertz, 0.25f), 0, 0.4f)
        .Add(Thump(0.8f, 3 * hertz, 2 * hertz, 0.18f), 0, 0.3f)
        .Add(Hiss(0.3f, 400, 0.6f, 0.04f), 0, 1.5f);
}

cClip Kick(float, float)
{
    return Thump(0.45f, 170, 52, 0.16f).Add(Hiss(0.06f, 1500, 0.7f, 0.006f), 0, 0.5f);
}

cClip Snare(float, float)
{
    return Hiss(0.4f, 2600, 0.5f, 0.06f).Add(Thump(0.2f, 260, 175, 0.06f), 0, 0.5f);
}

cClip Tick(float, float)
{
    return Hiss(0.14f, 8000, 1.5f, 0.018f);
}

cClip Cymbal(float, float)
{
    return Hiss(3, 6000, 0.9f, 0.55f).Fade(0, 1.5f);
}
} // namespace Instruments
