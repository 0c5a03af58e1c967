#pragma once

#include "COMMON/Platform/Gpu/GpuState.h"
#include "COMMON/Platform/Window/Letterbox.h"

#include <vector>

class cVertexBufferResource;

struct cDisplayMode
{
    int Width = 0;
    int Height = 0;
    int RefreshRate = 0;
    ePixelFormat Format = ePixelFormat::X8R8G8B8;
};

/// What the device offers.
namespace cGfxApi
{
/// Appends the 4:3 sizes from 800 x 600 to 1600 x 1200 that the list lacks and that the device window's display
/// holds: a larger picture would only be shown smaller. Without a window, or where its display's size is unknown,
/// every such size.
void EnumDisplayModes(std::vector<cDisplayMode>& modes);
/// The same for a display of that size; an empty size holds every one.
void EnumDisplayModes(std::vector<cDisplayMode>& modes, cPixelSize display);

/// Appends 0 alone: there is no multisampling.
void EnumMultiSampleTypes(std::vector<int>& types);

/// The type at a position of that list; 0 outside it.
int GetMultiSampleType(int position);

/// The shape in which the picture is shown: 4:3, for it is letterboxed on any other display.
float GetScreenAspect();

/// The virtual screen's aspect over GetScreenAspect.
float GetAspectCorrection();

/// Major and minor version, a byte each.
uint32_t GetPixelShaderVersion();

/// Always 0.
uint32_t GetVertexShaderVersion();

uint32_t GetMaxTextureBlendStages();
uint32_t GetMaxSimultaneousTextures();

cMaterialRecord InitMaterialRecord();
cLightRecord InitLightRecord(eLightType type);

/// The declaration that reads each buffer from the stream of its number, but the position only from the
/// first. Empty if one of them is.
std::vector<uint32_t> CombineDeclarations(std::span<const std::span<const uint32_t>> declarations);

/// A fixed-function shader for the buffers' combined declarations, or None.
eVertexShaderHandle CreateVertexShader(std::span<const cVertexBufferResource* const> buffers);
void DeleteVertexShader(eVertexShaderHandle shader);
} // namespace cGfxApi
