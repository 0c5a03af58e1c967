#pragma once

#include "COMMON/Math/Argb.h"
#include "COMMON/Math/Vec3.h"
#include "COMMON/Platform/Gpu/VertexFormat.h"

// The vertices that the engine draws from memory. In those that are already projected, x and y are
// pixels, whose centres lie on whole numbers.

struct cColorVertex
{
    static constexpr uint32_t FVF = FVF_XYZ | FVF_DIFFUSE;

    tVec3<float> position;
    argb color;
};

struct cTexturedVertex
{
    static constexpr uint32_t FVF = FVF_XYZ | FVF_DIFFUSE | FVF_TEX1;

    tVec3<float> position;
    argb color;
    float tu, tv;
};

struct cScreenVertex
{
    static constexpr uint32_t FVF = FVF_XYZRHW | FVF_DIFFUSE;

    float x, y, z, rhw;
    argb color;
};

struct cTexturedScreenVertex
{
    static constexpr uint32_t FVF = FVF_XYZRHW | FVF_DIFFUSE | FVF_TEX1;

    float x, y, z, rhw;
    argb color;
    float tu, tv;
};
