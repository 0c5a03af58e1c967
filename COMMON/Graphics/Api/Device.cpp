#include "COMMON/Graphics/Api/Device.h"

#include "COMMON/Datatypes/AtExit.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Graphics/Api/Drawing.h"
#include "COMMON/Graphics/Api/FrameRateAverage.h"
#include "COMMON/Graphics/Api/Internal.h"
#include "COMMON/Graphics/Api/States.h"
#include "COMMON/Graphics/Api/TransformMirror.h"
#include "COMMON/Graphics/Buffers/BaseIndexBuffer.h"
#include "COMMON/Graphics/Buffers/BaseVertexBuffer.h"
#include "COMMON/Platform/Gpu/NullDevice.h"
#include "COMMON/Platform/Gpu/OpenGlDevice.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Platform/Window/Window.h"
#include "COMMON/System/ProfileScope.h"

#include <optional>
#include <tuple>

namespace cGfxApi
{
constinit std::unique_ptr<cGpuDevice> Device;
cWindow* DeviceWindow = nullptr;
bool FullScreen = false;
constinit DisplaySettings PresentParams;
constinit cGpuCaps Caps;
constinit cViewport FullViewport;
bool ValidatedDefaultStages = true;
uint32_t ClearFlags = CLEAR_TARGET | CLEAR_DEPTH;
constinit argb FogColor;
float ScreenWidth = VirtualWidth, ScreenHeight = VirtualHeight;
float ScaleX = 1, ScaleY = 1;
float InvScaleX = 1, InvScaleY = 1;
int PrimitiveCount = 0;
int TextureChangeCount = 0;

namespace
{
constinit std::optional<eBackend> chosenBackend; ///< From Init to Release.
constinit FrameRateAverage frameRate;

bool HasStencil(eDepthFormat format)
{
    using enum eDepthFormat;
    return format == Default || format == D15S1 || format == D24S8 || format == D24X4S8;
}

/// The largest size of the virtual screen's shape within the given one.
std::pair<int, int> FitToScreenAspect(int width, int height)
{
    const auto wide = static_cast<int64_t>(width) * static_cast<int64_t>(VirtualHeight);
    const auto tall = static_cast<int64_t>(height) * static_cast<int64_t>(VirtualWidth);
    if (wide > tall)
        return {static_cast<int>(tall / static_cast<int64_t>(VirtualHeight)), height};
    if (tall > wide)
        return {width, static_cast<int>(wide / static_cast<int64_t>(VirtualWidth))};
    return {width, height};
}

/// Throws a cException that says what stands in the way.
std::unique_ptr<cGpuDevice> MakeDevice(cWindow* window, int width, int height)
{
    std::unique_ptr<cGpuDevice> device;
    if (chosenBackend == eBackend::Null)
        device = std::make_unique<cNullDevice>();
    else if (chosenBackend && window)
        device = cOpenGlDevice::Create(*window);
    else
        throw cException("There is no window to draw in.");

    if (!device->Resize(width, height))
        throw cException("The picture cannot have that size.");
    return device;
}

void AdoptSize(int width, int height)
{
    PresentParams.BackBufferWidth = width;
    PresentParams.BackBufferHeight = height;
    FullViewport = {.Width = width, .Height = height};

    ScreenWidth = static_cast<float>(width);
    ScreenHeight = static_cast<float>(height);
    ScaleX = ScreenWidth / VirtualWidth;
    ScaleY = ScreenHeight / VirtualHeight;
    InvScaleX = 1 / ScaleX;
    InvScaleY = 1 / ScaleY;
}

void SetInitialStates()
{
    constexpr uint32_t BUMP_STAGE_COUNT = 4;

    Device->SetTextureStageState(0, eStageState::ColorArg1, eTextureArg::Specular);
    Device->SetTextureStageState(0, eStageState::ColorArg2, eTextureArg::Texture);
    Device->SetTextureStageState(0, eStageState::ColorOp, eTextureOp::Modulate);
    Device->SetRenderState(eRenderState::Lighting, true);
    for (uint32_t stage = 0; stage < TEXTURE_STAGE_COUNT; ++stage)
    {
        // As a count this is more than any device has, and so asks for its best.
        Device->SetTextureStageState(stage, eStageState::MaxAnisotropy, 1.0f);
        SetTexCoordIndex(stage, 0);
    }

    for (uint32_t stage = 0; stage < BUMP_STAGE_COUNT; ++stage)
    {
        SetTextureStageState(stage, eStageState::BumpMatrix00, 1.0f);
        SetTextureStageState(stage, eStageState::BumpMatrix01, 0.0f);
        SetTextureStageState(stage, eStageState::BumpMatrix10, 0.0f);
        SetTextureStageState(stage, eStageState::BumpMatrix11, 1.0f);
    }
}

/// What the layer remembers of a device means nothing to the next.
void ForgetDevice()
{
    Internal::ResetStates();
    Internal::ResetBindings();
    Internal::ResetBackBufferLock();
    TransformMirror = {};
    Device.reset();
    DeviceWindow = nullptr;
}
} // namespace

void Init(eBackend backend)
{
    if (chosenBackend)
        throw cException("cGfxApi::Init(): Already initialization!");
    chosenBackend = backend;
    AtExitRegister(Release);
}

bool CreateDevice(cWindow* window, bool fullScreen, int width, int height, eDepthFormat depthFormat)
{
    if (window)
    {
        width = width != 0 ? width : window->GetSize().m_Width;
        height = height != 0 ? height : window->GetSize().m_Height;
    }
    // The interface's pictures and its texts are laid out on the 4:3 virtual screen, the texts stretched to the
    // picture and the pictures kept in shape; on a picture of another shape they would part.
    std::tie(width, height) = FitToScreenAspect(width, height);

    ForgetDevice();
    try
    {
        Device = MakeDevice(window, width, height);
    }
    catch (const cException& error)
    {
        if (width != static_cast<int>(VirtualWidth) || height != static_cast<int>(VirtualHeight))
            return false;
        throw cException("Bad display properties, or hardware acceleration not found!\n" + error.GetText());
    }

    DeviceWindow = window;
    FullScreen = fullScreen;
    Caps = Device->Caps();
    ClearFlags = HasStencil(depthFormat) ? CLEAR_ALL : CLEAR_TARGET | CLEAR_DEPTH;
    PresentParams = {.BackBufferFormat = ePixelFormat::X8R8G8B8,
                     .Windowed = !fullScreen,
                     .DepthFormat = HasStencil(depthFormat) ? eDepthFormat::D24S8 : eDepthFormat::D32};
    AdoptSize(width, height);

    SetInitialStates();
    ClearAllBuffers(0, 0, 0, 0);
    return true;
}

void ResetDevice(const DisplaySettings* request)
{
    if (!Device)
        return;

    Internal::ResetBackBufferLock();
    Device->RestoreRenderTarget();
    if (request)
    {
        PresentParams.MultiSampleType = request->MultiSampleType;
        if (request->BackBufferWidth != 0)
            Device->Resize(request->BackBufferWidth, request->BackBufferHeight);
    }
    AdoptSize(Device->Width(), Device->Height());
    RestoreViewport();

    Internal::ResetStates();
    ReapplyTextures();
    ForgetStreams();
}

void Release()
{
    if (!std::exchange(chosenBackend, std::nullopt))
        return;

    cBaseVertexBuffer::ReleaseAll();
    cBaseIndexBuffer::ReleaseAll();
    Internal::ResetDeferredShapes();
    Internal::ResetOrbitArcs();
    Internal::ResetScreenQuads();
    if (Device)
        Device->ForgetKeptPixels();
    ForgetDevice();
    frameRate = {};
    PresentParams = {};
    AdoptSize(static_cast<int>(VirtualWidth), static_cast<int>(VirtualHeight));
}

void BeginRender()
{
    PROFILE_SCOPE("GfxAPI", "BeginRender");
    PrimitiveCount = 0;
    TextureChangeCount = 0;
    SetFrameStartStates();
}

void SetFrameStartStates()
{
    SetRenderStateTracked(eRenderState::FogColor, FogColor);
    SetRenderState(eRenderState::ZEnable, eDepthMode::UseW);
}

void EndRender(bool full)
{
    if (full)
    {
        UpdateFrameRate();
        PROFILE_SCOPE("GfxAPI", "EndRender");
        Internal::DrawDeferredShapes();
    }
    Device->Present();
}

void UpdateFrameRate()
{
    frameRate.Step(Os::NowMilliseconds());
}

float GetFrameRate()
{
    return frameRate.GetRate();
}

void Clear(std::span<const cPixelRect> rects, uint32_t flags, argb color, float z, uint32_t stencil)
{
    if (flags & ClearFlags)
        Device->Clear(rects, flags & ClearFlags, color, z, stencil);
}

void ClearColorLater(argb color)
{
    if (ClearFlags & CLEAR_TARGET)
        Device->ClearColorLater(color);
}

void ClearAllBuffers(uint32_t flags, argb color, float z, uint32_t stencil)
{
    // One frame is enough: the device has one back buffer, and draws the whole window from it.
    BeginRender();
    Clear({}, flags != 0 ? flags : ClearFlags, color, z, stencil);
    EndRender(false);
}

void ClearBuffers()
{
    Clear({}, ClearFlags, 0);
}

bool IsTextureFormatSupported(ePixelFormat format)
{
    return Device && Device->SupportsTextureFormat(format);
}

void SetGammaRamp(const cGammaRamp& ramp)
{
    Device->SetGammaRamp(ramp);
}
} // namespace cGfxApi
