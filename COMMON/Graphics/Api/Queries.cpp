#include "COMMON/Graphics/Api/Queries.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/GfxApiResource.h"
#include "COMMON/Platform/Window/Window.h"

#include <algorithm>

namespace cGfxApi
{
void EnumDisplayModes(std::vector<cDisplayMode>& modes)
{
    EnumDisplayModes(modes, DeviceWindow ? DeviceWindow->GetDisplaySize() : cPixelSize{});
}

void EnumDisplayModes(std::vector<cDisplayMode>& modes, cPixelSize display)
{
    constexpr cDisplayMode OFFERED[] = {{800, 600}, {1024, 768}, {1152, 864}, {1280, 960}, {1400, 1050}, {1600, 1200}};

    const auto withoutRate = [](const cDisplayMode& mode) { return std::tuple(mode.Width, mode.Height, mode.Format); };
    const auto fits = [display](const cDisplayMode& mode) {
        return display.m_Width <= 0 || (mode.Width <= display.m_Width && mode.Height <= display.m_Height);
    };
    for (const cDisplayMode& mode : OFFERED)
        if (fits(mode) && std::ranges::find(modes, withoutRate(mode), withoutRate) == modes.end())
            modes.push_back(mode);
}

void EnumMultiSampleTypes(std::vector<int>& types)
{
    types.push_back(0);
}

int GetMultiSampleType(int position)
{
    std::vector<int> types;
    EnumMultiSampleTypes(types);
    return position >= 0 && position < std::ssize(types) ? types[position] : 0;
}

float GetScreenAspect()
{
    return VirtualWidth / VirtualHeight;
}

float GetAspectCorrection()
{
    return VirtualWidth / VirtualHeight / GetScreenAspect();
}

uint32_t GetPixelShaderVersion()
{
    return Caps.PixelShaderVersion;
}

uint32_t GetVertexShaderVersion()
{
    return 0;
}

uint32_t GetMaxTextureBlendStages()
{
    return Caps.MaxTextureBlendStages;
}

uint32_t GetMaxSimultaneousTextures()
{
    return Caps.MaxSimultaneousTextures;
}

cMaterialRecord InitMaterialRecord()
{
    return {};
}

cLightRecord InitLightRecord(eLightType type)
{
    return {.Type = type};
}

std::vector<uint32_t> CombineDeclarations(std::span<const std::span<const uint32_t>> declarations)
{
    std::vector<uint32_t> tokens;
    for (uint32_t stream = 0; stream < declarations.size(); ++stream)
    {
        const std::span<const uint32_t> own = declarations[stream];
        if (own.empty())
            return {};

        // Each begins with its stream and its position, and closes with the end token.
        tokens.push_back(StreamToken(stream));
        for (size_t i = stream == 0 ? 1 : 2; i + 1 < own.size(); ++i)
            tokens.push_back(own[i]);
    }
    tokens.push_back(DECLARATION_END);
    return tokens;
}

eVertexShaderHandle CreateVertexShader(std::span<const cVertexBufferResource* const> buffers)
{
    std::vector<std::span<const uint32_t>> declarations;
    for (const cVertexBufferResource* buffer : buffers)
        declarations.push_back(buffer->GetDeclaration());
    return Device->CreateVertexShader(CombineDeclarations(declarations), eVertexProgram::FixedFunction);
}

void DeleteVertexShader(eVertexShaderHandle shader)
{
    if (Device)
        Device->DeleteVertexShader(shader);
}
} // namespace cGfxApi
