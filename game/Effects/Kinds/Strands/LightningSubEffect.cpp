#include "game/Effects/Kinds/Strands/LightningSubEffect.h"

#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/Effects/EffectSystem.h"

namespace
{
constexpr float BOLT_LENGTH = 500;
constexpr argb BOLT_COLOR(0, 100, 100, 255);
constexpr int MIN_BOLT_ALPHA = 128;

/// Far more than can be told apart. Each takes four draws, so the million that a file may ask for would halt the game.
constexpr int MAX_BOLTS = 1024;

tVec3<float> RandomDirection()
{
    constexpr int STEPS = 100;

    tVec3<float> direction;
    for (const int axis : {2, 1, 0})
        direction[axis] = static_cast<float>(Random(EFFECT_RANDOM_CHANNEL, -STEPS, STEPS));
    return direction.Normalized();
}

cLightningEffect::cRecipe RandomBolt(const tVec3<float>& start)
{
    const tVec3<float> end = start + RandomDirection() * BOLT_LENGTH;
    const argb color = BOLT_COLOR.WithAlpha(Random(EFFECT_RANDOM_CHANNEL, MIN_BOLT_ALPHA, 255));
    return {
        .m_Start = start, .m_End = end, .m_Color = color, .m_HalfWidth = 10, .m_PointCount = 30, .m_BranchCount = 3};
}
} // namespace

void cLightningSubEffect::RenderLate(float)
{
    PROFILE_SCOPE("Effect", "LightningSubEffect");
    const auto view = GetView();
    if (!view || m_effect.m_hidden || m_effect.GetPositionCount() == 0)
        return;

    const tVec3<float> start = GetPosition(0);
    for (int bolt = 0; bolt < std::min(m_def.m_Num.Get(), MAX_BOLTS); ++bolt)
    {
        m_Bolt.Strike(RandomBolt(start));
        m_Bolt.Render(view->m_Camera);
    }
}
