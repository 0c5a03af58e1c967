#include "COMMON/Platform/Gpu/OpenGl/GlSamplers.h"

#include "COMMON/Platform/Gpu/OpenGl/RasterState.h"

#include <algorithm>

namespace
{
/// The program does the mirroring of MirrorOnce.
constexpr GLenum WRAPS[] = {GL_REPEAT, GL_MIRRORED_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER, GL_CLAMP_TO_EDGE};

/// By mip filter, then by whether a level is filtered.
constexpr GLenum MINIFIERS[3][2] = {{GL_NEAREST, GL_LINEAR},
                                    {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST},
                                    {GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR_MIPMAP_LINEAR}};
} // namespace

cGlSamplers::cGlSamplers()
{
    GLfloat most = 1;
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    m_MaxAnisotropy = std::max(static_cast<uint32_t>(most), 1u);
}

GLuint cGlSamplers::ForStage(const cGpuState& state, uint32_t stage)
{
    const auto filter = [&](eStageState which) { return state.Get<eTextureFilter>(stage, which); };
    const auto mipFilter = static_cast<size_t>(std::min(filter(eStageState::MipFilter), eTextureFilter::Linear));
    const bool isAnisotropic = filter(eStageState::MinFilter) == eTextureFilter::Anisotropic;

    const cKey key{ToGl(WRAPS, state.Get(stage, eStageState::AddressU), GL_REPEAT),
                   ToGl(WRAPS, state.Get(stage, eStageState::AddressV), GL_REPEAT),
                   MINIFIERS[0][filter(eStageState::MagFilter) >= eTextureFilter::Linear],
                   MINIFIERS[mipFilter][filter(eStageState::MinFilter) >= eTextureFilter::Linear],
                   isAnisotropic ? std::clamp(state.Get(stage, eStageState::MaxAnisotropy), 1u, m_MaxAnisotropy) : 1,
                   state.Get(stage, eStageState::BorderColor),
                   mipFilter == 0 ? 0 : state.Get(stage, eStageState::MaxMipLevel)};

    GLuint& sampler = m_Samplers[key];
    if (sampler == 0)
        sampler = Create(key);
    return sampler;
}

GLuint cGlSamplers::Create(const cKey& key)
{
    const frgba border{argb(key.m_BorderColor)};
    const GLfloat borderChannels[] = {border.r, border.g, border.b, border.a};

    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, key.m_WrapU);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, key.m_WrapV);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, key.m_Magnify);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, key.m_Minify);
    glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, borderChannels);
    if (key.m_FirstLevel > 0)
        glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, static_cast<GLfloat>(key.m_FirstLevel));
    if (key.m_Anisotropy > 1)
        glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, static_cast<GLfloat>(key.m_Anisotropy));
    return sampler;
}
