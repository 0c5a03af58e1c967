#include "COMMON/Platform/Gpu/OpenGl/Uniforms.h"

#include "COMMON/Math/Scalar.h"
#include "COMMON/Platform/Gpu/OpenGl/GlTarget.h"
#include "COMMON/Platform/Gpu/OpenGl/ProgramKey.h"

const char* const cUniforms::DECLARATIONS = R"(
uniform vec4 u_ObjectSpace[12];
uniform vec4 u_WorldSpace[12];
uniform vec4 u_TextureMatrices[32];
#define MATRIX(array, n) mat4(array[4 * n], array[4 * n + 1], array[4 * n + 2], array[4 * n + 3])
#define TO_CLIP 0
#define TO_CAMERA 1
#define NORMAL_TO_CAMERA 2

uniform vec4 u_Viewport[1];
#define VIEWPORT_CORNER u_Viewport[0].xy
#define PIXEL_SIZE u_Viewport[0].zw

uniform vec4 u_Surface[6];
#define MATERIAL_DIFFUSE u_Surface[0]
#define MATERIAL_SPECULAR u_Surface[1]
#define MATERIAL_AMBIENT u_Surface[2]
#define MATERIAL_EMISSIVE u_Surface[3]
#define SCENE_AMBIENT u_Surface[4].rgb
#define MATERIAL_POWER u_Surface[4].w
#define FOG_END u_Surface[5].x
#define FOG_SLOPE u_Surface[5].y
#define FOG_DENSITY u_Surface[5].z

uniform vec4 u_Lights[49];
#define LIGHT_DIFFUSE(n) u_Lights[6 * n].rgb
#define LIGHT_INNER_COSINE(n) u_Lights[6 * n].w
#define LIGHT_SPECULAR(n) u_Lights[6 * n + 1].rgb
#define LIGHT_OUTER_COSINE(n) u_Lights[6 * n + 1].w
#define LIGHT_AMBIENT(n) u_Lights[6 * n + 2].rgb
#define LIGHT_POSITION(n) u_Lights[6 * n + 3].xyz
#define LIGHT_RANGE(n) u_Lights[6 * n + 3].w
#define LIGHT_BACKWARDS(n) u_Lights[6 * n + 4].xyz
#define LIGHT_FALLOFF(n) u_Lights[6 * n + 4].w
#define LIGHT_ATTENUATION(n) u_Lights[6 * n + 5].xyz
#define PLACED_LIGHTS u_Lights[48].x

uniform vec4 u_Morph[1];
#define MORPH_WEIGHTS u_Morph[0]

uniform vec4 u_Pixel[3];
#define TEXTURE_FACTOR u_Pixel[0]
#define FOG_COLOR u_Pixel[1].rgb
#define ALPHA_REFERENCE u_Pixel[2].x
#define DEPTH_PER_W u_Pixel[2].y
#define NEAR_PLANE u_Pixel[2].z

uniform vec4 u_Bump[16];
#define BUMP_MATRIX(n) mat2(u_Bump[2 * n])
#define BUMP_LUMINANCE(n) u_Bump[2 * n + 1].xy
)";

namespace
{
using cValues = std::vector<tVec4>;

constexpr size_t LIGHT_VECTORS = 6; ///< Of each light, in u_Lights.

void Append(cValues& values, const mat4x4& matrix)
{
    for (const auto& row : matrix.m)
        values.emplace_back(row[0], row[1], row[2], row[3]);
}

tVec4 RgbAnd(const frgba& color, float fourth)
{
    return {color.r, color.g, color.b, fourth};
}

frgba ColorOf(const cGpuState& state, eRenderState which)
{
    return frgba(state.Get<argb>(which));
}

/// The inverse transpose, which keeps normals upright on a stretched surface.
mat4x4 NormalMatrix(const mat4x4& matrix)
{
    const tVec3<float> x = matrix.Row(0), y = matrix.Row(1), z = matrix.Row(2);
    const float volume = Dot(x, Cross(y, z));
    const float scale = volume == 0 ? 1 : 1 / volume;
    return mat4x4::FromAxes(Cross(y, z) * scale, Cross(z, x) * scale, Cross(x, y) * scale);
}

/// A far plane a million times as far as the near one is lost in the rounding of the matrix, and would cut
/// things off well before it. Such a projection gets none.
mat4x4 WithoutUnsteadyFarPlane(mat4x4 projection)
{
    constexpr float STEADY_SLOPE = 1.000001f;
    if (projection.m[2][3] == 1 && projection.m[2][2] > 1 && projection.m[2][2] < STEADY_SLOPE)
        projection.m[2][2] = 1;
    return projection;
}

void PackSpace(cValues& values, const mat4x4& toCamera, const cGpuState& state)
{
    Append(values, Concatenate(toCamera, WithoutUnsteadyFarPlane(state.Get(eTransform::Projection))));
    Append(values, toCamera);
    Append(values, NormalMatrix(toCamera));
}

void PackObjectSpace(cValues& values, const cGpuState& state)
{
    PackSpace(values, Concatenate(state.Get(eTransform::World), state.Get(eTransform::View)), state);
}

void PackWorldSpace(cValues& values, const cGpuState& state)
{
    PackSpace(values, state.Get(eTransform::View), state);
}

void PackTextureMatrices(cValues& values, const cGpuState& state)
{
    for (uint32_t stage = 0; stage < TEXTURE_STAGE_COUNT; ++stage)
        Append(values, state.Get(TextureTransform(stage)));
}

void PackViewport(cValues& values, const cGpuState& state)
{
    const cViewport& viewport = state.m_Viewport;
    values.emplace_back(viewport.X, viewport.Y, 1.0f / viewport.Width, 1.0f / viewport.Height);
}

void PackSurface(cValues& values, const cGpuState& state)
{
    constexpr float SHORTEST_FOG = 1e-20f;

    const cMaterialRecord& material = state.m_Material;
    const float fogEnd = state.Get<float>(eRenderState::FogEnd);
    const float fogLength = fogEnd - state.Get<float>(eRenderState::FogStart);
    values = {material.Diffuse.ToVec4(),
              material.Specular.ToVec4(),
              material.Ambient.ToVec4(),
              material.Emissive.ToVec4(),
              RgbAnd(ColorOf(state, eRenderState::Ambient), material.Power),
              {fogEnd, 1 / (fogLength == 0 ? SHORTEST_FOG : fogLength), state.Get<float>(eRenderState::FogDensity), 0}};
}

/// Six vectors for each light that shines: the directional ones first, then the point and spot lights, whose count
/// follows the eight. A point light is a spot light that lets every direction through its inner cone.
void PackLights(cValues& values, const cGpuState& state)
{
    constexpr float EVERY_DIRECTION = -2;

    const mat4x4& view = state.Get(eTransform::View);
    float placedLights = 0;
    for (const bool directional : {true, false})
        for (uint32_t index = 0; index < LIGHT_COUNT; ++index)
        {
            const cLightRecord& light = state.m_Lights[index];
            if (!IsShining(state, index) || (light.Type == eLightType::Directional) != directional)
                continue;
            const bool isSpot = light.Type == eLightType::Spot;
            placedLights += directional ? 0 : 1;
            values.insert(values.end(), {RgbAnd(light.Diffuse, isSpot ? Cos(light.Theta / 2) : EVERY_DIRECTION),
                                         RgbAnd(light.Specular, isSpot ? Cos(light.Phi / 2) : EVERY_DIRECTION - 1),
                                         light.Ambient.ToVec4(),
                                         {view.TransformPoint(light.Position), light.Range},
                                         {-view.TransformDirection(light.Direction).Normalized(), light.Falloff},
                                         {light.Attenuation0, light.Attenuation1, light.Attenuation2, 0}});
        }
    values.resize(LIGHT_COUNT * LIGHT_VECTORS, tVec4(0, 0, 0, 0));
    values.emplace_back(placedLights, 0, 0, 0);
}

void PackMorph(cValues& values, const cGpuState& state)
{
    const cShaderConstant& weights = state.m_Constants[MORPH_WEIGHTS_REGISTER];
    values.emplace_back(weights[0], weights[1], weights[2], 0);
}

/// Depth is distance as a share of a reach that holds the far plane, which the depth buffer's fixed point parts in
/// equal steps. The reach is the near plane's distance times a power of two: projections that round their far plane
/// a little differently, or that scale near and far alike (as a planet drawn far off does), share it, so what they
/// draw sorts as one. Where the far plane is lost in the rounding of the matrix, a step is the near plane's distance.
float DepthPerW(const mat4x4& projection)
{
    // A reach of at most 2^bits near planes, so that a step is never longer than the near plane's distance.
    constexpr int LONGEST_REACH_EXPONENT = cGlTarget::DEPTH_BITS;
    const float slope = projection.m[2][2];
    const float nearPlane = -projection.m[3][2] / slope;
    if (!(nearPlane > 0 && std::isfinite(nearPlane)))
        return std::ldexp(1.0f, -LONGEST_REACH_EXPONENT);

    // The far plane's distance over the near one's, from the slope alone, rounded up to a power of two.
    const double farOverNear = slope / (static_cast<double>(slope) - 1);
    int exponent = LONGEST_REACH_EXPONENT;
    if (slope > 1 && farOverNear < std::ldexp(1.0, LONGEST_REACH_EXPONENT))
        std::frexp(std::nextafter(farOverNear, 0.0), &exponent);
    return static_cast<float>(1 / std::ldexp(static_cast<double>(nearPlane), exponent));
}

/// The distance of the near plane, or 1 for a matrix that has none.
float NearPlane(const mat4x4& projection)
{
    const double nearPlane = -static_cast<double>(projection.m[3][2]) / projection.m[2][2];
    return nearPlane > 0 && std::isfinite(nearPlane) ? static_cast<float>(nearPlane) : 1.0f;
}

void PackPixel(cValues& values, const cGpuState& state)
{
    const mat4x4& projection = state.Get(eTransform::Projection);
    values = {ColorOf(state, eRenderState::TextureFactor).ToVec4(),
              ColorOf(state, eRenderState::FogColor).ToVec4(),
              {static_cast<float>(state.Get<uint8_t>(eRenderState::AlphaRef)), DepthPerW(projection),
               NearPlane(projection), 0}};
}

void PackBump(cValues& values, const cGpuState& state)
{
    using enum eStageState;
    for (uint32_t stage = 0; stage < TEXTURE_STAGE_COUNT; ++stage)
    {
        const auto get = [&](eStageState which) { return state.Get<float>(stage, which); };
        values.emplace_back(get(BumpMatrix00), get(BumpMatrix01), get(BumpMatrix10), get(BumpMatrix11));
        values.emplace_back(get(BumpLuminanceScale), get(BumpLuminanceOffset), 0, 0);
    }
}

struct cArraySource
{
    const char* m_Name;
    uint32_t m_DependsOn;
    void (*m_Pack)(cValues&, const cGpuState&);
};

constexpr cArraySource SOURCES[cUniforms::ARRAY_COUNT] = {
    {"u_ObjectSpace", CHANGED_WORLD | CHANGED_VIEW | CHANGED_PROJECTION, PackObjectSpace},
    {"u_WorldSpace", CHANGED_VIEW | CHANGED_PROJECTION, PackWorldSpace},
    {"u_TextureMatrices", CHANGED_TEXTURE_TRANSFORMS, PackTextureMatrices},
    {"u_Viewport", CHANGED_VIEWPORT, PackViewport},
    {"u_Surface", CHANGED_MATERIAL | CHANGED_RENDER_STATES, PackSurface},
    {"u_Lights", CHANGED_LIGHTS | CHANGED_VIEW, PackLights},
    {"u_Morph", CHANGED_CONSTANTS, PackMorph},
    {"u_Pixel", CHANGED_RENDER_STATES | CHANGED_PROJECTION, PackPixel},
    {"u_Bump", CHANGED_STAGES, PackBump},
};
} // namespace

const char* cUniforms::NameOf(size_t array)
{
    return SOURCES[array].m_Name;
}

void cUniforms::NoteChanges(uint32_t changes)
{
    for (uint32_t& pending : m_Changes)
        pending |= changes;
}

const cUniforms::cArray& cUniforms::Get(size_t array, const cGpuState& state)
{
    cArray& result = m_Arrays[array];
    if (std::exchange(m_Changes[array], 0) & SOURCES[array].m_DependsOn)
    {
        m_Scratch.clear();
        SOURCES[array].m_Pack(m_Scratch, state);
        if (m_Scratch != result.m_Values)
        {
            result.m_Values = m_Scratch;
            ++result.m_Revision;
        }
    }
    return result;
}
