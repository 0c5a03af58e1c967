#pragma once

#include "COMMON/Platform/Window/Letterbox.h"

class cWindow;

/// An OpenGL 3.3 core context on a window, current for as long as it exists.
class cGlContext
{
public:
    /// Throws a cException that says what is missing.
    explicit cGlContext(cWindow& window);
    ~cGlContext();

    cGlContext(const cGlContext&) = delete;
    cGlContext& operator=(const cGlContext&) = delete;

    /// Waits for the display where the driver can.
    void SwapBuffers();
    cPixelSize GetDrawableSize() const;

    /// The window has to know these before it opens.
    static void ChooseAttributes();

    /// Reports the last failure of the window library as the lack of OpenGL.
    [[noreturn]] static void ThrowUnavailable();

private:
    cWindow& m_Window;
    void* m_Context;
};
