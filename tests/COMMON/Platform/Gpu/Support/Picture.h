#pragma once

#include "COMMON/Platform/Gpu/GpuDevice.h"

#include <gtest/gtest.h>

#include <string>

/// Pixels that a test has read back, from the top row on.
struct cPicture
{
    /// A copy of the device's back buffer.
    static cPicture Of(cGpuDevice& device);

    argb At(int x, int y) const { return m_Pixels.at(static_cast<size_t>(y) * m_Width + x); }

    /// The smallest rectangle around all pixels of another colour; empty if there is none.
    cPixelRect BoundsOfAllBut(argb background) const;
    size_t Count(argb color) const;

    /// Leaves <name>.png in Testing::PictureDirectory, for a person to look at.
    void Save(const std::string& name) const;

    int m_Width = 0;
    int m_Height = 0;
    std::vector<argb> m_Pixels;
};

/// Whether red, green and blue are each within the tolerance: EXPECT_TRUE(IsColor(picture.At(1, 2), 0x804020)).
testing::AssertionResult IsColor(argb actual, argb expected, int tolerance = 1);

/// The same for a colour worked out in floats, which is first limited to 0 to 1.
testing::AssertionResult IsColor(argb actual, const frgba& expected, int tolerance = 1);

void PrintTo(const cPixelRect& rect, std::ostream* out);
