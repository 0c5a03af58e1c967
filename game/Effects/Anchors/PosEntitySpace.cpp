#include "game/Effects/Anchors/PosEntitySpace.h"

#include "COMMON/Scene/Models/Model.h"
#include "game/Effects/EffectTarget.h"

namespace Effect
{
cPosEntitySpace::cPosEntitySpace(cEffectTarget& entity, const tVec3<float>& offset)
    : m_Entity(entity), m_Offset(offset), m_LastPosition(offset)
{
    GetPosition();
}

tVec3<float> cPosEntitySpace::GetPosition()
{
    const cEffectTarget* entity = m_Entity.Get();
    if (const cModel* model = entity ? entity->Model() : nullptr)
        m_LastPosition = model->GetWorldMatrix().TransformPoint(m_Offset);
    return m_LastPosition;
}
} // namespace Effect
