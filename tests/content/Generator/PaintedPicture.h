#pragma once

#include "COMMON/Math/Frgba.h"

#include <cstddef>
#include <vector>

/// A DDS file as the generator writes it, and the colours that were painted for its level 0. The picture is smooth in
/// colour, and its alpha falls from the middle to the corners unless it is opaque.
struct cPaintedPicture
{
    std::vector<std::byte> m_File;
    std::vector<frgba> m_Pixels;
};

cPaintedPicture PaintDdsPicture(int width, int height, bool opaque, bool exact = false);
