#pragma once

#include "COMMON/Platform/Gpu/OpenGl/GlBatch.h"
#include "COMMON/Platform/Gpu/OpenGl/GlCopies.h"
#include "COMMON/Platform/Gpu/OpenGl/GlMarkerTester.h"
#include "COMMON/Platform/Gpu/OpenGl/GlPresenter.h"
#include "COMMON/Platform/Gpu/OpenGl/GlProgram.h"
#include "COMMON/Platform/Gpu/OpenGl/GlSamplers.h"
#include "COMMON/Platform/Gpu/OpenGl/RasterState.h"
#include "COMMON/Platform/Gpu/OpenGlDevice.h"
#include "COMMON/Platform/Window/GlContext.h"

#include <unordered_map>

/// cOpenGlDevice itself. At each draw it compares what the state calls for with what OpenGL has, and
/// sends the difference. Draws from memory wait in a batch, which is flushed before anything is sent.
/// OpenGL's objects that are not deleted earlier go with the context.
class cGlDevice final : public cOpenGlDevice
{
public:
    explicit cGlDevice(cWindow& window);

    size_t CountDriverDraws() override;
    size_t CountPrograms() const override { return m_Programs.size(); }
    void UploadTextures() override;
    void ForgetKeptPixels() override { m_Copies.ForgetKeptPixels(); }
    void SetGammaRamp(const cGammaRamp& ramp) override;
    void FinishMarkerQuery(cMarkerQuery& query) override;

private:
    void ShowBackBuffer() override;
    void ReadPixels(std::span<argb> pixels) override;
    void WritePixels(std::span<const argb> pixels) override;
    void LookUnderMarkers(cMarkerQuery& query, std::span<const cScreenVertex> markers, argb tolerance) override;
    struct cUnit
    {
        GLuint m_Texture = 0;
        GLuint m_Sampler = 0;
    };

    /// What OpenGL is known to have.
    struct cApplied
    {
        const cGlProgram* m_Program = nullptr;
        std::optional<cRasterState> m_Raster;
        std::array<cUnit, TEXTURE_STAGE_COUNT> m_Units{};
    };

    void AdoptTexture(cGpuTexture& texture) override { m_Copies.Adopt(texture); }
    void Draw(const cDrawCall& call) override;
    void Rehearse(const cDrawCall& call) override;
    bool CopyOut(cKeptPixels& kept) override;
    void CopyIn(cKeptPixels& kept) override;
    void ClearRect(const cPixelRect& rect, uint32_t flags, argb color, float z, uint32_t stencil) override;
    bool ResizeBackBuffer(int width, int height) override;
    bool ParkBackBuffer(int width, int height) override;
    void UnparkBackBuffer() override;

    /// The old one goes to `former`.
    bool ReplaceBackBuffer(cPixelSize size, std::unique_ptr<cGlTarget>& former);

    void ApplyState(const cVertexLayout& layout);
    void GiveStencilIfAsked();
    void ChooseProgram(const cVertexLayout& layout);

    /// Makes m_Counterpart, if there is one to make, with this draw, which it lets nothing of through.
    void MakeCounterpartReady(const cDrawCall& call, const cVertexLayout& layout);
    void DrawUnseen(const cDrawCall& call, const cVertexLayout& layout);
    void ApplyProgram();
    void ApplyPalette();
    void ApplyRaster(const cRasterState& raster);
    void ApplyTexture(uint32_t stage, bool samplerMayDiffer);

    void DrawFromBuffers(const cDrawCall& call, const cVertexLayout& layout);
    void AddMorphTargets(cAttributeSources& sources);
    void Flush();

    /// Runs something that uses OpenGL in its own way.
    void Interrupt(auto work);

    cWindow& m_Window;
    cGlContext m_Context;
    std::unique_ptr<cGlTarget> m_BackBuffer;
    std::unique_ptr<cGlTarget> m_Parked; ///< The true back buffer, while a texture stands in for it.
    cGlCopies m_Copies;
    cGlSamplers m_Samplers;
    cGlVertexArray m_VertexArray;
    cGlBatch m_Batch;
    cGlPresenter m_Presenter;
    cGlMarkerTester m_MarkerTester;

    std::unordered_map<cProgramKey, cGlProgram, cProgramKeyHash> m_Programs;
    cGlProgram* m_Program = nullptr; ///< The one for m_Key.
    cProgramKey m_Key;
    std::optional<cProgramKey> m_Counterpart; ///< Of m_Key, when it is yet to be made.
    cUniforms m_Uniforms;
    GLuint m_Palette = 0;
    bool m_PaletteIsStale = true;
    bool m_CopiesImages; ///< Whether the driver copies from texture to texture itself.
    eDepthStore m_DepthStore;

    cApplied m_Applied;
    size_t m_DriverDraws = 0;
};
