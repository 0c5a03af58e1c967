#include "COMMON/Platform/Gpu/GpuDevice.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace
{
/// Far more than any mesh has, and so little that no sum of counts overflows.
constexpr uint32_t MAX_PRIMITIVES = 1 << 26;

cDrawCall MakeCall(ePrimitive primitive, uint32_t count)
{
    const bool isPossible = count > 0 && count <= MAX_PRIMITIVES;
    return {primitive, count, isPossible ? static_cast<uint32_t>(CornerCount(primitive, count)) : 0};
}

std::span<const std::byte> AsBytes(const void* data, size_t count, size_t stride)
{
    return {static_cast<const std::byte*>(data), data ? count * stride : 0};
}

cPixelRect Intersection(const cPixelRect& a, const cPixelRect& b)
{
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

bool IsEmpty(const cPixelRect& rect)
{
    return rect.Left >= rect.Right || rect.Top >= rect.Bottom;
}

bool Contains(const cPixelRect& outer, const cPixelRect& inner)
{
    return outer.Left <= inner.Left && outer.Top <= inner.Top && outer.Right >= inner.Right &&
           outer.Bottom >= inner.Bottom;
}
} // namespace

uint32_t cDrawCall::VertexAt(uint32_t corner) const
{
    return m_FirstVertex + (IsIndexed() ? ReadIndex(m_Indices, m_IndexFormat, corner) : corner);
}

bool cGpuDevice::SupportsTextureFormat(ePixelFormat format) const
{
    using enum ePixelFormat;
    return BytesPerElement(format) > 0 && format != L6V5U5 && format != X8L8V8U8 && format != A2B10G10R10;
}

tRef<cGpuTexture> cGpuDevice::CreateTexture(const cTextureDescription& description)
{
    const auto [shorter, longer] = std::minmax(description.m_Width, description.m_Height);
    if (shorter == 0 || longer > m_Caps.MaxTextureSize || !SupportsTextureFormat(description.m_Format))
        return nullptr;
    tRef<cGpuTexture> texture = MakeRef<cGpuTexture>(description);
    AdoptTexture(*texture);
    return texture;
}

tRef<cGpuVertexBuffer> cGpuDevice::CreateVertexBuffer(size_t size, uint32_t fvf) const
{
    return MakeRef<cGpuVertexBuffer>(size, fvf);
}

tRef<cGpuIndexBuffer> cGpuDevice::CreateIndexBuffer(size_t size, eIndexFormat format) const
{
    return MakeRef<cGpuIndexBuffer>(size, format);
}

eVertexShaderHandle cGpuDevice::CreateVertexShader(std::span<const uint32_t> declaration, eVertexProgram program)
{
    const bool isFixed = program == eVertexProgram::FixedFunction;
    const cVertexLayout layout =
        isFixed ? cVertexLayout::FromDeclaration(declaration) : cVertexLayout::FromDeclaredTypes(declaration);
    if (isFixed && !layout[eVertexRegister::Position].m_Present)
        return eVertexShaderHandle::None;

    const eVertexShaderHandle shader{++m_ShadersCreated};
    m_Shaders[shader] = {layout, program};
    return shader;
}

void cGpuDevice::DeleteVertexShader(eVertexShaderHandle shader)
{
    m_Shaders.erase(shader);
}

template <class T> void cGpuDevice::Record(T& slot, const T& value, eStateChange change)
{
    static_assert(std::is_trivially_copyable_v<T>);
    if (std::memcmp(&slot, &value, sizeof(T)) == 0)
        return;
    slot = value;
    m_Changes |= change;
}

void cGpuDevice::SetRenderState(eRenderState state, cStateValue value)
{
    if (const auto index = static_cast<uint32_t>(state); index < RENDER_STATE_COUNT)
        Record(m_State.m_RenderStates[index], value.m_Bits, CHANGED_RENDER_STATES);
}

void cGpuDevice::SetTextureStageState(uint32_t stage, eStageState state, cStateValue value)
{
    if (const auto index = static_cast<uint32_t>(state); stage < TEXTURE_STAGE_COUNT && index < STAGE_STATE_COUNT)
        Record(m_State.m_StageStates[stage][index], value.m_Bits, CHANGED_STAGES);
}

void cGpuDevice::SetTexture(uint32_t stage, const tRef<cGpuTexture>& texture)
{
    if (stage >= TEXTURE_STAGE_COUNT || m_State.m_Textures[stage] == texture)
        return;
    m_State.m_Textures[stage] = texture;
    m_Changes |= CHANGED_TEXTURES;
}

void cGpuDevice::SetTransform(eTransform transform, const mat4x4& matrix)
{
    const auto index = static_cast<uint32_t>(transform);
    if (index >= TRANSFORM_COUNT)
        return;

    const eStateChange change = transform == eTransform::View         ? CHANGED_VIEW
                                : transform == eTransform::Projection ? CHANGED_PROJECTION
                                : transform < eTransform::Texture0    ? CHANGED_WORLD
                                                                      : CHANGED_TEXTURE_TRANSFORMS;
    Record(m_State.m_Transforms[index], matrix, change);
}

void cGpuDevice::SetMaterial(const cMaterialRecord& material)
{
    Record(m_State.m_Material, material, CHANGED_MATERIAL);
}

void cGpuDevice::SetLight(uint32_t index, const cLightRecord& light)
{
    if (index < LIGHT_COUNT)
        Record(m_State.m_Lights[index], light, CHANGED_LIGHTS);
}

void cGpuDevice::LightEnable(uint32_t index, bool enable)
{
    if (index < LIGHT_COUNT)
        Record(m_State.m_LightEnabled[index], enable, CHANGED_LIGHTS);
}

void cGpuDevice::SetViewport(const cViewport& viewport)
{
    Record(m_State.m_Viewport, viewport, CHANGED_VIEWPORT);
}

void cGpuDevice::SetScissor(const cPixelRect& rect)
{
    Record(m_State.m_Scissor, rect, CHANGED_SCISSOR);
}

void cGpuDevice::SetVertexFormat(uint32_t fvf)
{
    if (m_State.m_Fvf == fvf && m_State.m_Shader == eVertexShaderHandle::None)
        return;
    m_State.m_Fvf = fvf;
    m_State.m_Shader = eVertexShaderHandle::None;
    m_State.m_Program = eVertexProgram::FixedFunction;
    m_State.m_Layout = cVertexLayout::FromFvf(fvf);
    m_Changes |= CHANGED_VERTEX_FORMAT;
}

void cGpuDevice::SetVertexShader(eVertexShaderHandle shader)
{
    const auto found = m_Shaders.find(shader);
    if (found == m_Shaders.end())
        return SetVertexFormat(0);

    m_State.m_Fvf = 0;
    m_State.m_Shader = shader;
    m_State.m_Program = found->second.m_Program;
    m_State.m_Layout = found->second.m_Layout;
    m_Changes |= CHANGED_VERTEX_FORMAT;
}

void cGpuDevice::SetVertexShaderConstants(uint32_t firstRegister, std::span<const cShaderConstant> values)
{
    for (size_t i = 0; i < values.size() && firstRegister + i < SHADER_CONSTANT_COUNT; ++i)
        Record(m_State.m_Constants[firstRegister + i], values[i], CHANGED_CONSTANTS);
}

void cGpuDevice::SetStreamSource(uint32_t stream, const tRef<cGpuVertexBuffer>& buffer, uint32_t stride)
{
    if (stream < VERTEX_STREAM_COUNT)
        m_State.m_Streams[stream] = {buffer, stride};
}

void cGpuDevice::SetIndices(const tRef<cGpuIndexBuffer>& buffer, int baseVertex)
{
    m_State.m_Indices = buffer;
    m_State.m_BaseVertex = baseVertex;
}

void cGpuDevice::DrawPrimitive(ePrimitive primitive, uint32_t startVertex, uint32_t count)
{
    cDrawCall call = MakeCall(primitive, count);
    call.m_FirstVertex = startVertex;
    if (StreamsHold(call, call.m_CornerCount))
        DrawIfPossible(call);
}

void cGpuDevice::DrawIndexedPrimitive(ePrimitive primitive, uint32_t startIndex, uint32_t count)
{
    cGpuIndexBuffer* buffer = m_State.m_Indices.Get();
    if (!buffer || m_State.m_BaseVertex < 0)
        return;

    cDrawCall call = MakeCall(primitive, count);
    const size_t indexSize = GetIndexSize(buffer->Format());
    if (indexSize == 0 || (size_t{startIndex} + call.m_CornerCount) * indexSize > buffer->Size())
        return;

    call.m_IndexFormat = buffer->Format();
    call.m_FirstIndex = startIndex;
    call.m_FirstVertex = static_cast<uint32_t>(m_State.m_BaseVertex);

    // What holds for the whole buffer is known; only where that fails need this draw's indices be read, which brings
    // them back from a device that keeps them.
    if (StreamsHold(call, uint64_t{buffer->HighestIndex()} + 1) ||
        StreamsHold(call, uint64_t{buffer->HighestIndex(startIndex, call.m_CornerCount)} + 1))
        DrawIfPossible(call);
}

void cGpuDevice::DrawPrimitiveUP(ePrimitive primitive, uint32_t count, const void* vertices, uint32_t stride)
{
    cDrawCall call = MakeCall(primitive, count);
    call.m_Vertices = AsBytes(vertices, call.m_CornerCount, stride);
    call.m_Stride = stride;
    if (call.IsFromMemory())
        DrawIfPossible(call);
}

void cGpuDevice::DrawIndexedPrimitiveUP(ePrimitive primitive, uint32_t vertexCount, uint32_t count, const void* indices,
                                        eIndexFormat indexFormat, const void* vertices, uint32_t stride)
{
    cDrawCall call = MakeCall(primitive, count);
    call.m_IndexFormat = indexFormat;
    call.m_Indices = AsBytes(indices, call.m_CornerCount, GetIndexSize(indexFormat));
    const uint32_t highestIndex = FindHighestIndex(call.m_Indices, indexFormat);
    if (call.m_Indices.empty() || highestIndex >= vertexCount)
        return;

    call.m_Vertices = AsBytes(vertices, size_t{highestIndex} + 1, stride);
    call.m_Stride = stride;
    if (call.IsFromMemory())
        DrawIfPossible(call);
}

void cGpuDevice::DrawIfPossible(const cDrawCall& call)
{
    const cVertexLayout& layout = LayoutOf(call);
    if (call.m_CornerCount == 0 || !layout[eVertexRegister::Position].m_Present || IsEmpty(ClipRect()))
        return;
    if (call.IsFromMemory() && (layout.m_StreamMask != 1 || layout.Extent(0) > call.m_Stride))
        return;
    if (m_Rehearsing)
        return Rehearse(call);
    MakePendingClear();
    Draw(call);
}

bool cGpuDevice::StreamsHold(const cDrawCall& call, uint64_t vertexCount)
{
    const cVertexLayout& layout = LayoutOf(call);
    const uint32_t morphStreams = m_State.m_Program == eVertexProgram::Morph ? ((1 << MORPH_TARGET_COUNT) - 1) << 1 : 0;

    for (uint32_t rest = layout.m_StreamMask | morphStreams; rest != 0; rest &= rest - 1)
    {
        const uint32_t stream = std::countr_zero(rest);
        const auto& [buffer, stride] = m_State.m_Streams[stream];
        if (!buffer && (morphStreams & 1 << stream))
            continue;
        if (!buffer || stride == 0 || layout.Extent(stream) > stride ||
            (call.m_FirstVertex + vertexCount) * stride > buffer->Size())
            return false;
    }
    return true;
}

const cVertexLayout& cGpuDevice::LayoutOf(const cDrawCall& call)
{
    const cGpuVertexBuffer* buffer = m_State.m_Streams[0].m_Buffer.Get();
    if (m_State.m_Program == eVertexProgram::FixedFunction || call.IsFromMemory() || !buffer || buffer->Fvf() == 0)
        return m_State.m_Layout;

    m_BufferLayout = cVertexLayout::FromFvf(buffer->Fvf());
    return m_BufferLayout;
}

cPixelRect cGpuDevice::ClipRect() const
{
    const cViewport& viewport = m_State.m_Viewport;
    const auto end = [](int64_t start, int64_t length, int64_t limit) {
        return static_cast<int>(std::clamp<int64_t>(start + length, 0, limit));
    };
    const cPixelRect inside{std::max(viewport.X, 0), std::max(viewport.Y, 0), end(viewport.X, viewport.Width, m_Width),
                            end(viewport.Y, viewport.Height, m_Height)};
    return Intersection(inside, m_State.m_Scissor);
}

void cGpuDevice::Clear(std::span<const cPixelRect> rects, uint32_t flags, argb color, float z, uint32_t stencil)
{
    if (m_Rehearsing)
        return;
    const cPixelRect clip = ClipRect();
    if (m_PendingColorClear && (flags & CLEAR_TARGET))
    {
        const bool covers =
            std::ranges::any_of(rects.empty() ? std::span(&clip, 1) : rects, [&](const cPixelRect& rect) {
                return Contains(Intersection(rect, clip), m_PendingColorClear->m_Rect);
            });
        if (covers)
            m_PendingColorClear.reset();
        MakePendingClear();
    }
    for (const cPixelRect& rect : rects.empty() ? std::span(&clip, 1) : rects)
        if (const cPixelRect part = Intersection(rect, clip); !IsEmpty(part))
            ClearRect(part, flags, color, z, stencil);
}

void cGpuDevice::ClearColorLater(argb color)
{
    if (m_Rehearsing)
        return;
    MakePendingClear();
    if (const cPixelRect clip = ClipRect(); !IsEmpty(clip))
        m_PendingColorClear = cPendingColorClear{clip, color};
}

void cGpuDevice::WillCover()
{
    if (!m_Rehearsing && m_PendingColorClear && Contains(ClipRect(), m_PendingColorClear->m_Rect))
        m_PendingColorClear.reset();
}

void cGpuDevice::MakePendingClear()
{
    if (!m_PendingColorClear)
        return;
    const cPendingColorClear pending = *m_PendingColorClear;
    m_PendingColorClear.reset();
    ClearRect(pending.m_Rect, CLEAR_TARGET, pending.m_Color, 1, 0);
}

void cGpuDevice::Present()
{
    MakePendingClear();
    ShowBackBuffer();
}

void cGpuDevice::ReadBackBuffer(std::span<argb> pixels)
{
    MakePendingClear();
    ReadPixels(pixels);
}

void cGpuDevice::WriteBackBuffer(std::span<const argb> pixels)
{
    // A picture of the back buffer's size writes every pixel; one of another size is refused, so the clear is made.
    if (pixels.size() == static_cast<size_t>(m_Width) * m_Height)
        m_PendingColorClear.reset();
    else
        MakePendingClear();
    WritePixels(pixels);
}

void cGpuDevice::StartMarkerQuery(cMarkerQuery& query, std::span<const cScreenVertex> markers, argb tolerance)
{
    MakePendingClear();
    LookUnderMarkers(query, markers, tolerance);
}

bool cGpuDevice::Resize(int width, int height)
{
    MakePendingClear();
    RestoreRenderTarget();
    const auto [shorter, longer] = std::minmax(width, height);
    if (shorter <= 0 || static_cast<uint32_t>(longer) > m_Caps.MaxTextureSize || !ResizeBackBuffer(width, height))
        return false;
    AdoptSize(width, height);
    m_BackBufferNumber = NewBackBufferNumber();
    return true;
}

bool cGpuDevice::KeepPixels(cKeptPixels& kept, const cPixelRect& rect)
{
    kept.m_BackBuffer = 0;
    const bool fits = rect.Left >= 0 && rect.Top >= 0 && rect.Right <= m_Width && rect.Bottom <= m_Height;
    if (m_RenderTarget || m_Rehearsing || !fits || IsEmpty(rect))
        return false;

    kept.m_Rect = rect;
    MakePendingClear();
    if (!CopyOut(kept))
        return false;
    kept.m_BackBuffer = m_BackBufferNumber;
    return true;
}

bool cGpuDevice::RestorePixels(cKeptPixels& kept)
{
    if (kept.IsEmpty() || kept.m_BackBuffer != m_BackBufferNumber || m_RenderTarget || m_Rehearsing)
        return false;
    if (m_PendingColorClear && Contains(kept.m_Rect, m_PendingColorClear->m_Rect))
        m_PendingColorClear.reset();
    MakePendingClear();
    CopyIn(kept);
    return true;
}

bool cGpuDevice::SetRenderTarget(const tRef<cGpuTexture>& texture)
{
    MakePendingClear();
    RestoreRenderTarget();
    if (!texture || (texture->Format() != ePixelFormat::A8R8G8B8 && texture->Format() != ePixelFormat::X8R8G8B8))
        return false;

    const auto width = static_cast<int>(texture->Width()), height = static_cast<int>(texture->Height());
    if (!ParkBackBuffer(width, height))
        return false;
    m_RenderTarget = cRenderTarget{texture, m_Width, m_Height};
    AdoptSize(width, height);

    std::vector<argb> pixels(static_cast<size_t>(width) * height);
    std::ranges::copy(texture->Bytes(), std::as_writable_bytes(std::span(pixels)).begin());
    WritePixels(pixels);
    return true;
}

void cGpuDevice::RestoreRenderTarget()
{
    const std::optional<cRenderTarget> target = std::exchange(m_RenderTarget, std::nullopt);
    if (!target)
        return;
    MakePendingClear();

    std::vector<argb> pixels(static_cast<size_t>(m_Width) * m_Height);
    ReadPixels(pixels);
    std::ranges::copy(std::as_bytes(std::span(pixels)), target->m_Texture->Lock().Bits);
    target->m_Texture->Unlock();

    UnparkBackBuffer();
    AdoptSize(target->m_ParkedWidth, target->m_ParkedHeight);
}

uint64_t cGpuDevice::NewBackBufferNumber()
{
    static std::atomic<uint64_t> last = 0;
    return ++last;
}

void cGpuDevice::AdoptSize(int width, int height)
{
    m_Width = width;
    m_Height = height;
    m_State.m_Viewport = {.Width = width, .Height = height};
    m_State.m_Scissor = NO_SCISSOR;
    m_Changes = CHANGED_ALL;
}
