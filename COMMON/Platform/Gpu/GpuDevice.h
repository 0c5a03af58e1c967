#pragma once

#include "COMMON/Platform/Gpu/GpuState.h"
#include "COMMON/Platform/Gpu/KeptPixels.h"
#include "COMMON/Platform/Gpu/MarkerQuery.h"
#include "COMMON/Platform/Gpu/Vertices.h"

#include <map>
#include <optional>

/// One draw, already checked: every vertex and index that it names exists.
struct cDrawCall
{
    ePrimitive m_Primitive;
    uint32_t m_PrimitiveCount;
    uint32_t m_CornerCount;

    /// A draw from memory has its vertices here. Other draws take those of the bound streams.
    std::span<const std::byte> m_Vertices = {};
    uint32_t m_Stride = 0;

    eIndexFormat m_IndexFormat = eIndexFormat::None;
    std::span<const std::byte> m_Indices = {}; ///< A draw from memory: exactly those that are used.
    uint32_t m_FirstIndex = 0;                 ///< A draw from the bound index buffer: where its indices begin there.
    uint32_t m_FirstVertex = 0;                ///< Added to every index.

    bool IsFromMemory() const { return !m_Vertices.empty(); }
    bool IsIndexed() const { return m_IndexFormat != eIndexFormat::None; }

    /// The number of the vertex at a corner, of a draw whose indices, if any, are in m_Indices.
    uint32_t VertexAt(uint32_t corner) const;
};

/// A fixed-function drawing device with one picture, the back buffer, which has depth and stencil and
/// keeps its contents when it is presented.
///
/// Vectors are rows, clip z runs from 0 to 1, y runs down the picture, and pixel centres lie on whole
/// numbers. Setters only record; the work is done at the next draw. Whatever is out of range (a state, a
/// stage, a draw that reaches outside its buffers) is ignored.
class cGpuDevice
{
public:
    virtual ~cGpuDevice() = default;

    const cGpuCaps& Caps() const { return m_Caps; }
    const cGpuState& State() const { return m_State; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    bool SupportsTextureFormat(ePixelFormat format) const;

    /// Null for a format or size that the device cannot draw from.
    tRef<cGpuTexture> CreateTexture(const cTextureDescription& description);
    tRef<cGpuVertexBuffer> CreateVertexBuffer(size_t size, uint32_t fvf) const;
    tRef<cGpuIndexBuffer> CreateIndexBuffer(size_t size, eIndexFormat format) const;

    /// None for FixedFunction without a position among the tokens.
    eVertexShaderHandle CreateVertexShader(std::span<const uint32_t> declaration, eVertexProgram program);
    void DeleteVertexShader(eVertexShaderHandle shader);

    void SetRenderState(eRenderState state, cStateValue value);
    void SetTextureStageState(uint32_t stage, eStageState state, cStateValue value);
    void SetTexture(uint32_t stage, const tRef<cGpuTexture>& texture);
    void SetTransform(eTransform transform, const mat4x4& matrix);
    void SetMaterial(const cMaterialRecord& material);
    void SetLight(uint32_t index, const cLightRecord& light);
    void LightEnable(uint32_t index, bool enable);

    /// It clips every draw and clear. Projected vertices are not moved by it.
    void SetViewport(const cViewport& viewport);

    /// Narrows what the viewport lets through to the rectangle, until NO_SCISSOR; a pixel drawn inside is drawn
    /// as it would be without.
    void SetScissor(const cPixelRect& rect);

    /// The pixels that a draw or a clear can reach: the part of the viewport that lies inside the back buffer and the
    /// scissor.
    cPixelRect ClipRect() const;

    /// A vertex format and a vertex shader replace each other.
    void SetVertexFormat(uint32_t fvf);
    void SetVertexShader(eVertexShaderHandle shader);
    void SetVertexShaderConstants(uint32_t firstRegister, std::span<const cShaderConstant> values);

    void SetStreamSource(uint32_t stream, const tRef<cGpuVertexBuffer>& buffer, uint32_t stride);
    void SetIndices(const tRef<cGpuIndexBuffer>& buffer, int baseVertex);

    void DrawPrimitive(ePrimitive primitive, uint32_t startVertex, uint32_t count);
    void DrawIndexedPrimitive(ePrimitive primitive, uint32_t startIndex, uint32_t count);

    /// These draw from memory, which is free again when they return.
    void DrawPrimitiveUP(ePrimitive primitive, uint32_t count, const void* vertices, uint32_t stride);
    void DrawIndexedPrimitiveUP(ePrimitive primitive, uint32_t vertexCount, uint32_t count, const void* indices,
                                eIndexFormat indexFormat, const void* vertices, uint32_t stride);

    /// Fills the rectangles, or with none the whole viewport. `flags` are CLEAR_ bits.
    void Clear(std::span<const cPixelRect> rects, uint32_t flags, argb color, float z, uint32_t stencil);

    /// Clears the colour of the pixels that a draw can reach now (ClipRect) as Clear would, but only once something
    /// could tell: before the next draw, a colour clear that leaves some of them out, kept pixels taken or put back
    /// over less, the picture read, presented, resized or replaced by a texture. A colour clear or kept pixels over
    /// all of them, the whole picture written, or draws that the caller vouches will cover them (WillCover) leave it
    /// out.
    void ClearColorLater(argb color);

    /// The caller vouches that its next draws, before anything else is drawn or asked of the picture, give every
    /// pixel that a draw can reach now a colour that owes nothing to the one there before. A colour clear that
    /// ClearColorLater left pending over no more than those pixels is then not made.
    void WillCover();

    /// Whether a colour clear is pending.
    bool IsColorClearPending() const { return m_PendingColorClear.has_value(); }

    /// Gives the back buffer another size, and with it the viewport, which no scissor narrows then. All other state
    /// stays.
    /// False, and nothing changes, when the device cannot draw at that size.
    bool Resize(int width, int height);

    /// Makes level 0 of a 32-bit texture stand in for the back buffer, with a cleared depth and stencil of its own,
    /// and makes the viewport cover it, with no scissor. False, with the back buffer in its place, for any other
    /// texture.
    bool SetRenderTarget(const tRef<cGpuTexture>& texture);

    /// Only now does the texture get what was drawn, all of it opaque. This waits for the drawing. Resize does it too.
    void RestoreRenderTarget();

    /// Puts the pixels of a rectangle of the back buffer aside in `kept`, in place of any that it held, as they are
    /// once all that was asked before has been drawn. False, with `kept` left empty, where the rectangle lies outside
    /// the back buffer, while a texture stands in for it or a rehearsal goes on, or where the device cannot copy
    /// pixels.
    bool KeepPixels(cKeptPixels& kept, const cPixelRect& rect);

    /// Writes kept pixels back where they came from, over whatever is there, as if they had been drawn again.
    /// False, with nothing written, for an empty `kept`, for pixels of an earlier back buffer or of another size, and
    /// during a rehearsal.
    bool RestorePixels(cKeptPixels& kept);

    /// Shows the back buffer, and waits for the display where it can.
    void Present();

    /// While a rehearsal goes on, draws make ready whatever the device would have to make for them, and clears, draws
    /// and kept pixels leave the picture, its depth and its stencil as they are. A level's start rehearses what it may
    /// show behind its loading screen, so that the device does not stop to make it in the middle of play.
    void SetRehearsing(bool rehearsing) { m_Rehearsing = rehearsing; }
    bool IsRehearsing() const { return m_Rehearsing; }

    /// Brings the device's own copy of every texture that it has made up to date now, as a level's start does
    /// behind its loading screen: a first draw from one of them then neither waits for the copy nor grows the
    /// memory in the middle of play. A device that draws from the textures themselves has nothing to do.
    virtual void UploadTextures() {}

    /// The program is ending: textures whose pixels the device holds let them go with it, rather than have every one
    /// of them copied back just before all is freed. A device that goes otherwise gives them back.
    virtual void ForgetKeptPixels() {}

    /// Changes how the picture is shown, not the picture.
    virtual void SetGammaRamp(const cGammaRamp& ramp) = 0;

    /// Copies the back buffer, Width() x Height() pixels from the top row on, out or in. Alpha reads as 255.
    void ReadBackBuffer(std::span<argb> pixels);
    void WriteBackBuffer(std::span<const argb> pixels);

    /// Looks, without waiting, whether the pixel under each marker has the marker's red, green and blue,
    /// each within the tolerance's. One that has is painted over with its right neighbour (the left one in
    /// the last column).
    void StartMarkerQuery(cMarkerQuery& query, std::span<const cScreenVertex> markers, argb tolerance);

    /// Fills in the query's answer. Asked after the frame has been presented, it has nothing to wait for.
    virtual void FinishMarkerQuery(cMarkerQuery& query) = 0;

protected:
    /// What has changed since the last time that this was asked.
    uint32_t TakeChanges() { return std::exchange(m_Changes, 0); }

    /// The layout of the vertices that a draw reads.
    const cVertexLayout& LayoutOf(const cDrawCall& call);

    /// Sees each texture that CreateTexture makes, before anything is drawn from it.
    virtual void AdoptTexture(cGpuTexture& /*texture*/) {}

    virtual void Draw(const cDrawCall& call) = 0;

    /// What a draw does during a rehearsal. A device that makes nothing ahead does nothing.
    virtual void Rehearse(const cDrawCall& /*call*/) {}

    /// What Present, ReadBackBuffer, WriteBackBuffer and StartMarkerQuery do, once a pending clear is made.
    virtual void ShowBackBuffer() = 0;
    virtual void ReadPixels(std::span<argb> pixels) = 0;
    virtual void WritePixels(std::span<const argb> pixels) = 0;
    virtual void LookUnderMarkers(cMarkerQuery& query, std::span<const cScreenVertex> markers, argb tolerance) = 0;

    /// Copy between the back buffer and kept pixels, whose rectangle lies inside it. False where the device cannot.
    virtual bool CopyOut(cKeptPixels& kept) = 0;
    virtual void CopyIn(cKeptPixels& kept) = 0;
    virtual void ClearRect(const cPixelRect& rect, uint32_t flags, argb color, float z, uint32_t stencil) = 0;
    virtual bool ResizeBackBuffer(int width, int height) = 0;

    /// Puts the back buffer aside, untouched, for a new one; and brings it back.
    virtual bool ParkBackBuffer(int width, int height) = 0;
    virtual void UnparkBackBuffer() = 0;

    cGpuCaps m_Caps;

private:
    struct cShaderRecord
    {
        cVertexLayout m_Layout;
        eVertexProgram m_Program;
    };

    /// What ClearColorLater has yet to clear.
    struct cPendingColorClear
    {
        cPixelRect m_Rect;
        argb m_Color;
    };

    struct cRenderTarget
    {
        tRef<cGpuTexture> m_Texture;
        int m_ParkedWidth, m_ParkedHeight;
    };

    /// Never the same twice in a process, so that no device takes another's kept pixels as its own.
    static uint64_t NewBackBufferNumber();
    void AdoptSize(int width, int height);
    template <class T> void Record(T& slot, const T& value, eStateChange change);
    bool StreamsHold(const cDrawCall& call, uint64_t vertexCount);
    void DrawIfPossible(const cDrawCall& call);
    void MakePendingClear();

    cGpuState m_State;
    uint32_t m_Changes = CHANGED_ALL;
    int m_Width = 0;
    int m_Height = 0;
    std::optional<cRenderTarget> m_RenderTarget;
    std::optional<cPendingColorClear> m_PendingColorClear;
    uint64_t m_BackBufferNumber = NewBackBufferNumber(); ///< Another each time the back buffer is made anew.
    bool m_Rehearsing = false;

    std::map<eVertexShaderHandle, cShaderRecord> m_Shaders;
    uint32_t m_ShadersCreated = 0;
    cVertexLayout m_BufferLayout; ///< Of the last buffer that a built-in program read.
};
