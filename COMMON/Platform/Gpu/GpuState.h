#pragma once

#include "COMMON/Math/Mat4x4.h"
#include "COMMON/Platform/Gpu/GpuBuffer.h"
#include "COMMON/Platform/Gpu/GpuTexture.h"
#include "COMMON/Platform/Gpu/Records.h"
#include "COMMON/Platform/Gpu/RenderStates.h"
#include "COMMON/Platform/Gpu/StageStates.h"
#include "COMMON/Platform/Gpu/VertexLayout.h"

constexpr uint32_t LIGHT_COUNT = 8;
constexpr uint32_t WORLD_MATRIX_COUNT = 256;
constexpr uint32_t SHADER_CONSTANT_COUNT = 96;

/// Names one of the device's matrices. See also WorldTransform and TextureTransform.
enum class eTransform : uint32_t
{
    View,
    Projection,
    World, ///< The first of the palette that skinned vertices pick from.
    Texture0 = World + WORLD_MATRIX_COUNT
};

constexpr uint32_t TRANSFORM_COUNT = static_cast<uint32_t>(eTransform::Texture0) + TEXTURE_STAGE_COUNT;

constexpr eTransform WorldTransform(uint32_t index)
{
    return static_cast<eTransform>(static_cast<uint32_t>(eTransform::World) + index);
}

constexpr eTransform TextureTransform(uint32_t stage)
{
    return static_cast<eTransform>(static_cast<uint32_t>(eTransform::Texture0) + stage);
}

/// What a vertex shader does. All of them transform, light and fog as the render states say. But for
/// FixedFunction, they read a vertex buffer that has a format of its own by that format.
enum class eVertexProgram : uint8_t
{
    FixedFunction,
    Plain,
    Reflection, ///< Coordinate set 1 is the reflected view direction, mapped onto a flat picture.
    Morph,      ///< Adds the positions and normals of streams 1 to 3, weighed by MORPH_WEIGHTS_REGISTER.
    Skin        ///< Blends world matrices by the vertex's own weights and indices.
};

constexpr uint32_t MORPH_TARGET_COUNT = 3;
constexpr uint32_t MORPH_WEIGHTS_REGISTER = 0;

enum class eVertexShaderHandle : uint32_t
{
    None = 0
};

using cShaderConstant = std::array<float, 4>;

struct cStreamBinding
{
    tRef<cGpuVertexBuffer> m_Buffer;
    uint32_t m_Stride = 0;
};

/// Groups of state, as bits, for a device to tell what it has to look at again.
enum eStateChange : uint32_t
{
    CHANGED_RENDER_STATES = 1 << 0,
    CHANGED_STAGES = 1 << 1,
    CHANGED_TEXTURES = 1 << 2,
    CHANGED_VIEW = 1 << 3,
    CHANGED_PROJECTION = 1 << 4,
    CHANGED_WORLD = 1 << 5,
    CHANGED_TEXTURE_TRANSFORMS = 1 << 6,
    CHANGED_MATERIAL = 1 << 7,
    CHANGED_LIGHTS = 1 << 8,
    CHANGED_VIEWPORT = 1 << 9,
    CHANGED_VERTEX_FORMAT = 1 << 10,
    CHANGED_CONSTANTS = 1 << 11,
    CHANGED_SCISSOR = 1 << 12,
    CHANGED_ALL = ~0u
};

/// Everything that decides what a draw does. A new one holds a new device's values.
struct cGpuState
{
    cGpuState();

    /// The value of a state, as an integer, a bool, a float or an enumerator.
    template <class T = uint32_t> T Get(eRenderState state) const
    {
        return As<T>(m_RenderStates[static_cast<size_t>(state)]);
    }
    template <class T = uint32_t> T Get(uint32_t stage, eStageState state) const
    {
        return As<T>(m_StageStates[stage][static_cast<size_t>(state)]);
    }
    const mat4x4& Get(eTransform transform) const { return m_Transforms[static_cast<size_t>(transform)]; }

    std::array<uint32_t, RENDER_STATE_COUNT> m_RenderStates{};
    std::array<std::array<uint32_t, STAGE_STATE_COUNT>, TEXTURE_STAGE_COUNT> m_StageStates{};
    std::array<tRef<cGpuTexture>, TEXTURE_STAGE_COUNT> m_Textures;
    std::array<mat4x4, TRANSFORM_COUNT> m_Transforms;
    std::array<cLightRecord, LIGHT_COUNT> m_Lights;
    std::array<bool, LIGHT_COUNT> m_LightEnabled{};
    cMaterialRecord m_Material;
    cViewport m_Viewport;
    cPixelRect m_Scissor = NO_SCISSOR; ///< In back-buffer pixels.

    uint32_t m_Fvf = 0; ///< 0 while a shader is set.
    eVertexShaderHandle m_Shader = eVertexShaderHandle::None;
    eVertexProgram m_Program = eVertexProgram::FixedFunction;
    cVertexLayout m_Layout; ///< That of the format or the shader.
    std::array<cShaderConstant, SHADER_CONSTANT_COUNT> m_Constants{};

    std::array<cStreamBinding, VERTEX_STREAM_COUNT> m_Streams;
    tRef<cGpuIndexBuffer> m_Indices;
    int m_BaseVertex = 0;

private:
    template <class T> static T As(uint32_t bits)
    {
        if constexpr (std::is_same_v<T, float>)
            return std::bit_cast<float>(bits);
        else
            return static_cast<T>(bits);
    }
};
