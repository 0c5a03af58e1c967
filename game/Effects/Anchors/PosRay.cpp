#include "game/Effects/Anchors/PosRay.h"

#include "game/Effects/EffectTarget.h"

namespace Effect
{
cPosRay::cPosRay(cEffectTarget& target, const c3dRoot* node)
    : m_Target(target), m_Node(node), m_LastPosition(node ? node->GetWorldPosition() : Vec3Zero)
{
}

tVec3<float> cPosRay::GetPosition()
{
    const c3dRoot* node = m_Node.Get();
    if (!node)
        return m_LastPosition;

    const line3 ray(node->GetWorldPosition(), node->GetWorldMatrix().Row(0).Normalized());
    cEffectTarget* target = m_Target.Get();
    m_LastPosition = target ? target->IntersectRay(ray).value_or(ray.point) : ray.point;
    return m_LastPosition;
}
} // namespace Effect
