#include "game/Effects/Kinds/Strands/LightningEffect.h"

#include "COMMON/Math/Rotation.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/System/Random.h"
#include "game/Effects/EffectSystem.h"
#include "game/Effects/Kinds/EffectSkin.h"

namespace
{
/// How far a point strays on each axis, as a share of the bolt's length, for each step of its range's size.
constexpr tVec3<float> ROUGHNESS{1.0f / 450, 1.0f / 225, 1.0f / 225};

/// The size, in those steps, of the whole bolt.
constexpr int ROUGHNESS_STEPS = 48;

constexpr float U_PER_POINT = 4;
constexpr int MIN_POINTS_FOR_BRANCHES = 4;
constexpr float BRANCH_DECAY = 0.9f;

struct cLightningMaterial : tSingleton<cLightningMaterial>
{
    cLightningMaterial()
    {
        cTextureList textures;
        LoadTextureSequence(textures, "gfx/textures/villam.dds", false);
        m_Material.Load("shaders/materials/additivelinetexture.mat", textures);
    }

    cMaterial m_Material;
};

argb Decayed(argb color, float decay)
{
    const auto scaled = [decay](uint8_t channel) { return FloatToInt(channel * decay); };
    return {scaled(color.Alpha()), scaled(color.Red()), scaled(color.Green()), scaled(color.Blue())};
}
} // namespace

const cMaterial& GetLightningMaterial()
{
    return cLightningMaterial::Get().m_Material;
}

void cLightningEffect::Strike(const cRecipe& recipe)
{
    Build(recipe);
    Smooth();
    BuildBranches(recipe);
}

void cLightningEffect::Render(const cCamera& camera) const
{
    cGfxApi::DrawBatch(m_Points, camera.GetView(), &GetLightningMaterial());
    for (const cLightningEffect& branch : m_Branches)
        branch.Render(camera);
}

float cLightningEffect::RandomFloat(float low, float high)
{
    constexpr float WIDE_RANGE = 100;
    constexpr float FINE_STEPS = 1000;

    const float steps = high - low < WIDE_RANGE ? FINE_STEPS : 1;
    return static_cast<float>(RandomInt(FloatToInt(low * steps), FloatToInt(high * steps))) / steps;
}

int cLightningEffect::RandomInt(int low, int high)
{
    return Random(EFFECT_RANDOM_CHANNEL, low, high);
}

void cLightningEffect::Build(const cRecipe& recipe)
{
    const int count = std::max(2, recipe.m_PointCount);
    m_Points.resize(count);
    m_Points.front().position = recipe.m_Start;
    m_Points.back().position = recipe.m_End;
    Subdivide(0, count - 1, ROUGHNESS * Distance(recipe.m_Start, recipe.m_End));

    argb color = recipe.m_Color;
    for (int index = 0; index < count; ++index)
    {
        m_Points[index] = {m_Points[index].position, color, recipe.m_HalfWidth, U_PER_POINT * index};
        color = Decayed(color, recipe.m_ColorDecay);
    }
    m_Points.back().halfWidth = 0;
}

void cLightningEffect::Subdivide(int low, int high, const tVec3<float>& roughness)
{
    if (high - low < 2)
        return;

    const int middle = low + (high - low) / 2;
    const int steps = std::max(1, (high - low) * ROUGHNESS_STEPS / static_cast<int>(m_Points.size()));
    tVec3<float>& position = m_Points[middle].position;
    position = (m_Points[low].position + m_Points[high].position) * 0.5f;
    for (const int axis : {0, 1, 2})
        position[axis] += RandomFloat(-steps * roughness[axis], steps * roughness[axis]);

    Subdivide(low, middle, roughness);
    Subdivide(middle, high, roughness);
}

void cLightningEffect::Smooth()
{
    for (size_t index = 1; index + 1 < m_Points.size(); ++index)
        m_Points[index].position =
            (m_Points[index - 1].position + m_Points[index].position + m_Points[index + 1].position) / 3;
}

void cLightningEffect::BuildBranches(const cRecipe& recipe)
{
    const int count = static_cast<int>(m_Points.size());
    m_Branches.resize(count < MIN_POINTS_FOR_BRANCHES ? 0 : std::max(0, recipe.m_BranchCount));
    if (m_Branches.empty())
        return;

    const tVec3<float> direction = recipe.m_End - recipe.m_Start;
    const mat4x4 frame = Mat4x4FromQuat(RotateToAxis(direction, 0, Vec3UnitX));
    const float longest = std::trunc(2 * direction.Length() / 3);
    const float shortest = std::trunc(2 * longest / 3);
    const float spread = std::trunc(direction.Length() / 10);

    for (cLightningEffect& branch : m_Branches)
    {
        const cBatchPoint& fork = m_Points[RandomInt(count / 7 + 2, 4 * count / 5)];
        tVec3<float> reach;
        reach.z = RandomFloat(-spread, spread);
        reach.y = RandomFloat(-spread, spread);
        reach.x = RandomFloat(shortest, longest);
        branch.Strike({.m_Start = fork.position,
                       .m_End = fork.position + frame.TransformDirection(reach),
                       .m_Color = fork.color,
                       .m_ColorDecay = recipe.m_ColorDecay * BRANCH_DECAY,
                       .m_HalfWidth = recipe.m_HalfWidth,
                       .m_PointCount = count / 3});
    }
}
