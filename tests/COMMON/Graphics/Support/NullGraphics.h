#pragma once

#include "COMMON/Graphics/GfxApi.h"
#include "COMMON/Platform/Gpu/NullDevice.h"

#include <gtest/gtest.h>

/// While one exists, cGfxApi has a null device.
class cNullGraphics
{
public:
    explicit cNullGraphics(int width = 800, int height = 600);
    ~cNullGraphics();

    cNullGraphics(const cNullGraphics&) = delete;
    cNullGraphics& operator=(const cNullGraphics&) = delete;

    static cNullDevice& Device();
};

/// The fixture of tests that look at what is drawn, not at pixels. Its device records.
class cNullGraphicsTest : public testing::Test
{
protected:
    explicit cNullGraphicsTest(int width = 800, int height = 600);

    static cNullDevice& Device() { return cNullGraphics::Device(); }
    static std::vector<cRecordedDraw>& Draws() { return Device().m_Draws; }
    static const cGpuState& State() { return Device().State(); }

private:
    cNullGraphics m_Graphics;
};
