#pragma once

#include "COMMON/Graphics/GfxApi.h"
#include "COMMON/Platform/Gpu/OpenGlDevice.h"
#include "COMMON/Platform/Window/Window.h"
#include "tests/COMMON/Platform/Gpu/Support/Picture.h"

/// While one exists, cGfxApi has the OpenGL device, on a window that nobody sees. It starts inside a
/// frame, cleared to black and depth 1.
class cRealGraphics
{
public:
    explicit cRealGraphics(int width = 800, int height = 600);
    ~cRealGraphics();

    static cOpenGlDevice& Device();

private:
    cWindow m_Window;
};

/// The fixture of tests that look at pixels.
class cRealGraphicsTest : public testing::Test
{
protected:
    explicit cRealGraphicsTest(int width = 800, int height = 600) : m_Graphics(width, height) {}

    static cOpenGlDevice& Device() { return cRealGraphics::Device(); }

    /// Gives the back buffer another size, and clears it.
    static void Resize(int width, int height);

    /// What has been drawn. With a name, it is also left as <name>.png among the build's pictures.
    static cPicture TakePicture(const std::string& name = {});

private:
    cRealGraphics m_Graphics;
};
