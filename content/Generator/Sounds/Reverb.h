#pragma once

#include "content/Generator/Sounds/Clip.h"

/// Puts a clip into a hall in which it takes `seconds` to fall by 60 dB, and lengthens it by as much. `amount` is the
/// strength of the hall against the clip itself.
void AddReverb(cClip& clip, float seconds, float amount);
