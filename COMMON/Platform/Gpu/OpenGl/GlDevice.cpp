#include "COMMON/Platform/Gpu/OpenGl/GlDevice.h"

#include "COMMON/Platform/Window/Window.h"

#include <algorithm>

namespace
{
constexpr uint32_t KEY_CHANGES = CHANGED_RENDER_STATES | CHANGED_STAGES | CHANGED_TEXTURES | CHANGED_PROJECTION |
                                 CHANGED_LIGHTS | CHANGED_VERTEX_FORMAT;

constexpr GLenum PRIMITIVES[] = {GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};
} // namespace

std::unique_ptr<cOpenGlDevice> cOpenGlDevice::Create(cWindow& window)
{
    return std::make_unique<cGlDevice>(window);
}

cGlDevice::cGlDevice(cWindow& window)
    : m_Window(window),
      m_Context(window),
      m_CopiesImages(epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image")),
      m_DepthStore(epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control")
                       ? eDepthStore::ReversedFloat
                       : eDepthStore::FixedPoint)
{
    // Depth from 0 to w, as the device's own, so that a float keeps its precision where depth nears 0.
    if (m_DepthStore == eDepthStore::ReversedFloat)
        glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);

    GLint largestTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
    m_Caps.MaxTextureSize = largestTexture;

    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    glDisable(GL_DITHER);
    glGenBuffers(1, &m_Palette);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_Palette);
    ApplyPalette();
}

void cGlDevice::Interrupt(auto work)
{
    Flush();
    glDisable(GL_CLIP_DISTANCE0);
    work();
    m_Applied = {};
    if (m_BackBuffer)
        m_BackBuffer->Bind();
}

size_t cGlDevice::CountDriverDraws()
{
    Flush();
    return m_DriverDraws;
}

void cGlDevice::ShowBackBuffer()
{
    if (!m_BackBuffer)
        return;
    Interrupt([this] {
        m_VertexArray.Clear();
        m_Copies.CollectGarbage();
        m_Presenter.Show(m_Parked ? *m_Parked : *m_BackBuffer, m_Context.GetDrawableSize());
        m_Context.SwapBuffers();
        m_Batch.EndFrame();
    });
}

void cGlDevice::UploadTextures()
{
    Interrupt([this] { m_Copies.UploadTextures(); });
}

void cGlDevice::SetGammaRamp(const cGammaRamp& ramp)
{
    Interrupt([&] { m_Presenter.SetGammaRamp(ramp); });
}

void cGlDevice::ReadPixels(std::span<argb> pixels)
{
    if (pixels.empty() || pixels.size() != static_cast<size_t>(Width()) * Height())
        return;

    Flush();
    glReadPixels(0, 0, Width(), Height(), GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    for (argb& pixel : pixels)
        pixel.value |= ArgbBlack.value;
}

void cGlDevice::WritePixels(std::span<const argb> pixels)
{
    if (pixels.empty() || pixels.size() != static_cast<size_t>(Width()) * Height())
        return;
    Interrupt([&] {
        m_BackBuffer->BindAsTexture(0);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Width(), Height(), GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    });
}

void cGlDevice::LookUnderMarkers(cMarkerQuery& query, std::span<const cScreenVertex> markers, argb tolerance)
{
    query.m_Found.assign(markers.size(), 0);
    if (m_BackBuffer && !markers.empty())
        Interrupt(
            [&] { m_MarkerTester.Start(*m_BackBuffer, markers, tolerance, m_Copies.BufferOf(query), m_VertexArray); });
}

void cGlDevice::FinishMarkerQuery(cMarkerQuery& query)
{
    if (!query.m_Found.empty())
        m_MarkerTester.Finish(m_Copies.BufferOf(query), query.m_Found);
}

bool cGlDevice::CopyOut(cKeptPixels& kept)
{
    if (!m_BackBuffer || !m_CopiesImages)
        return false;

    // The back buffer's first row is the picture's top one, and so is that of the copy.
    const cPixelRect& rect = kept.m_Rect;
    const int width = rect.Right - rect.Left, height = rect.Bottom - rect.Top;
    Interrupt([&] {
        const GLuint copy = m_Copies.TextureOf(kept);
        glBindTexture(GL_TEXTURE_2D, copy);
        // Without levels, which it would need to be complete, and OpenGL copies only between complete textures.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glCopyImageSubData(m_BackBuffer->ColorTexture(), GL_TEXTURE_2D, 0, rect.Left, rect.Top, 0, copy, GL_TEXTURE_2D,
                           0, 0, 0, 0, width, height, 1);
    });
    return true;
}

void cGlDevice::CopyIn(cKeptPixels& kept)
{
    const cPixelRect& rect = kept.m_Rect;
    Interrupt([&] {
        glCopyImageSubData(m_Copies.TextureOf(kept), GL_TEXTURE_2D, 0, 0, 0, 0, m_BackBuffer->ColorTexture(),
                           GL_TEXTURE_2D, 0, rect.Left, rect.Top, 0, rect.Right - rect.Left, rect.Bottom - rect.Top, 1);
    });
}

void cGlDevice::ClearRect(const cPixelRect& rect, uint32_t flags, argb color, float z, uint32_t stencil)
{
    const frgba channels(color);
    // Clears that no draw has tested yet are noted for a stencil yet to come; past so many, it comes now.
    if ((flags & CLEAR_STENCIL) && m_BackBuffer && !m_BackBuffer->NoteStencilClear(rect, static_cast<uint8_t>(stencil)))
        Interrupt([this] { m_BackBuffer->AddStencil(); });
    Flush();
    ApplyRaster(cRasterState(rect));
    glClearColor(channels.r, channels.g, channels.b, 1);
    glClearDepth(m_DepthStore == eDepthStore::ReversedFloat ? 1 - z : z);
    glClearStencil(static_cast<uint8_t>(stencil));
    glClear((flags & CLEAR_TARGET ? GL_COLOR_BUFFER_BIT : 0) | (flags & CLEAR_DEPTH ? GL_DEPTH_BUFFER_BIT : 0) |
            (flags & CLEAR_STENCIL ? GL_STENCIL_BUFFER_BIT : 0));

    // The next draw has to put its own back.
    m_Applied.m_Program = nullptr;
}

bool cGlDevice::ResizeBackBuffer(int width, int height)
{
    std::unique_ptr<cGlTarget> former;
    if (!ReplaceBackBuffer({width, height}, former))
        return false;
    m_Window.SetPictureSize(m_BackBuffer->Size());
    return true;
}

bool cGlDevice::ParkBackBuffer(int width, int height)
{
    return ReplaceBackBuffer({width, height}, m_Parked);
}

void cGlDevice::UnparkBackBuffer()
{
    Interrupt([this] { m_BackBuffer = std::move(m_Parked); });
}

bool cGlDevice::ReplaceBackBuffer(cPixelSize size, std::unique_ptr<cGlTarget>& former)
{
    bool succeeded = false;
    Interrupt([&] {
        auto target = std::make_unique<cGlTarget>(size, m_DepthStore);
        succeeded = target->IsComplete();
        if (succeeded)
            former = std::exchange(m_BackBuffer, std::move(target));
    });
    if (succeeded)
        ClearRect(m_BackBuffer->Rect(), CLEAR_ALL, ArgbBlack, 1, 0);
    return succeeded;
}

void cGlDevice::Draw(const cDrawCall& call)
{
    const cVertexLayout& layout = LayoutOf(call);
    if (!call.IsFromMemory() || !m_Batch.Accepts(call, layout))
        Flush();

    ApplyState(layout);
    MakeCounterpartReady(call, layout);
    if (call.IsFromMemory())
        m_Batch.Append(call, layout, State().Get<bool>(eRenderState::LastPixel));
    else
        DrawFromBuffers(call, layout);
}

void cGlDevice::Rehearse(const cDrawCall& call)
{
    const cVertexLayout& layout = LayoutOf(call);
    Flush();
    ApplyState(layout);
    DrawUnseen(call, layout);
    MakeCounterpartReady(call, layout);
}

void cGlDevice::DrawUnseen(const cDrawCall& call, const cVertexLayout& layout)
{
    // The driver finishes its part of a program for the states that it is drawn with only at a draw, so the draw is
    // made, through a scissor that lets nothing through.
    glScissor(0, 0, 0, 0);
    if (call.IsFromMemory())
    {
        m_Batch.Append(call, layout, State().Get<bool>(eRenderState::LastPixel));
        Flush();
    }
    else
        DrawFromBuffers(call, layout);
    m_Applied.m_Raster.reset();
    ApplyRaster({State(), ClipRect(), m_DepthStore == eDepthStore::ReversedFloat});
}

void cGlDevice::MakeCounterpartReady(const cDrawCall& call, const cVertexLayout& layout)
{
    if (!m_Counterpart)
        return;

    cGlProgram* const own = m_Program;
    const cProgramKey ownKey = std::exchange(m_Key, *std::exchange(m_Counterpart, std::nullopt));
    Flush();
    // The draw makes ready, and draws nothing that was asked for.
    const size_t draws = m_DriverDraws;
    m_Program = &m_Programs.try_emplace(m_Key, m_Key).first->second;
    ApplyProgram();
    DrawUnseen(call, layout);
    m_DriverDraws = draws;
    m_Program = own;
    m_Key = ownKey;
    ApplyProgram();
}

void cGlDevice::ApplyState(const cVertexLayout& layout)
{
    GiveStencilIfAsked();
    uint32_t changes = TakeChanges();
    m_Uniforms.NoteChanges(changes);
    m_PaletteIsStale |= (changes & CHANGED_WORLD) != 0;

    // A built-in program reads each buffer by that buffer's own layout.
    if (changes & KEY_CHANGES || State().m_Program != eVertexProgram::FixedFunction)
        ChooseProgram(layout);
    if (m_Applied.m_Program != m_Program)
        changes = CHANGED_ALL;
    ApplyProgram();

    if (m_Key.m_BlendedMatrices > 0 && std::exchange(m_PaletteIsStale, false))
        ApplyPalette();
    if (changes & (CHANGED_RENDER_STATES | CHANGED_VIEWPORT | CHANGED_SCISSOR))
        ApplyRaster({State(), ClipRect(), m_DepthStore == eDepthStore::ReversedFloat});
    for (uint32_t stage = 0; stage < m_Key.m_StageCount; ++stage)
        if (m_Key.m_Stages[stage].m_HasTexture)
            ApplyTexture(stage, changes & CHANGED_STAGES);
}

void cGlDevice::GiveStencilIfAsked()
{
    if (m_BackBuffer && !m_BackBuffer->HasStencil() && State().Get<bool>(eRenderState::StencilEnable))
        Interrupt([this] { m_BackBuffer->AddStencil(); });
}

void cGlDevice::ChooseProgram(const cVertexLayout& layout)
{
    cProgramKey key(State(), layout);
    key.m_ReversedDepth = m_DepthStore == eDepthStore::ReversedFloat;
    if (m_Program && key == m_Key)
        return;

    Flush();
    m_Applied.m_Program = nullptr;
    const auto [made, isNew] = m_Programs.try_emplace(key, key);
    m_Program = &made->second;
    m_Key = key;

    // Lights that come and go switch a lit program for its counterpart, which is made with it, so that they make
    // nothing in the middle of play.
    if (const cProgramKey counterpart = WithOtherPlacedLights(key);
        isNew && key.m_Lit && !m_Programs.contains(counterpart))
        m_Counterpart = counterpart;
}

void cGlDevice::ApplyProgram()
{
    if (std::exchange(m_Applied.m_Program, m_Program) != m_Program)
    {
        glUseProgram(m_Program->m_Name);
        m_Key.ClipsAtFarPlane() ? glEnable(GL_CLIP_DISTANCE0) : glDisable(GL_CLIP_DISTANCE0);
    }

    for (cGlProgram::cUniformSlot& slot : m_Program->m_Uniforms)
    {
        const auto& [values, revision] = m_Uniforms.Get(slot.m_Array, State());
        if (std::exchange(slot.m_Revision, revision) != revision && !values.empty())
        {
            Flush();
            glUniform4fv(slot.m_Location, values.size(), &values.front().x);
        }
    }
}

void cGlDevice::ApplyPalette()
{
    Flush();
    glBindBuffer(GL_UNIFORM_BUFFER, m_Palette);
    glBufferData(GL_UNIFORM_BUFFER, WORLD_MATRIX_COUNT * sizeof(mat4x4), &State().Get(eTransform::World),
                 GL_STREAM_DRAW);
}

void cGlDevice::ApplyRaster(const cRasterState& raster)
{
    if (m_Applied.m_Raster == raster)
        return;
    Flush();
    raster.Apply(m_Applied.m_Raster ? &*m_Applied.m_Raster : nullptr);
    m_Applied.m_Raster = raster;
}

void cGlDevice::ApplyTexture(uint32_t stage, bool samplerMayDiffer)
{
    cGpuTexture& texture = *State().m_Textures[stage];
    cUnit& unit = m_Applied.m_Units[stage];

    if (m_Copies.IsStale(texture) || m_Copies.NameOf(texture) != unit.m_Texture)
    {
        Flush();
        glActiveTexture(GL_TEXTURE0 + stage);
        unit.m_Texture = m_Copies.NameOf(texture);
        glBindTexture(GL_TEXTURE_2D, unit.m_Texture);
    }

    const GLuint sampler = samplerMayDiffer ? m_Samplers.ForStage(State(), stage) : unit.m_Sampler;
    if (std::exchange(unit.m_Sampler, sampler) != sampler)
    {
        Flush();
        glBindSampler(stage, sampler);
    }
}

void cGlDevice::DrawFromBuffers(const cDrawCall& call, const cVertexLayout& layout)
{
    cAttributeSources sources;
    for (size_t i = 0; i < VERTEX_REGISTER_COUNT; ++i)
        if (const cVertexElement& element = layout.m_Elements[i]; element.m_Present)
        {
            const auto& [buffer, stride] = State().m_Streams[element.m_Stream];
            sources[i] = {m_Copies.NameOf(*buffer), stride, element.m_Offset, element.m_Type};
        }
    if (m_Key.m_Morphs)
        AddMorphTargets(sources);
    m_VertexArray.Point(sources, call.IsIndexed() ? m_Copies.NameOf(*State().m_Indices) : 0);

    ++m_DriverDraws;
    const GLenum mode = ToGl(PRIMITIVES, static_cast<uint32_t>(call.m_Primitive), GL_POINTS);
    if (!call.IsIndexed())
        return glDrawArrays(mode, call.m_FirstVertex, call.m_CornerCount);

    const size_t offset = size_t{call.m_FirstIndex} * GetIndexSize(call.m_IndexFormat);
    glDrawElementsBaseVertex(mode, call.m_CornerCount,
                             call.m_IndexFormat == eIndexFormat::Index16 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                             BufferOffset(offset), call.m_FirstVertex);
}

void cGlDevice::AddMorphTargets(cAttributeSources& sources)
{
    uint32_t attribute = FIRST_MORPH_ATTRIBUTE;
    for (uint32_t target = 0; target < MORPH_TARGET_COUNT; ++target)
    {
        const auto& [buffer, stride] = State().m_Streams[1 + target];
        const auto layout = cVertexLayout::FromFvf(buffer && buffer->Fvf() != 0 ? buffer->Fvf() : FVF_XYZ | FVF_NORMAL);
        for (const cVertexElement& element : {layout[eVertexRegister::Position], layout[eVertexRegister::Normal]})
        {
            const bool exists =
                buffer && element.m_Present && element.m_Offset + VertexTypeSize(element.m_Type) <= stride;
            sources[attribute++] =
                exists ? cAttributeSource{m_Copies.NameOf(*buffer), stride, element.m_Offset, element.m_Type}
                       : cAttributeSource{};
        }
    }
}

void cGlDevice::Flush()
{
    if (m_Batch.IsEmpty())
        return;
    m_Batch.Submit(m_VertexArray);
    ++m_DriverDraws;
}
