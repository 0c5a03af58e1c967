#pragma once

#include "content/Generator/Sounds/Clip.h"

/// Plays one note that is held for so many seconds. The clip lasts until the note has died away.
using cInstrument = cClip (*)(float hertz, float held);

namespace Instruments
{
cClip Pad(float hertz, float held);     ///< Warm and wide; takes a second or two to rise.
cClip Chime(float hertz, float held);   ///< Struck glass; rings on, however it is held.
cClip Flute(float hertz, float held);   ///< Soft, with a slow vibrato.
cClip Horn(float hertz, float held);    ///< Bold, for a battle's tune and chords.
cClip Pluck(float hertz, float held);   ///< Short and bright.
cClip Drone(float hertz, float held);   ///< A round bass.
cClip Growl(float hertz, float held);   ///< A bass with an edge.
cClip Timpani(float hertz, float held); ///< A tuned drum.

// These have no pitch.
cClip Kick(float hertz, float held);
cClip Snare(float hertz, float held);
cClip Tick(float hertz, float held);
cClip Cymbal(float hertz, float held);
} // namespace Instruments
