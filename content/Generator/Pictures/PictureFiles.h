#pragma once

#include "content/Generator/Pictures/Canvas.h"

#include <cstddef>

/// How a DDS picture holds its pixels.
enum class eDdsPixels
{
    /// In blocks of 4 x 4 pixels: DXT1 where every pixel is opaque, DXT5 where alpha varies. A quarter or an eighth of
    /// the bytes, in the file, in memory and on a graphics card, and sampled as fast.
    Blocks,
    /// 32 bits a pixel, as painted. For a smooth ramp that is looked up rather than laid over a surface, in which the
    /// four colours of a block would show as bands.
    Exact,
};

/// The contents of a file of 32-bit pixels. Colours are dithered, so that a dark gradient shows no bands.
std::vector<std::byte> MakeTgaFile(const cCanvas& picture);

/// The same, with every mip level down to a pixel, each halved from the one before and then stored. A picture of at
/// most SMALL_PICTURE_SIDE on each side is always exact: its blocks would save little, and such a picture (a star, a
/// spark) is drawn many times its size, where a block's edge would show.
std::vector<std::byte> MakeDdsFile(const cCanvas& picture, eDdsPixels pixels = eDdsPixels::Blocks);

inline constexpr int SMALL_PICTURE_SIDE = 64;
