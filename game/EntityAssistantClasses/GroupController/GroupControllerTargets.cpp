// The weapon target lists of the group controller, and the subscriptions that keep them and the command's target
// entity in step with their entities.

#include "game/AI/TargetListHolders.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"

std::unique_ptr<cEvent> cGroupController::MakeChangeSubscription(cEventFunction handler, cRoot* argument) const
{
    auto event = std::make_unique<cEvent>(
        ENTITY_EVENT_CHANGED,
        std::make_unique<cEvent::cCallBackRoot>(const_cast<cGroupController*>(this), handler, argument));
    const cEmpire* owner = m_Group ? m_Group->GetOwner() : nullptr;
    event->m_Param = owner ? owner->m_EmpireID : cEvent::ANY_PARAM;
    return event;
}

void cGroupController::SubscribeToChanges(cSpaceEntity& entity, cEventFunction handler, cRoot* argument)
{
    entity.GetEvents().Add(MakeChangeSubscription(handler, argument));
    entity.GetEvents().Purge();
}

void cGroupController::Unsubscribe(cSpaceEntity& entity, cEventFunction handler)
{
    entity.GetEvents().RemoveIf(
        [&](const cEvent& event) { return event.m_ID == ENTITY_EVENT_CHANGED && event.Calls(this, handler); });
}

void cGroupController::AddToTargetList(tArray<cSpaceEntity*>& list, cSpaceEntity* entity, cEventFunction onRemove,
                                       bool atFront)
{
    if (!entity || list.Contains(entity))
        return;
    SubscribeToChanges(*entity, onRemove, entity);
    if (atFront)
        list.InsertAt(0, entity);
    else
        list.Add(entity);
    cTargetListHolders::Get().Add(*entity, *this);
}

void cGroupController::RemoveFromTargetList(tArray<cSpaceEntity*>& list, cSpaceEntity* entity, cEventFunction onRemove)
{
    if (!entity)
        return;
    Unsubscribe(*entity, onRemove);
    if (list.Remove(entity, true))
        cTargetListHolders::Get().Remove(*entity, *this);
}

void cGroupController::ClearTargetList(tArray<cSpaceEntity*>& list, cEventFunction onRemove)
{
    while (!list.IsEmpty())
    {
        // A list of a load that failed before its pointers were set holds empty places.
        if (list[0])
        {
            Unsubscribe(*list[0], onRemove);
            cTargetListHolders::Get().Remove(*list[0], *this);
        }
        list.RemoveAt(0, false);
    }
}

void cGroupController::OnTargetListEntryLost(tArray<cSpaceEntity*>& list, cEntity* entity, cEventFunction onRemove)
{
    auto* spaceEntity = KindCast<cSpaceEntity>(entity);
    RemoveFromTargetList(list, spaceEntity, onRemove);
    if (auto* group = KindCast<cGroup>(entity))
        m_Group->RemoveEnemy(group);
    // So that the ships choose their targets again.
    m_Group->StopPods();
}

void cGroupController::AddTargetEntityCannon(cSpaceEntity* entity, bool atFront)
{
    AddToTargetList(m_TargetEntityCannonArray, entity,
                    cEventFunction::Of<&cGroupController::OnRemoveTargetEntityCannon>(), atFront);
}

void cGroupController::AddTargetEntityTurret(cSpaceEntity* entity, bool atFront)
{
    AddToTargetList(m_TargetEntityTurretArray, entity,
                    cEventFunction::Of<&cGroupController::OnRemoveTargetEntityTurret>(), atFront);
}

void cGroupController::AddTargetEntityBlaster(cSpaceEntity* entity, bool atFront)
{
    AddToTargetList(m_TargetEntityBlasterArray, entity,
                    cEventFunction::Of<&cGroupController::OnRemoveTargetEntityBlaster>(), atFront);
}

void cGroupController::RemoveTargetEntityCannon(cSpaceEntity* entity)
{
    RemoveFromTargetList(m_TargetEntityCannonArray, entity,
                         cEventFunction::Of<&cGroupController::OnRemoveTargetEntityCannon>());
}

void cGroupController::RemoveTargetEntityTurret(cSpaceEntity* entity)
{
    RemoveFromTargetList(m_TargetEntityTurretArray, entity,
                         cEventFunction::Of<&cGroupController::OnRemoveTargetEntityTurret>());
}

void cGroupController::RemoveTargetEntityBlaster(cSpaceEntity* entity)
{
    RemoveFromTargetList(m_TargetEntityBlasterArray, entity,
                         cEventFunction::Of<&cGroupController::OnRemoveTargetEntityBlaster>());
}

void cGroupController::ClearTargetEntityCannonArray()
{
    ClearTargetList(m_TargetEntityCannonArray, cEventFunction::Of<&cGroupController::OnRemoveTargetEntityCannon>());
}

void cGroupController::ClearTargetEntityTurretArray()
{
    ClearTargetList(m_TargetEntityTurretArray, cEventFunction::Of<&cGroupController::OnRemoveTargetEntityTurret>());
}

void cGroupController::ClearTargetEntityBlasterArray()
{
    ClearTargetList(m_TargetEntityBlasterArray, cEventFunction::Of<&cGroupController::OnRemoveTargetEntityBlaster>());
}

void cGroupController::ClearAllTargetLists()
{
    ClearTargetEntityCannonArray();
    ClearTargetEntityTurretArray();
    ClearTargetEntityBlasterArray();
}

void cGroupController::OnRemoveTargetEntityCannon(cEntity* entity)
{
    OnTargetListEntryLost(m_TargetEntityCannonArray, entity,
                          cEventFunction::Of<&cGroupController::OnRemoveTargetEntityCannon>());
}

void cGroupController::OnRemoveTargetEntityTurret(cEntity* entity)
{
    OnTargetListEntryLost(m_TargetEntityTurretArray, entity,
                          cEventFunction::Of<&cGroupController::OnRemoveTargetEntityTurret>());
}

void cGroupController::OnRemoveTargetEntityBlaster(cEntity* entity)
{
    OnTargetListEntryLost(m_TargetEntityBlasterArray, entity,
                          cEventFunction::Of<&cGroupController::OnRemoveTargetEntityBlaster>());
}
