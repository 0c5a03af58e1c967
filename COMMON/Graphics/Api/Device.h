#pragma once

#include "COMMON/Platform/Gpu/GpuDevice.h"

class cWindow;

/// The life of the device and its frames: Init, CreateDevice until it succeeds, then BeginRender and
/// EndRender for each frame, and Release.
namespace cGfxApi
{
enum class eBackend
{
    OpenGl,
    Null ///< Draws nothing and needs no window.
};

struct DisplaySettings
{
    int BackBufferWidth = 0;
    int BackBufferHeight = 0;
    ePixelFormat BackBufferFormat = ePixelFormat::Unknown;
    int MultiSampleType = 0;
    bool Windowed = false;
    eDepthFormat DepthFormat = eDepthFormat::Default;
};

/// The interface is laid out on a screen of this size, whatever that of the back buffer.
constexpr float VirtualWidth = 800;
constexpr float VirtualHeight = 600;

// Only this layer writes the following.

extern std::unique_ptr<cGpuDevice> Device; ///< Null until CreateDevice succeeds.
extern cWindow* DeviceWindow;
extern bool FullScreen;
extern DisplaySettings PresentParams;
extern cGpuCaps Caps;
extern cViewport FullViewport;
extern bool ValidatedDefaultStages; ///< Whether a texture stage may take the specular colour.
extern uint32_t ClearFlags;         ///< The buffers that there are to clear.
extern argb FogColor;

extern float ScreenWidth, ScreenHeight; ///< Of the back buffer.
extern float ScaleX, ScaleY;            ///< From virtual units to pixels.
extern float InvScaleX, InvScaleY;

extern int PrimitiveCount;     ///< Since the frame began.
extern int TextureChangeCount; ///< Likewise.

/// Throws cException when called twice without a Release between.
void Init(eBackend backend = eBackend::OpenGl);

/// A width or height of 0 is the window's. A size of another shape than 4:3 gives the largest 4:3 picture within
/// it, which the window letterboxes. Where no device can be made the result is false, or at
/// 800 x 600, the last resort, a cException that says why. The window must outlive the device.
/// Colours always have 32 bits; the depth format only says whether a stencil is wanted.
bool CreateDevice(cWindow* window, bool fullScreen, int width, int height,
                  eDepthFormat depthFormat = eDepthFormat::Default);

/// Takes the request's multisample type and, unless its width is 0, its size; makes the viewport the
/// whole back buffer and empties the state caches. Textures, buffers, shaders and lights stay.
void ResetDevice(const DisplaySettings* request = nullptr);

/// Releases every vertex and index buffer, then the device. AtExitRun calls it too.
void Release();

void BeginRender();

/// Presents the frame. A full one first counts towards the frame rate and gets the queued debug shapes.
void EndRender(bool full = true);

void SetFrameStartStates();
void UpdateFrameRate();

/// Frames a second, over the last 20 to 39.
float GetFrameRate();

/// Clears the rectangles, or with none the viewport. `flags` are CLEAR_ bits.
void Clear(std::span<const cPixelRect> rects, uint32_t flags, argb color, float z = 1, uint32_t stencil = 0);

/// Clears the viewport's colour once something could tell, and not at all where the scene's first draws vouch that
/// they cover it (cGpuDevice::ClearColorLater).
void ClearColorLater(argb color);

/// Presents a cleared frame. Flags of 0 stand for all.
void ClearAllBuffers(uint32_t flags, argb color, float z, uint32_t stencil);

/// To black, depth 1 and stencil 0.
void ClearBuffers();

bool IsTextureFormatSupported(ePixelFormat format);
void SetGammaRamp(const cGammaRamp& ramp);
} // namespace cGfxApi

inline void ClearDisplaySettings(cGfxApi::DisplaySettings& settings)
{
    settings = {};
}
