#pragma once

#include "COMMON/Platform/Gpu/OpenGl/GlTarget.h"

#include <optional>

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
    enum class eProgram
    {
        Copy,
        CopyOpaque,
        ThroughRamp
    };
    GLuint ProgramFor(eProgram which);
    GLuint SamplerFor(bool isScaled);

    bool m_RampChangesColors = false;
    GLuint m_Ramp = 0;
    std::array<GLuint, 3> m_Programs{};   ///< Each made when it is first needed.
    std::optional<bool> m_WindowHasAlpha; ///< Asked of the window once.
    std::array<GLuint, 2> m_Samplers{};   ///< Unscaled and scaled.
};
