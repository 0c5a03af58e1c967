#include "content/Generator/Sounds/SoundEffects.h"

#include "content/Generator/Dice.h"
#include "content/Generator/Output.h"
#include "content/Generator/Sounds/Envelopes.h"
#include "content/Generator/Sounds/Filter.h"
#include "content/Generator/Sounds/Oscillator.h"
#include "content/Generator/Sounds/Reverb.h"
#include "content/Generator/Sounds/Score.h"

namespace
{
/// Soft pips, one after the other. Their notes belong to the key of the music.
cClip Pips(std::initializer_list<std::string_view> notes, float gap, float life)
{
    cClip clip;
    float start = 0;
    for (const std::string_view note : notes)
    {
        const float hertz = NoteToHertz(note);
        cOscillator tone, color;
        const auto pip = [&](float time) {
            return tone.Sine(hertz, 0.12f * Decay(time, life) * color.Sine(2 * hertz)) * Decay(time, life);
        };
        clip.Add(cClip::Play(8 * life, pip), start);
        start += gap;
    }
    return clip;
}

/// Noise whose treble and level both die away.
cClip Roar(uint32_t seed, float fromHertz, float toHertz, float life)
{
    cDice dice(seed);
    cFilter filter;
    const auto roar = [&](float time) {
        const float cutoff = Glide(time, fromHertz, toHertz, life / 2);
        return filter.LowPass(dice.Between(-1, 1), cutoff) * std::sqrt(fromHertz / cutoff) * Decay(time, life);
    };
    return cClip::Play(7 * life, roar).Normalize(1);
}

/// A tone that drops.
cClip Boom(float fromHertz, float toHertz, float life)
{
    cOscillator tone;
    return cClip::Play(
        7 * life, [&](float time) { return tone.Sine(Glide(time, fromHertz, toHertz, life / 2)) * Decay(time, life); });
}

cClip Laser()
{
    cOscillator beam, ring, hum;
    cFilter filter;
    return cClip::Play(0.6f, [&](float time) {
        const float hertz = Glide(time, 2300, 440, 0.05f);
        const float zap = beam.Sine(hertz, 0.22f * Decay(time, 0.15f) * ring.Sine(1.5f * hertz));
        return (zap + 0.6f * filter.LowPass(hum.Saw(110), 1400)) * Decay(time, 0.2f) *
               Swell(time, 0.004f, 0.15f, 0.45f);
    });
}

cClip Plasma()
{
    cOscillator bolt, growl, flutter;
    const auto voice = [&](float time) {
        const float hertz = Glide(time, 760, 110, 0.06f) * (1 + 0.08f * flutter.Sine(34));
        return bolt.Sine(hertz, 0.5f * Decay(time, 0.14f) * growl.Sine(hertz / 2)) * Decay(time, 0.12f);
    };
    return cClip::Play(0.7f, voice).Add(Roar(1, 3500, 500, 0.07f), 0, 0.6f);
}

cClip Missile()
{
    cDice dice(2);
    cFilter jet, rumble;
    const auto voice = [&](float time) {
        const float noise = dice.Between(-1, 1);
        const float whoosh = jet.BandPass(noise, 500 + 1900 * Swell(time, 0.25f, 0.25f, 1.5f), 1.8f);
        return (2 * whoosh + 4 * rumble.LowPass(noise, 240)) * Swell(time, 0.09f, 0.25f, 1.3f);
    };
    return cClip::Play(1.6f, voice).Add(Boom(190, 70, 0.06f), 0, 0.8f);
}

cClip ShieldHit()
{
    cOscillator field, clang, beat;
    const auto voice = [&](float time) {
        const float hertz = Glide(time, 420, NoteToHertz("D4"), 0.03f);
        const float tone = field.Sine(hertz, 0.45f * Decay(time, 0.16f) * clang.Sine(3.5f * hertz));
        return tone * (0.75f + 0.25f * beat.Sine(22)) * Decay(time, 0.16f);
    };
    return cClip::Play(0.9f, voice).Add(Roar(3, 7000, 2000, 0.03f), 0, 0.5f);
}

/// The drive winds up, then lets go.
cClip Jump()
{
    constexpr float WIND_UP = 1.1f;
    cOscillator root, fifth, pulse;
    cFilter filter;
    const auto voice = [&](float time) {
        const float progress = Square(time / WIND_UP);
        const float hertz = Lerp(73.4f, 587.3f, progress);
        const float tone = filter.LowPass(root.Saw(hertz) + 0.6f * fifth.Saw(1.5f * hertz), 4 * hertz, 1.5f);
        return tone * (0.8f + 0.2f * pulse.Sine(Lerp(7.0f, 30.0f, progress))) * Swell(time, WIND_UP, WIND_UP, 0.06f);
    };
    return cClip()
        .Add(cClip::Play(WIND_UP + 0.06f, voice), 0, 0.4f)
        .Add(Roar(4, 7000, 400, 0.25f), WIND_UP, 0.7f)
        .Add(Boom(260, 49, 0.22f), WIND_UP, 0.6f)
        .Add(Instruments::Chime(NoteToHertz("D6"), 0), WIND_UP, 0.15f);
}

/// A crack and a boom, followed by lesser bursts.
cClip Explosion(float life, int burstCount)
{
    cClip clip = Roar(5, 3200, 170, life);
    clip.Add(Roar(6, 8000, 1500, 0.03f), 0, 0.5f).Add(Boom(130, 40, 0.8f * life), 0, 0.55f);

    cDice dice(burstCount);
    for (int i = 0; i < burstCount; ++i)
    {
        const float start = dice.Between(0.2f, 2.5f) * life;
        const float hertz = dice.Between(1200, 4500);
        clip.Add(Roar(dice.Bits(), hertz, 300, life / 6), start, 0.6f * Decay(start, 1.5f * life));
    }
    return clip;
}
} // namespace

void MakeSoundEffects(const cOutput& output)
{
    struct
    {
        std::string m_Name;
        cClip m_Clip;
        float m_Seconds;
        float m_Peak;
    } effects[] = {
        {"interface/hover", Pips({"A5"}, 0, 0.025f), 0.25f, 0.2f},
        {"interface/click", Pips({"D5", "A5"}, 0.04f, 0.03f), 0.35f, 0.4f},
        {"interface/open", Pips({"D5", "F5", "A5"}, 0.055f, 0.05f), 0.6f, 0.35f},
        {"interface/close", Pips({"A5", "F5", "D5"}, 0.055f, 0.05f), 0.6f, 0.35f},
        {"interface/refuse", Pips({"Bb3", "A3"}, 0.12f, 0.06f), 0.6f, 0.45f},
        {"interface/message", Pips({"A5", "D6"}, 0.14f, 0.16f), 1.2f, 0.4f},
        {"weapons/laser", Laser(), 0.8f, 0.55f},
        {"weapons/plasma", Plasma(), 0.8f, 0.65f},
        {"weapons/missile", Missile(), 1.7f, 0.65f},
        {"effects/shield_hit", ShieldHit(), 1, 0.6f},
        {"effects/jump", Jump(), 3, 0.8f},
        {"effects/explosion_small", Explosion(0.24f, 4), 1.6f, 0.8f},
        {"effects/explosion_large", Explosion(0.7f, 12), 4, 0.88f},
    };
    for (auto& [name, clip, seconds, peak] : effects)
    {
        AddReverb(clip, seconds, 0.2f);
        output.Write("sounds/" + name + ".wav", clip.Master(seconds, seconds / 3, peak));
    }
    // The click that the options screen plays while the effect volume is set, where the game looks for it.
    cClip click = Pips({"E5", "B5"}, 0.04f, 0.03f);
    AddReverb(click, 0.35f, 0.2f);
    output.Write("sound/screens/Button-01.wav", click.Master(0.35f, 0.35f / 3, 0.45f));
}
