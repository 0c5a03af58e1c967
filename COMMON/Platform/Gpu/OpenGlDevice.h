#pragma once

#include "COMMON/Platform/Gpu/GpuDevice.h"

class cWindow;

/// The device that draws with OpenGL 3.3, off screen, and shows the result in a window.
class cOpenGlDevice : public cGpuDevice
{
public:
    /// It has no back buffer until Resize. The window must outlive it. Throws a cException that says
    /// what is missing where there is no OpenGL 3.3.
    static std::unique_ptr<cOpenGlDevice> Create(cWindow& window);

    /// How many of OpenGL's draws all that has been drawn so far takes.
    virtual size_t CountDriverDraws() = 0;

    /// How many programs it has built, one for each kind of drawing state met so far.
    virtual size_t CountPrograms() const = 0;
};
