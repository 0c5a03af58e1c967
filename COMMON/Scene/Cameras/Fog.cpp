#include "COMMON/Scene/Cameras/Fog.h"

#include "COMMON/Graphics/Api/States.h"

void cFog::Apply() const
{
    cGfxApi::SetRenderState(eRenderState::FogVertexMode, m_FogMode);
    cGfxApi::SetRenderState(eRenderState::RangeFogEnable, m_FogMode != eFogMode::None);
    if (m_FogMode == eFogMode::None)
        return;

    if (m_FogMode == eFogMode::Linear)
    {
        cGfxApi::SetRenderState(eRenderState::FogStart, m_FogStart);
        cGfxApi::SetRenderState(eRenderState::FogEnd, m_FogEnd);
    }
    else
        cGfxApi::SetRenderState(eRenderState::FogDensity, m_FogDensity);
    cGfxApi::SetRenderStateTracked(eRenderState::FogColor, m_FogColor);
}
