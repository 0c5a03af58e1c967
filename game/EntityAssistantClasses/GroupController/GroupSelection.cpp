#include "game/EntityAssistantClasses/GroupController/GroupSelection.h"

#include "game/Entities/Ships/Group.h"

cGroupSelection::~cGroupSelection()
{
    Clear();
}

void cGroupSelection::Add(cGroup* group)
{
    if (!group || m_Groups.Contains(group))
        return;
    m_Groups.Add(group);
    cEventHolder& events = group->GetEvents();
    events.Add(cEvent::Make<&cGroupSelection::OnGroupDestroyed>(ENTITY_EVENT_DESTROYED, this, group));
    events.Purge();
}

void cGroupSelection::Remove(cGroup* group)
{
    const int index = m_Groups.Find(group);
    if (index < 0)
        return;
    Unsubscribe(*group);
    m_Groups.RemoveAt(index, false);
}

void cGroupSelection::Clear()
{
    for (cGroup* group : m_Groups)
        Unsubscribe(*group);
    m_Groups.RemoveAll();
}

void cGroupSelection::OnGroupDestroyed(cEntity* group)
{
    Remove(KindCast<cGroup>(group));
}

void cGroupSelection::Unsubscribe(cGroup& group)
{
    group.GetEvents().Remove<&cGroupSelection::OnGroupDestroyed>(ENTITY_EVENT_DESTROYED, this);
}
