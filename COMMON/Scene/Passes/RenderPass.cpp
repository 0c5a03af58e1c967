#include "COMMON/Scene/Passes/RenderPass.h"

#include "COMMON/Graphics/Api/TransformMirror.h"
#include "COMMON/Scene/Passes/PassStateCache.h"

namespace
{

constinit uint64_t NextRunningNumber = 0;

void SendIfChanged(eTransform transform, const mat4x4& matrix, std::optional<mat4x4>& lastSent)
{
    if (lastSent == matrix)
        return;
    cGfxApi::SetTransform(transform, matrix);
    lastSent = matrix;
}

} // namespace

void cRenderPass::SetPassState(const cMaterialPass& materialPass)
{
    m_MaterialPass = &materialPass;
    m_RunningNumber = NextRunningNumber++;
}

void cRenderPass::SendViewAndProjection(cPassStateCache& cache) const
{
    SendIfChanged(eTransform::View, m_View, cache.m_View);
    SendIfChanged(eTransform::Projection, m_Projection, cache.m_Projection);
}
