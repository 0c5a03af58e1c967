#pragma once

#include "content/Generator/Sounds/Clip.h"

#include <cstddef>

/// The contents of a WAVE file of 16 bits. It is mono, so that the game can place it in space.
std::vector<std::byte> MakeWaveFile(const cClip& clip);

/// The contents of a Layer II file in stereo, at a bit rate from which the game can tell its duration.
std::vector<std::byte> MakeMpegFile(const cClip& clip);
