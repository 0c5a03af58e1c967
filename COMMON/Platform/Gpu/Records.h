#pragma once

#include "COMMON/Math/Argb.h"
#include "COMMON/Math/Frgba.h"
#include "COMMON/Math/Vec3.h"

#include <array>
#include <cstdint>

/// How a surface answers to light.
struct cMaterialRecord
{
    frgba Diffuse{1, 1, 1, 1};
    frgba Ambient{1, 1, 1, 1};
    frgba Specular{1, 1, 1, 1};
    frgba Emissive{0, 0, 0, 0};
    float Power = 0;
};

enum class eLightType : uint32_t
{
    Point = 1,
    Spot,
    Directional
};

/// A light, in world space.
struct cLightRecord
{
    eLightType Type = eLightType::Directional;
    frgba Diffuse{1, 1, 1, 1};
    frgba Specular{1, 1, 1, 1};
    frgba Ambient{0, 0, 0, 0};
    tVec3<float> Position{0, 0, 0};
    tVec3<float> Direction{0, 0, 0}; ///< The way the light travels.
    float Range = 0;
    float Falloff = 0;      ///< The exponent of a spot light's fading between its two cones.
    float Attenuation0 = 1; ///< At distance d the light is divided by a0 + a1 d + a2 d².
    float Attenuation1 = 0;
    float Attenuation2 = 0;
    float Theta = 0; ///< The whole angle of the inner cone, in radians.
    float Phi = 0;   ///< That of the outer cone.
};

/// The part of the picture that is drawn to, in pixels from its top left corner.
struct cViewport
{
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    float MinZ = 0;
    float MaxZ = 1;

    bool operator==(const cViewport&) const = default;
};

/// Right and Bottom lie just outside.
struct cPixelRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool operator==(const cPixelRect&) const = default;
};

/// A scissor that leaves everything in.
inline constexpr cPixelRect NO_SCISSOR{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};

/// For each value of a channel, the brightness at which it is shown, from 0 to 65535.
struct cGammaRamp
{
    std::array<uint16_t, 256> Red;
    std::array<uint16_t, 256> Green;
    std::array<uint16_t, 256> Blue;
};

/// What the device can do.
struct cGpuCaps
{
    uint32_t MaxTextureSize = 4096;
    uint32_t MaxTextureBlendStages = 8;
    uint32_t MaxSimultaneousTextures = 8;
    uint32_t PixelShaderVersion = 0x0101; ///< Major and minor version, a byte each.
};
