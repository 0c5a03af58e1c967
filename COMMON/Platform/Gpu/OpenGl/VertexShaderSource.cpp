#include "COMMON/Platform/Gpu/OpenGl/ShaderSource.h"
#include "COMMON/Platform/Gpu/OpenGl/Uniforms.h"

#include <fmt/core.h>

namespace
{
constexpr const char* DECLARATIONS = R"(
layout(location = 0) in vec4 a_Position;
layout(location = 1) in vec4 a_Weights;
layout(location = 2) in vec4 a_Indices;
layout(location = 3) in vec3 a_Normal;
layout(location = 5) in vec4 a_Diffuse;
layout(location = 6) in vec4 a_Specular;
layout(std140) uniform Palette { mat4 u_Palette[256]; };

SHADING out vec4 v_Diffuse;
SHADING out vec4 v_Specular;
out float v_Fog;
invariant gl_Position;

vec3 position = vec3(0.0); // These three are in camera space.
vec3 normal = vec3(0.0);
vec3 toEye = vec3(0.0, 0.0, -1.0);
vec3 ambientLight = vec3(0.0);
vec3 diffuseLight = vec3(0.0);
vec3 specularLight = vec3(0.0);

vec3 Unit(vec3 v)
{
    return v * inversesqrt(max(dot(v, v), 1e-30));
}

void AddBone(int index, float weight, vec4 ownPosition, vec3 ownNormal)
{
    mat4 m = u_Palette[index];
    mat3 cofactors = mat3(cross(m[1].xyz, m[2].xyz), cross(m[2].xyz, m[0].xyz), cross(m[0].xyz, m[1].xyz));
    float volume = dot(m[0].xyz, cofactors[0]);
    position += weight * (m * ownPosition).xyz;
    normal += (volume == 0.0 ? 0.0 : weight / volume) * (cofactors * ownNormal);
}

void AddLight(int light, vec3 toLight, float strength)
{
    float facing = dot(normal, toLight);
    ambientLight += strength * LIGHT_AMBIENT(light);
    diffuseLight += strength * max(facing, 0.0) * LIGHT_DIFFUSE(light);
    float glint = dot(normal, Unit(toLight + toEye));
    if (ADDS_SPECULAR && facing > 0.0 && glint > 0.0)
        specularLight += strength * pow(glint, MATERIAL_POWER) * LIGHT_SPECULAR(light);
}

void AddDirectionalLight(int light)
{
    AddLight(light, LIGHT_BACKWARDS(light), 1.0);
}

// A point light is packed as a spot light whose inner cone takes in every direction.
void AddPlacedLight(int light)
{
    vec3 toLight = LIGHT_POSITION(light) - position;
    float d = length(toLight);
    float strength = d > LIGHT_RANGE(light) ? 0.0 : 1.0 / max(dot(LIGHT_ATTENUATION(light), vec3(1.0, d, d * d)), 1e-20);
    toLight = Unit(toLight);
    float cosine = dot(toLight, LIGHT_BACKWARDS(light));
    float inner = LIGHT_INNER_COSINE(light), outer = LIGHT_OUTER_COSINE(light);
    if (cosine <= outer)
        strength = 0.0;
    else if (cosine < inner)
        strength *= pow((cosine - outer) / (inner - outer), LIGHT_FALLOFF(light));
    AddLight(light, toLight, strength);
}

// The directional lights come first, as many as the program was made for. The point and spot lights follow, as many as
// shine now, in a program made to read them.
void AddLights()
{
    for (int light = 0; light < DIRECTIONAL_LIGHTS; ++light)
        AddDirectionalLight(light);
#if READS_PLACED_LIGHTS
    for (int light = DIRECTIONAL_LIGHTS; light < DIRECTIONAL_LIGHTS + int(PLACED_LIGHTS); ++light)
        AddPlacedLight(light);
#endif
}
)";

// Depth by w in a reversed store is the near plane's distance over w, which the rasterizer interpolates as it does
// 1 / w, and the far plane clips by the distance that it is away.
constexpr const char* PLACE_PROJECTED = R"(
    float w = a_Position.w > 0.0 ? 1.0 / a_Position.w : 1.0;
    vec2 inViewport = (a_Position.xy - VIEWPORT_CORNER + 0.5) * 2.0 * PIXEL_SIZE - 1.0;
    float z = clamp(a_Position.z, 0.0, 1.0);
#if DEPTH_STORE == REVERSED_BY_W
    z = min(NEAR_PLANE / w, 1.0);
#elif DEPTH_STORE == REVERSED_BY_Z
    z = 1.0 - z;
#else
    z = 2.0 * z - 1.0;
#endif
    gl_Position = vec4(inViewport, z, 1.0) * w;
)";

/// The picture is drawn upside down, so that its first row is its top one, and half a pixel further on,
/// so that pixel centres fall on whole numbers.
constexpr const char* PLACE_CLIPPED = R"(
#if DEPTH_STORE == REVERSED_BY_W
    float z = NEAR_PLANE;
    gl_ClipDistance[0] = clip.w - clip.z;
#elif DEPTH_STORE == REVERSED_BY_Z
    float z = clip.w - clip.z;
#else
    float z = 2.0 * clip.z - clip.w;
#endif
    gl_Position = vec4(vec2(clip.x, -clip.y) + PIXEL_SIZE * clip.w, z, clip.w);
)";

/// How gl_Position carries depth, for the store of the device and the depth mode of the draw.
const char* DepthStore(const cProgramKey& key)
{
    if (!key.m_ReversedDepth)
        return "FIXED_POINT";
    return key.m_DepthByW ? "REVERSED_BY_W" : "REVERSED_BY_Z";
}

std::string Declarations(const cProgramKey& key)
{
    std::string text =
        fmt::format("#define SHADING {}\n#define ADDS_SPECULAR {}\n#define DIRECTIONAL_LIGHTS "
                    "{}\n#define READS_PLACED_LIGHTS {}\n#define FIXED_POINT 0\n#define REVERSED_BY_Z "
                    "1\n#define REVERSED_BY_W 2\n#define DEPTH_STORE {}\n{}{}",
                    key.m_FlatShading ? "flat" : "", key.m_AddsSpecular, key.m_DirectionalLights,
                    int{key.m_ReadsPlacedLights}, DepthStore(key), cUniforms::DECLARATIONS, DECLARATIONS);
    uint32_t declaredSets = 0;
    for (uint32_t stage = 0; stage < key.m_StageCount; ++stage)
    {
        const cStageKey& stageKey = key.m_Stages[stage];
        if (stageKey.m_HasTexture)
            text += fmt::format("out vec3 v_TexCoord{};\n", stage);
        if (stageKey.m_Coordinates == eCoordinates::Vertex && !(declaredSets & 1 << stageKey.m_Set))
        {
            declaredSets |= 1 << stageKey.m_Set;
            text += fmt::format("layout(location = {}) in vec4 a_TexCoord{};\n",
                                static_cast<uint32_t>(TexCoordRegister(stageKey.m_Set)), stageKey.m_Set);
        }
    }
    for (uint32_t target = 0; key.m_Morphs && target < MORPH_TARGET_COUNT; ++target)
        text += fmt::format("layout(location = {1}) in vec3 a_MorphPosition{0};\n"
                            "layout(location = {2}) in vec3 a_MorphNormal{0};\n",
                            target, FIRST_MORPH_ATTRIBUTE + 2 * target, FIRST_MORPH_ATTRIBUTE + 2 * target + 1);
    return text;
}

std::string Skinning(const cProgramKey& key)
{
    std::string text;
    std::string rest = "1.0";
    for (uint32_t i = 0; i < key.m_BlendedMatrices; ++i)
    {
        const std::string weight = i + 1 < key.m_BlendedMatrices ? fmt::format("a_Weights[{}]", i) : rest;
        const std::string index = key.m_IndexedBlend ? fmt::format("int(a_Indices[{}]) & 255", i) : std::to_string(i);
        text += fmt::format("AddBone({}, {}, ownPosition, ownNormal);\n", index, weight);
        rest += " - " + weight;
    }
    return text + "ownPosition.xyz = position;\nownNormal = normal;\n";
}

std::string Transformation(const cProgramKey& key)
{
    std::string text = fmt::format("vec4 ownPosition = vec4(a_Position.xyz, 1.0);\nvec3 ownNormal = {};\n",
                                   key.m_HasNormal ? "a_Normal" : "vec3(0.0)");
    for (uint32_t target = 0; key.m_Morphs && target < MORPH_TARGET_COUNT; ++target)
        text += fmt::format("ownPosition.xyz += MORPH_WEIGHTS[{0}] * a_MorphPosition{0};\n"
                            "ownNormal += MORPH_WEIGHTS[{0}] * a_MorphNormal{0};\n",
                            target);
    if (key.m_BlendedMatrices > 0)
        text += Skinning(key);

    text += fmt::format("vec4 clip = MATRIX({0}, TO_CLIP) * ownPosition;\n"
                        "position = (MATRIX({0}, TO_CAMERA) * ownPosition).xyz;\n"
                        "normal = mat3(MATRIX({0}, NORMAL_TO_CAMERA)) * ownNormal;\n",
                        key.m_BlendedMatrices > 0 ? "u_WorldSpace" : "u_ObjectSpace");
    if (key.m_Normalizes)
        text += "normal = Unit(normal);\n";
    if (key.m_LocalViewer)
        text += "toEye = -Unit(position);\n";
    return text + PLACE_CLIPPED;
}

std::string Lighting(const cProgramKey& key)
{
    const auto source = [&key](size_t which, const char* own) {
        return std::array{own, "diffuse", "specular"}[key.m_MaterialSources[which]];
    };

    std::string text = "AddLights();\n";
    text += fmt::format("v_Diffuse = clamp(vec4({0}.rgb * diffuseLight + {1}.rgb * (ambientLight + SCENE_AMBIENT) + "
                        "{2}.rgb, {0}.a), 0.0, 1.0);\n",
                        source(0, "MATERIAL_DIFFUSE"), source(2, "MATERIAL_AMBIENT"), source(3, "MATERIAL_EMISSIVE"));
    if (key.m_AddsSpecular)
        text += fmt::format("v_Specular = clamp({} * vec4(specularLight, 1.0), 0.0, 1.0);\n",
                            source(1, "MATERIAL_SPECULAR"));
    return text;
}

std::string Fog(const cProgramKey& key)
{
    constexpr const char* FORMULAS[] = {"specular.a", "exp(-depth * FOG_DENSITY)",
                                        "exp(-depth * depth * FOG_DENSITY * FOG_DENSITY)",
                                        "(FOG_END - depth) * FOG_SLOPE"};
    return fmt::format("float depth = {};\nv_Fog = clamp({}, 0.0, 1.0);\n",
                       key.m_RangeFog ? "length(position)" : "abs(position.z)", FORMULAS[key.m_FogMode]);
}

/// A 1 follows the last coordinate, so that the matrix row after theirs translates them.
std::string UntransformedCoordinates(const cStageKey& key)
{
    constexpr const char* PADDED[] = {"", "vec4({0}.x, 1.0, 0.0, 0.0)", "vec4({0}.xy, 1.0, 0.0)", "vec4({0}.xyz, 1.0)",
                                      "{0}"};
    switch (key.m_Coordinates)
    {
    case eCoordinates::Vertex:
        return fmt::format(fmt::runtime(key.m_TransformedFloats > 0 ? PADDED[key.m_SetFloats] : "{0}"),
                           fmt::format("a_TexCoord{}", key.m_Set));
    case eCoordinates::Normal:
        return "vec4(normal, 1.0)";
    case eCoordinates::Position:
        return "vec4(position, 1.0)";
    case eCoordinates::Reflection:
        return "vec4(reflect(-toEye, normal), 1.0)";
    case eCoordinates::FlatReflection:
        return "vec4(reflect(Unit(position), Unit(normal)).xy * vec2(0.5, -0.5) + 0.5, 1.0, 0.0)";
    default:
        return "vec4(0.0, 0.0, 1.0, 0.0)";
    }
}

/// They leave as u, v and a divisor.
std::string Coordinates(const cStageKey& key, uint32_t stage)
{
    std::string coordinates = UntransformedCoordinates(key);
    if (key.m_TransformedFloats > 0)
        coordinates = fmt::format("MATRIX(u_TextureMatrices, {}) * {}", stage, coordinates);

    const bool hasV = key.m_TransformedFloats - key.m_Divides != 1;
    return fmt::format("{{ vec4 t = {}; v_TexCoord{} = vec3(t.x, {}, {}); }}\n", coordinates, stage,
                       hasV ? "t.y" : "0.0", key.m_Divides ? fmt::format("t[{}]", key.m_TransformedFloats - 1) : "1.0");
}
} // namespace

std::string VertexShaderSource(const cProgramKey& key)
{
    std::string text = Declarations(key) + "void main()\n{\n";
    text += key.m_Projected ? PLACE_PROJECTED : Transformation(key);
    text += fmt::format("vec4 diffuse = {};\nvec4 specular = {};\nv_Diffuse = diffuse;\nv_Specular = specular;\n",
                        key.m_HasDiffuse ? "a_Diffuse" : "vec4(1.0)", key.m_HasSpecular ? "a_Specular" : "vec4(0.0)");
    if (key.m_Lit)
        text += Lighting(key);
    if (key.m_Fogged)
        text += Fog(key);
    for (uint32_t stage = 0; stage < key.m_StageCount; ++stage)
        if (key.m_Stages[stage].m_HasTexture)
            text += Coordinates(key.m_Stages[stage], stage);
    return text + "}\n";
}
