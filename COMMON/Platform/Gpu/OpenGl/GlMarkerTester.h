#pragma once

#include "COMMON/Platform/Gpu/OpenGl/GlTarget.h"
#include "COMMON/Platform/Gpu/OpenGl/GlVertexArray.h"
#include "COMMON/Platform/Gpu/Vertices.h"

#include <optional>
#include <vector>

/// Tests and erases marker pixels without the picture leaving the graphics card. One pass gathers a
/// verdict and a neighbour's colour for each marker into a small picture; a second paints from that.
class cGlMarkerTester
{
public:
    /// Starts the verdicts on their way into the buffer. Leaves OpenGL's state changed.
    void Start(const cGlTarget& picture, std::span<const cScreenVertex> markers, argb tolerance, GLuint verdictBuffer,
               cGlVertexArray& vertexArray);

    void Finish(GLuint verdictBuffer, std::span<uint8_t> found);

private:
    struct cPoint
    {
        float m_X;
        float m_Y;
        argb m_Color;
    };

    void UploadPoints(const cGlTarget& picture, std::span<const cScreenVertex> markers, cGlVertexArray& vertexArray);
    void DrawPoints(GLuint program, const cGlTarget& from, const cGlTarget& to) const;

    GLuint m_GatherProgram = 0; ///< All are made when they are first needed.
    GLuint m_EraseProgram = 0;
    GLuint m_PointBuffer = 0;
    std::optional<cGlTarget> m_Gathered;

    std::vector<cPoint> m_Points;
    std::vector<argb> m_Verdicts;
};
