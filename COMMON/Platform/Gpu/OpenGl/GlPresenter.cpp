#include "COMMON/Platform/Gpu/OpenGl/GlPresenter.h"

#include "COMMON/Platform/Gpu/OpenGl/GlProgram.h"
#include "COMMON/Platform/Gpu/OpenGl/RasterState.h"

namespace
{
/// The viewport as two triangles, (0, 0) (1, 0) (1, 1) and (0, 0) (1, 1) (0, 1) in texture coordinates, which stay
/// within the picture. Drawn at once, they are a rectangle, and a copy of a texture onto a rectangle, read through a
/// four-component input, is what a software driver copies by its fast path (a quarter of the processor time of its
/// general one, and a plain copy of rows where the picture is not scaled).
constexpr const char* COVER_VIEWPORT = R"(
out vec4 v_Place;
void main()
{
    int corner = gl_VertexID;
    v_Place = vec4(corner == 1 || corner == 2 || corner == 4, corner == 2 || corner == 4 || corner == 5, 0.0, 1.0);
    gl_Position = vec4(2.0 * v_Place.x - 1.0, 1.0 - 2.0 * v_Place.y, 0.0, 1.0);
})";

/// For a window without alpha, which takes no notice of the picture's.
constexpr const char* COPY = R"(
uniform sampler2D u_Texture0;
in vec4 v_Place;
out vec4 o_Color;
void main()
{
    o_Color = texture(u_Texture0, v_Place.xy);
})";

/// For a window with alpha, which must be opaque. Mesa's fast path mixes up red and blue in this program, so it is
/// drawn one triangle at a time, which that path never takes.
constexpr const char* COPY_OPAQUE = R"(
uniform sampler2D u_Texture0;
in vec4 v_Place;
out vec4 o_Color;
void main()
{
    o_Color = vec4(texture(u_Texture0, v_Place.xy).rgb, 1.0);
})";

constexpr const char* APPLY_RAMP = R"(
uniform sampler2D u_Texture0;
uniform sampler2D u_Texture1;
in vec4 v_Place;
out vec4 o_Color;
void main()
{
    ivec3 entry = ivec3(texture(u_Texture0, v_Place.xy).rgb * 255.0 + 0.5);
    o_Color = vec4(texelFetch(u_Texture1, ivec2(entry.r, 0), 0).r, texelFetch(u_Texture1, ivec2(entry.g, 0), 0).g,
                   texelFetch(u_Texture1, ivec2(entry.b, 0), 0).b, 1.0);
})";
} // namespace

void cGlPresenter::SetGammaRamp(const cGammaRamp& ramp)
{
    const auto toByte = [](int brightness) { return (brightness + 128) / 257; };

    std::array<argb, 256> entries;
    m_RampChangesColors = false;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i)
    {
        entries[i] = argb(255, toByte(ramp.Red[i]), toByte(ramp.Green[i]), toByte(ramp.Blue[i]));
        m_RampChangesColors |= entries[i] != argb(255, i, i, i);
    }

    if (m_Ramp == 0)
        m_Ramp = CreatePlainTexture();
    glBindTexture(GL_TEXTURE_2D, m_Ramp);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, entries.size(), 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, entries.data());
}

void cGlPresenter::Show(const cGlTarget& picture, cPixelSize window)
{
    const cLetterbox box(picture.Size(), window);
    const int left = box.Corner().m_X, bottom = window.m_Height - box.Corner().m_Y - box.Size().m_Height;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    cRasterState({0, 0, window.m_Width, window.m_Height}).Apply(nullptr);
    if (box.Size() != window)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    if (!m_WindowHasAlpha)
    {
        GLint alphaBits = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                              &alphaBits);
        m_WindowHasAlpha = alphaBits > 0;
    }
    const eProgram program = m_RampChangesColors ? eProgram::ThroughRamp
                             : *m_WindowHasAlpha ? eProgram::CopyOpaque
                                                 : eProgram::Copy;
    glUseProgram(ProgramFor(program));
    picture.BindAsTexture(0);
    glBindSampler(0, SamplerFor(box.Size() != picture.Size()));
    if (m_RampChangesColors)
        BindPlainTexture(1, m_Ramp);
    glViewport(left, bottom, box.Size().m_Width, box.Size().m_Height);
    if (program == eProgram::CopyOpaque)
    {
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDrawArrays(GL_TRIANGLES, 3, 3);
    }
    else
        glDrawArrays(GL_TRIANGLES, 0, 6);
}

GLuint cGlPresenter::ProgramFor(eProgram which)
{
    constexpr const char* SOURCES[] = {COPY, COPY_OPAQUE, APPLY_RAMP};
    GLuint& program = m_Programs[static_cast<size_t>(which)];
    if (program == 0)
        program = LinkProgram(COVER_VIEWPORT, SOURCES[static_cast<size_t>(which)]);
    return program;
}

/// An unscaled picture is shown pixel for pixel.
GLuint cGlPresenter::SamplerFor(bool isScaled)
{
    GLuint& sampler = m_Samplers[isScaled];
    if (sampler == 0)
    {
        const GLint filter = isScaled ? GL_LINEAR : GL_NEAREST;
        glGenSamplers(1, &sampler);
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return sampler;
}
