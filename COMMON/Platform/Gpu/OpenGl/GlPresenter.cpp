#include "COMMON/Platform/Gpu/OpenGl/GlPresenter.h"

#include "COMMON/Platform/Gpu/OpenGl/GlProgram.h"
#include "COMMON/Platform/Gpu/OpenGl/RasterState.h"

namespace
{
constexpr const char* COVER_VIEWPORT = R"(
out vec2 v_Place;
void main()
{
    v_Place = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(2.0 * v_Place.x - 1.0, 1.0 - 2.0 * v_Place.y, 0.0, 1.0);
})";

constexpr const char* COPY = R"(
uniform sampler2D u_Texture0;
in vec2 v_Place;
out vec4 o_Color;
void main()
{
    o_Color = vec4(texture(u_Texture0, v_Place).rgb, 1.0);
})";

constexpr const char* APPLY_RAMP = R"(
uniform sampler2D u_Texture0;
uniform sampler2D u_Texture1;
in vec2 v_Place;
out vec4 o_Color;
void main()
{
    ivec3 entry = ivec3(texture(u_Texture0, v_Place).rgb * 255.0 + 0.5);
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

    glUseProgram(ProgramFor(m_RampChangesColors));
    picture.BindAsTexture(0);
    glBindSampler(0, SamplerFor(box.Size() != picture.Size()));
    if (m_RampChangesColors)
        BindPlainTexture(1, m_Ramp);
    glViewport(left, bottom, box.Size().m_Width, box.Size().m_Height);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

GLuint cGlPresenter::ProgramFor(bool throughRamp)
{
    GLuint& program = m_Programs[throughRamp];
    if (program == 0)
        program = LinkProgram(COVER_VIEWPORT, throughRamp ? APPLY_RAMP : COPY);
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
