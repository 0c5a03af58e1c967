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
    /// The picture is drawn, not blitted: a driver may build the program for a blit anew in every process,
    /// while one of ours comes from its cache of compiled programs.
    GLuint ProgramFor(bool throughRamp);
    GLuint SamplerFor(bool isScaled);

    bool m_RampChangesColors = false;
    GLuint m_Ramp = 0;
    std::array<GLuint, 2> m_Programs{}; ///< Plain and through the ramp, each made when it is first needed.
    std::array<GLuint, 2> m_Samplers{}; ///< Unscaled and scaled.
};
