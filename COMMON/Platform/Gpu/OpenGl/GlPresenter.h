#pragma once

#include "COMMON/Platform/Gpu/OpenGl/GlTarget.h"

/// Puts a picture into the window: the right way up, letterboxed, and through the gamma ramp.
/// Both operations leave OpenGL's state changed.
class cGlPresenter
{
public:
    void SetGammaRamp(const cGammaRamp& ramp);
    void Show(const cGlTarget& picture, cPixelSize window);

private:
    bool m_RampChangesColors = false;
    GLuint m_Ramp = 0;
    GLuint m_RampProgram = 0; ///< Made when it is first needed.
};
