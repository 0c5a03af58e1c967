#include "COMMON/Sound/SoundServer.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GUI/StarMap/3dPosSelector.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/World.h"

// The keys that order the selected groups without a click on a target: move to a point chosen in 3D, stop, jump to
// the signaller and a waypoint under the cursor. Every order is a command that the group's controller sends.

cGroup* cStarmapScreen::CommandableGroup(int index) const
{
    auto* group = KindCast<cGroup>(GetSelected(index));
    const cWorld* world = cWorld::GetIfExists();
    if (!group || !world || group->GetOwner() != world->GetOwnEmpire() || !group->m_PlayerCanCommand)
        return nullptr;
    return group;
}

void cStarmapScreen::OnMoveKey()
{
    if (m_MouseMode == MOUSE_CHOOSE_POINT)
    {
        c3dPosSelector::Get().ToggleHeightMode();
        return;
    }
    if (m_MouseMode != MOUSE_PLAIN)
        return;
    bool anyCanMove = false;
    for (int i = 0; i < GetSelectedCount() && !anyCanMove; ++i)
        if (const cGroup* group = CommandableGroup(i))
            anyCanMove = group->GetController().CanExecutePosCommand(cGroupController::MOVE, {0, 0, 0}, false);
    if (!anyCanMove)
        return;
    SetMouseMode(MOUSE_CHOOSE_POINT);
    c3dPosSelector::Get().Start(tVec3<double>(GetSelected(0)->GetPosition()),
                                MakeCallback<&cStarmapScreen::OnMoveTargetChosen>(this));
}

void cStarmapScreen::OnMoveTargetChosen()
{
    MoveSelectedGroups(tVec3<float>(c3dPosSelector::Get().GetPosition()), {});
}

float cStarmapScreen::SlowestSelectedSpeed() const
{
    // A group that cannot move at all (speed 0) sets no pace; it used to restart the search for the slowest.
    float slowest = 0;
    for (int i = 0; i < GetSelectedCount(); ++i)
    {
        const auto* group = KindCast<cGroup>(GetSelected(i));
        if (!group || group->m_Deployed)
            continue;
        const float speed = group->GetMaxSpeed();
        if (speed > 0 && (slowest == 0 || speed < slowest))
            slowest = speed;
    }
    return slowest;
}

void cStarmapScreen::MoveSelectedGroups(tVec3<float> point, cMoveFlags flags)
{
    const float speed = SlowestSelectedSpeed();
    cGroup* speaker = nullptr;
    for (int i = 0; i < GetSelectedCount(); ++i)
    {
        cGroup* group = CommandableGroup(i);
        if (!group)
            continue;
        group->GetController().SendPosCommand(cGroupController::MOVE, point, flags);
        group->SendSetMaxSpeed(speed);
        if (!group->m_Hero && group->m_SelectionSound)
            speaker = group;
    }
    if (speaker)
        PlayReply("Move", *speaker);
}

void cStarmapScreen::OnStopKey()
{
    for (int i = 0; i < GetSelectedCount(); ++i)
        if (cGroup* group = CommandableGroup(i))
            group->GetController().SendCommand(cGroupController::STOP);
}

void cStarmapScreen::OnJumpToSignallerKey()
{
    while (!m_Selection.IsEmpty())
    {
        cSpaceEntity* first = GetSelected(0);
        cGroup* group = CommandableGroup(0);
        DeselectEntity(first);
        if (!m_Selection.IsEmpty() && GetSelected(0) == first)
            RemoveFromSelection(first);
        // The allied computer groups that escort the group jump with it, as from the command menu.
        if (group && group->GetController().CanExecuteCommand(cGroupController::SIGNALLER_JUMP, false))
            group->OrderGuardsCommand14();
    }
}

void cStarmapScreen::OnPlaceWaypointKey()
{
    if (m_Selection.IsEmpty())
        return;
    const float z0 = GetSelected(0)->GetPosition().z;
    tVec3<double> point;
    if (!MouseOnPlane({0, 0, z0}, {0, 0, 1}, point))
        return;
    bool queueOnly = false;
    for (int i = 0; i < GetSelectedCount() && !queueOnly; ++i)
        if (const cGroup* group = CommandableGroup(i))
            for (cShip* ship : group->GetMembers())
                queueOnly = queueOnly || IsEntityUnderCursor(ship);
    MoveSelectedGroups(tVec3<float>(point), {.m_HoldForPatrol = true, .m_QueueOnly = queueOnly});
}
