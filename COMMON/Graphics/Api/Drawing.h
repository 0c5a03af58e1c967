#pragma once

#include "COMMON/Platform/Gpu/GpuState.h"

class cIndexBufferResource;
class cVertexBufferResource;

/// Where vertices come from, and the draws. Every draw adds to PrimitiveCount.
namespace cGfxApi
{
/// Sets a flexible vertex format or a shader. A change from one kind to the other invalidates the
/// caches of render and stage states.
void SetVertexShader(uint32_t fvf);
void SetVertexShader(eVertexShaderHandle shader);

void SetVertexShaderConstant(uint32_t firstRegister, std::span<const cShaderConstant> values);

/// How much of streams 1 to 3 eVertexProgram::Morph adds.
void SetMorphWeights(const std::array<float, MORPH_TARGET_COUNT>& weights);

/// Also forgets the streams, the indices and the vertex format.
void SetSoftwareVertexProcessing(bool enable);

/// Null unbinds. So does a buffer that has no device buffer: draw that one from memory.
void SetStreamSource(uint32_t stream, const cVertexBufferResource* buffer);
void SetIndices(const cIndexBufferResource* buffer, int baseVertex);

/// The next bindings will reach the device, whatever they are.
void ForgetStreams();

void DrawPrimitive(ePrimitive primitive, uint32_t startVertex, uint32_t count);

/// A count of 0 draws one primitive. The range of vertices is only a hint.
void DrawIndexedPrimitive(ePrimitive primitive, uint32_t minIndex, uint32_t vertexCount, uint32_t startIndex,
                          uint32_t count);

/// These draw from memory and leave stream 0 and the indices unbound. Consecutive ones with equal state
/// cost little more than one.
void DrawPrimitiveUP(ePrimitive primitive, uint32_t count, const void* vertices, uint32_t stride);
void DrawIndexedPrimitiveUP(ePrimitive primitive, uint32_t minIndex, uint32_t vertexCount, uint32_t count,
                            const void* indices, eIndexFormat indexFormat, const void* vertices, uint32_t stride);

/// Sets the format of vertices that know theirs (see Vertices.h), and draws them from memory.
template <class Vertex> void DrawVertices(ePrimitive primitive, uint32_t count, const Vertex* vertices)
{
    SetVertexShader(Vertex::FVF);
    DrawPrimitiveUP(primitive, count, vertices, sizeof(Vertex));
}
} // namespace cGfxApi
