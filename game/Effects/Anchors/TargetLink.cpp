#include "game/Effects/Anchors/TargetLink.h"

#include "COMMON/Reflection/Events/EventHolder.h"
#include "game/Effects/EffectTarget.h"

#include <utility>

namespace Effect
{
cTargetLink::cTargetLink(cEffectTarget& target) : m_Target(&target)
{
    target.Events().Add(cEvent::Make<&cTargetLink::OnEntityDestroyed>(cEffectTarget::EVENT_DESTROYED, this));
}

cTargetLink::~cTargetLink()
{
    if (m_Target)
        m_Target->Events().RemoveTarget(this);
}

void cTargetLink::OnEntityDestroyed()
{
    std::exchange(m_Target, nullptr)->Events().RemoveTarget(this);
}
} // namespace Effect
