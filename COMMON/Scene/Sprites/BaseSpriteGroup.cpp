#include "COMMON/Scene/Sprites/BaseSpriteGroup.h"

#include "COMMON/Graphics/Textures/Texture.h"
#include "COMMON/Scene/Sprites/SpriteGroup.h"
#include "COMMON/System/Random.h"

namespace
{

constexpr int LOOKS_CHANNEL = 0;
constexpr float LEAST_SPIN_FACTOR = 0.5f;

/// Half the diagonal of a unit square.
constexpr float REACH_PER_SIZE = 0.707f;

} // namespace

std::unique_ptr<c3dRoot> cBaseSpriteGroup::CreateInstance() const
{
    return std::make_unique<cSpriteGroup>();
}

void cBaseSpriteGroup::AddSprite(const tVec3<float>& position, float size, argb color, float angle)
{
    const float draw = static_cast<float>(Random(LOOKS_CHANNEL, 0, cRandom::MAX_DRAW)) / cRandom::MAX_DRAW;
    m_Sprites.push_back({position, size, color, angle, LEAST_SPIN_FACTOR + draw});
}

bool cBaseSpriteGroup::AccumulateBounds(const mat4x4& space, box3& bounds)
{
    return !m_Hidden && AccumulateSprites(Concatenate(GetLocalMatrix(), space), bounds);
}

bool cBaseSpriteGroup::AccumulateSprites(const mat4x4& toSpace, box3& bounds) const
{
    const float scale = std::max({toSpace.Row(0).Length(), toSpace.Row(1).Length(), toSpace.Row(2).Length()});
    for (const cSprite& sprite : m_Sprites)
    {
        const tVec3<float> center = toSpace.TransformPoint(sprite.m_Position);
        const tVec3<float> reach = Vec3One * (REACH_PER_SIZE * sprite.m_Size * scale);
        bounds.Include(center - reach);
        bounds.Include(center + reach);
    }
    return !m_Sprites.empty();
}
