#pragma once

#include "COMMON/Math/Vec2.h"

#include <vector>

inline constexpr int CLIP_RATE = 44100;
inline constexpr float CLIP_STEP = 1.0f / CLIP_RATE; ///< In seconds.

/// A sound being made, in stereo floats on which 1 is full scale. Times are in seconds.
///
///     const cClip ping = cClip::Play(0.5f, [tone = cOscillator()](float time) mutable {
///         return tone.Sine(880) * Decay(time, 0.1f);
///     });
class cClip
{
public:
    using cFrame = tVec2<float>; ///< Left and right.

    /// Silence.
    explicit cClip(float seconds = 0) : m_Frames(ToFrames(seconds)) {}

    /// Calls `voice` with the time of each frame in turn, for a sample or a cFrame. Both ends are eased, so whatever
    /// the voice does, the clip neither starts nor stops with a click.
    static cClip Play(float seconds, auto voice)
    {
        cClip clip(seconds);
        for (size_t i = 0; i < clip.m_Frames.size(); ++i)
            clip.m_Frames[i] = cFrame(1, 1) * voice(static_cast<float>(i) * CLIP_STEP);
        clip.Fade(SHORTEST_FADE_IN, SHORTEST_FADE_OUT);
        return clip;
    }

    static size_t ToFrames(float seconds);

    std::vector<cFrame>& GetFrames() { return m_Frames; }
    const std::vector<cFrame>& GetFrames() const { return m_Frames; }

    /// Mixes another in, and grows to hold it. `pan` runs from -1 on the left to 1 on the right.
    cClip& Add(const cClip& other, float start = 0, float gain = 1, float pan = 0);

    cClip& Fade(float in, float out);

    /// Scales it so that its largest sample is `peak`.
    cClip& Normalize(float peak);

    /// Makes it fit for a file: of that length, free of offset and rumble, faded out, and with that peak.
    cClip& Master(float seconds, float fadeOut, float peak);

private:
    static constexpr float SHORTEST_FADE_IN = 0.002f;
    static constexpr float SHORTEST_FADE_OUT = 0.02f;

    std::vector<cFrame> m_Frames;
};
