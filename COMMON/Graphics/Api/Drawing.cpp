#include "COMMON/Graphics/Api/Drawing.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Api/Internal.h"
#include "COMMON/Graphics/Api/States.h"
#include "COMMON/Graphics/GfxApiResource.h"

namespace cGfxApi
{
namespace
{
/// Both kinds of buffer stay alive while the device has them, so their addresses identify them.
struct cBindings
{
    uint32_t m_Fvf = 0;
    eVertexShaderHandle m_Shader = eVertexShaderHandle::None;
    std::array<const cGpuVertexBuffer*, VERTEX_STREAM_COUNT> m_Streams{};
    const cGpuIndexBuffer* m_Indices = nullptr;
    int m_BaseVertex = -1;
};

constinit cBindings bound;

/// Whether the device has to be told.
bool ChangeVertexShader(uint32_t fvf, eVertexShaderHandle shader)
{
    if (bound.m_Fvf == fvf && bound.m_Shader == shader)
        return false;

    if ((bound.m_Shader == eVertexShaderHandle::None) != (shader == eVertexShaderHandle::None))
    {
        InvalidateRenderStates();
        InvalidateTextureStageStates();
    }
    bound.m_Fvf = fvf;
    bound.m_Shader = shader;
    return true;
}

void FinishDrawFromMemory(uint32_t count)
{
    SetStreamSource(0, nullptr);
    SetIndices(nullptr, 0);
    ForgetStreams();
    PrimitiveCount += static_cast<int>(count);
}
} // namespace

void SetVertexShader(uint32_t fvf)
{
    if (ChangeVertexShader(fvf, eVertexShaderHandle::None))
        Device->SetVertexFormat(fvf);
}

void SetVertexShader(eVertexShaderHandle shader)
{
    if (ChangeVertexShader(0, shader))
        Device->SetVertexShader(shader);
}

void SetVertexShaderConstant(uint32_t firstRegister, std::span<const cShaderConstant> values)
{
    Device->SetVertexShaderConstants(firstRegister, values);
}

void SetMorphWeights(const std::array<float, MORPH_TARGET_COUNT>& weights)
{
    const cShaderConstant constant{weights[0], weights[1], weights[2], 0};
    SetVertexShaderConstant(MORPH_WEIGHTS_REGISTER, {&constant, 1});
}

void SetSoftwareVertexProcessing(bool enable)
{
    SetRenderState(eRenderState::SoftwareVertexProcessing, enable);
    ForgetStreams();
    bound.m_Fvf = 0;
    bound.m_Shader = eVertexShaderHandle::None;
}

void SetStreamSource(uint32_t stream, const cVertexBufferResource* buffer)
{
    const cGpuVertexBuffer* wanted = buffer ? buffer->GetDeviceBuffer().Get() : nullptr;
    const cGpuVertexBuffer* former = std::exchange(bound.m_Streams.at(stream), wanted);
    if (!wanted)
        Device->SetStreamSource(stream, nullptr, 0);
    else if (wanted != former || buffer->GetUsage() == USAGE_STREAMED)
        Device->SetStreamSource(stream, buffer->GetDeviceBuffer(), buffer->GetStride());
}

void SetIndices(const cIndexBufferResource* buffer, int baseVertex)
{
    const cGpuIndexBuffer* wanted = buffer ? buffer->GetDeviceBuffer().Get() : nullptr;
    if (!wanted)
        Device->SetIndices(nullptr, 0);
    else if (wanted != bound.m_Indices || baseVertex != bound.m_BaseVertex || buffer->GetUsage() == USAGE_STREAMED)
        Device->SetIndices(buffer->GetDeviceBuffer(), baseVertex);

    bound.m_Indices = wanted;
    bound.m_BaseVertex = wanted ? baseVertex : 0;
}

void ForgetStreams()
{
    bound.m_Streams = {};
    bound.m_Indices = nullptr;
}

void DrawPrimitive(ePrimitive primitive, uint32_t startVertex, uint32_t count)
{
    Device->DrawPrimitive(primitive, startVertex, count);
    PrimitiveCount += static_cast<int>(count);
}

void DrawIndexedPrimitive(ePrimitive primitive, uint32_t, uint32_t, uint32_t startIndex, uint32_t count)
{
    count = std::max(count, 1u);
    Device->DrawIndexedPrimitive(primitive, startIndex, count);
    PrimitiveCount += static_cast<int>(count);
}

void DrawPrimitiveUP(ePrimitive primitive, uint32_t count, const void* vertices, uint32_t stride)
{
    Device->DrawPrimitiveUP(primitive, count, vertices, stride);
    FinishDrawFromMemory(count);
}

void DrawIndexedPrimitiveUP(ePrimitive primitive, uint32_t minIndex, uint32_t vertexCount, uint32_t count,
                            const void* indices, eIndexFormat indexFormat, const void* vertices, uint32_t stride)
{
    Device->DrawIndexedPrimitiveUP(primitive, minIndex + vertexCount, count, indices, indexFormat, vertices, stride);
    FinishDrawFromMemory(count);
}

void Internal::ResetBindings()
{
    bound = {};
}
} // namespace cGfxApi
