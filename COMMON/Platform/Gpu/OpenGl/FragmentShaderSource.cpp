#include "COMMON/Platform/Gpu/OpenGl/ShaderSource.h"
#include "COMMON/Platform/Gpu/OpenGl/Uniforms.h"

#include <fmt/core.h>

namespace
{
/// By eTextureOp from SelectArg1 on, in terms of the arguments a0, a1 and a2.
constexpr const char* OPERATIONS[] = {
    "a1",
    "a2",
    "a1 * a2",
    "2.0 * a1 * a2",
    "4.0 * a1 * a2",
    "a1 + a2",
    "a1 + a2 - 0.5",
    "2.0 * (a1 + a2 - 0.5)",
    "a1 - a2",
    "a1 + a2 - a1 * a2",
    "mix(a2, a1, v_Diffuse.a)",
    "mix(a2, a1, texel.a)",
    "mix(a2, a1, TEXTURE_FACTOR.a)",
    "a1 + a2 * (1.0 - texel.a)",
    "mix(a2, a1, current.a)",
    "a1",
    "a1 + a1.a * a2",
    "a1 * a2 + a1.a",
    "(1.0 - a1.a) * a2 + a1",
    "(1.0 - a1) * a2 + a1.a",
    "current",
    "current",
    "vec4(4.0 * dot(a1.rgb - 0.5, a2.rgb - 0.5))",
    "a0 + a1 * a2",
    "mix(a2, a1, a0)",
};

std::string Argument(uint32_t argument)
{
    constexpr const char* SOURCES[] = {"v_Diffuse", "current", "texel", "TEXTURE_FACTOR", "v_Specular", "temp"};
    constexpr auto COMPLEMENT = static_cast<uint32_t>(eTextureArg::Complement);
    constexpr auto REPLICATE = static_cast<uint32_t>(eTextureArg::AlphaReplicate);
    return fmt::format("{}{}{}", argument & COMPLEMENT ? "1.0 - " : "", SOURCES[argument & ~(COMPLEMENT | REPLICATE)],
                       argument & REPLICATE ? ".aaaa" : "");
}

std::string Combination(const cCombinerKey& key, const char* channels)
{
    return fmt::format("{{ vec4 a0 = {0}, a1 = {1}, a2 = {2}; result.{3} = ({4}).{3}; }}\n", Argument(key.m_Args[0]),
                       Argument(key.m_Args[1]), Argument(key.m_Args[2]), channels,
                       OPERATIONS[key.m_Op - static_cast<uint32_t>(eTextureOp::SelectArg1)]);
}

/// The stage before may bend the coordinates, dim the texel, or have it multiplied into its own result.
std::string Sampling(const cStageKey& key, uint32_t stage, eTextureOp before)
{
    std::string text = fmt::format("uv = v_TexCoord{}.xy;\n", stage);
    if (key.m_Divides)
        text += fmt::format("uv /= v_TexCoord{}.z;\n", stage);
    if (before == eTextureOp::BumpEnvMap || before == eTextureOp::BumpEnvMapLuminance)
        text += fmt::format("uv += BUMP_MATRIX({}) * texel.xy;\n", stage - 1);
    if (key.m_MirrorsOnceU)
        text += "uv.x = abs(uv.x);\n";
    if (key.m_MirrorsOnceV)
        text += "uv.y = abs(uv.y);\n";

    const std::string dimming =
        before == eTextureOp::BumpEnvMapLuminance
            ? fmt::format(" * vec4(vec3(clamp(dot(BUMP_LUMINANCE({}), vec2(texel.z, 1.0)), 0.0, 1.0)), 1.0)", stage - 1)
            : "";
    text += fmt::format("texel = texture(u_Texture{}, uv){};\n", stage, dimming);
    return before == eTextureOp::Premodulate ? text + "current *= texel;\n" : text;
}

std::string Stage(const cProgramKey& key, uint32_t stage)
{
    const cStageKey& own = key.m_Stages[stage];
    const eTextureOp before = stage > 0 ? eTextureOp{key.m_Stages[stage - 1].m_Color.m_Op} : eTextureOp::Disable;
    const bool colorFillsAlpha = eTextureOp{own.m_Color.m_Op} == eTextureOp::DotProduct3;

    return fmt::format("{}{}{}{} = clamp(result, 0.0, 1.0);\n", own.m_HasTexture ? Sampling(own, stage, before) : "",
                       Combination(own.m_Color, "rgb"), Combination(colorFillsAlpha ? own.m_Color : own.m_Alpha, "a"),
                       own.m_WritesTemp ? "temp" : "current");
}

std::string AlphaTest(eCompare compare)
{
    constexpr const char* OPERATORS[] = {"<", "==", "<=", ">", "!=", ">="};
    if (compare == eCompare::Never)
        return "discard;\n";
    return fmt::format("if (!(floor(current.a * 255.0 + 0.5) {} ALPHA_REFERENCE)) discard;\n",
                       OPERATORS[static_cast<size_t>(compare) - static_cast<size_t>(eCompare::Less)]);
}
} // namespace

std::string FragmentShaderSource(const cProgramKey& key)
{
    std::string text =
        fmt::format("{0}{1} in vec4 v_Diffuse;\n{1} in vec4 v_Specular;\nin float v_Fog;\nout vec4 o_Color;\n",
                    cUniforms::DECLARATIONS, key.m_FlatShading ? "flat" : "");
    for (uint32_t stage = 0; stage < key.m_StageCount; ++stage)
        if (key.m_Stages[stage].m_HasTexture)
            text += fmt::format("in vec3 v_TexCoord{0};\nuniform sampler2D u_Texture{0};\n", stage);

    text += "void main()\n{\nvec4 current = v_Diffuse, temp = vec4(0.0), texel = vec4(0.0), result;\nvec2 uv;\n";
    for (uint32_t stage = 0; stage < key.m_StageCount; ++stage)
        text += Stage(key, stage);

    if (key.m_AlphaTest != 0)
        text += AlphaTest(eCompare{key.m_AlphaTest});
    if (key.m_AddsSpecular)
        text += "current.rgb = min(current.rgb + v_Specular.rgb, 1.0);\n";
    if (key.m_Fogged)
        text += "current.rgb = mix(FOG_COLOR, current.rgb, v_Fog);\n";
    if (key.m_DepthByW && !key.m_ReversedDepth)
        text += "gl_FragDepth = DEPTH_PER_W / gl_FragCoord.w;\n";
    return text + "o_Color = current;\n}\n";
}
