#pragma once

#include "content/Generator/Pictures/Canvas.h"

#include <cstddef>

/// The contents of a file of 32-bit pixels. Colours are dithered, so that a dark gradient shows no bands.
std::vector<std::byte> MakeTgaFile(const cCanvas& picture);

/// The same, with every mip level.
std::vector<std::byte> MakeDdsFile(const cCanvas& picture);
