#pragma once

#include "COMMON/Platform/Window/GlContext.h"
#include "COMMON/Platform/Window/Window.h"
#include "tests/COMMON/Platform/Gpu/Support/Picture.h"

/// A field of 1,000 lit, textured balls of 500 triangles each, as plain data.
struct cBallField
{
    struct cVertex
    {
        static constexpr uint32_t FVF = FVF_XYZ | FVF_NORMAL | FVF_TEX1;

        tVec3<float> position;
        tVec3<float> normal;
        float u, v;
    };

    static constexpr cPixelSize PICTURE_SIZE{800, 600};
    static constexpr int TEXTURE_EDGE = 64;
    static constexpr tVec3<float> LIGHT_DIRECTION{0.48f, -0.6f, 0.64f};

    cBallField();

    std::vector<cVertex> m_Vertices;
    std::vector<uint16_t> m_Indices; ///< Front faces turn clockwise on the screen.
    std::vector<argb> m_Texels;
    std::vector<mat4x4> m_Worlds;
    mat4x4 m_Projection; ///< The view is the identity.
};

/// The yardstick of the drawing figures: the ball field drawn by the shortest OpenGL program that does
/// the job. It has a context of its own, so it can take turns with a device.
class cBareDrawLoop
{
public:
    cBareDrawLoop();

    /// Clears, draws, presents, and waits until all that is done.
    void DrawFrame();
    cPicture TakePicture();

private:
    /// The context that is current, and its window.
    struct cCurrent
    {
        cCurrent();
        void Restore() const;

        SDL_Window* m_Window;
        void* m_Context;
    };

    void UploadField();
    void CreateTarget();

    cBallField m_Field;
    cCurrent m_Former;
    cWindow m_Window;
    cGlContext m_Context;
    cCurrent m_Own;
    unsigned m_Framebuffer = 0;
    int m_WorldLocation = 0;
};
