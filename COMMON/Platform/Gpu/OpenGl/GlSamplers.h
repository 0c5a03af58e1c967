#pragma once

#include "COMMON/Platform/Gpu/GpuState.h"

#include <epoxy/gl.h>

#include <map>

/// A sampler object for each way of filtering and addressing that has been asked for.
class cGlSamplers
{
public:
    cGlSamplers();

    GLuint ForStage(const cGpuState& state, uint32_t stage);

private:
    struct cKey
    {
        GLenum m_WrapU;
        GLenum m_WrapV;
        GLenum m_Magnify;
        GLenum m_Minify;
        uint32_t m_Anisotropy;
        uint32_t m_BorderColor;
        uint32_t m_FirstLevel;

        auto operator<=>(const cKey&) const = default;
    };

    static GLuint Create(const cKey& key);

    std::map<cKey, GLuint> m_Samplers;
    uint32_t m_MaxAnisotropy = 1;
};
