#include "COMMON/Network/MPApi.h"
#include "COMMON/Overlay/Mouse.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/Sound/SoundServer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/Spy.h"
#include "game/Entities/Special/Trader.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/StarMap/StarMapView.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/EconomyCommands.h"
#include "game/Settings/Options.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The player's hand on the map: presses, holds and releases of the mouse buttons become a selection, a camera drag
// or an order for the selected groups. Orders leave as game messages and nothing else.

namespace
{
constexpr int SHIFT_KEY = 0x10;
constexpr int CTRL_KEY = 0x11;
constexpr int ALT_KEY = 0x12;
constexpr uint32_t DOUBLE_CLICK_MS = 500;
constexpr int BOX_START_DISTANCE = 6;
constexpr float REPLY_VOLUME = 80;
constexpr float REDIRECT_VOLUME = 80;
constexpr float DRAG_SPEED = 50;
constexpr float ZOOM_STEP = 0.99f;

int ShownSystemID()
{
    return StarmapView::ShownSystemID();
}

tVec2<int> WholeMouse()
{
    return MouseState().GetWholePosition();
}

/// The solar-system editor leaves the map free within its background only: around it stand its lists, its bar and
/// its panels, whose pictures take no hits of their own.
bool IsOverEditorPanel()
{
    const cVelloc* velloc = cVelloc::Get();
    const cVellocScreen* editor = velloc ? velloc->FindScreen("Editor") : nullptr;
    const cVellocControl* map = editor && editor->m_Active ? editor->FindControl("Background") : nullptr;
    if (!map)
        return false;
    const cVellocRect free = map->GetArea().GetRect();
    const tVec2<float> mouse = MouseState().m_Position;
    return mouse.x < free.x || mouse.x >= free.x + free.width || mouse.y < free.y || mouse.y >= free.y + free.height;
}

bool IsAltDown()
{
    return GameUI().IsKeyDown(ALT_KEY);
}

bool IsOwnedByPlayer(const cSpaceEntity* entity)
{
    return entity && entity->GetOwner() && entity->GetOwner() == cStarmapScreen::OwnEmpire();
}

float SquaredDistance(const tVec3<float>& a, const tVec3<float>& b)
{
    const tVec3<float> d = a - b;
    return Dot(d, d);
}

cReplyingUnit ReplyingUnitOf(const cSpaceEntity& entity)
{
    cReplyingUnit unit;
    unit.m_InShownSystem = entity.IsInShownSolarSystem();
    const auto* ship = KindCast<cShip>(&entity);
    const auto* group = ship ? ship->GetGroup() : KindCast<cGroup>(&entity);
    unit.m_Male = group && group->m_Gender;
    unit.m_UnderProduction = ship && ship->m_UnderProduction;
    return unit;
}
} // namespace

void cStarmapScreen::PlayReply(const char* reply, const cSpaceEntity& entity)
{
    if (!IsEditorShown())
        cSoundServer::Get().PlayUnitReply(reply, ReplyingUnitOf(entity), REPLY_VOLUME);
}

bool cStarmapScreen::IsSwitchPending()
{
    const cGuiHelper* helper = cGuiHelper::GetIfExists();
    return helper && helper->IsSwitchUnderWay();
}

bool cStarmapScreen::MouseOnPlane(const tVec3<double>& point, const tVec3<double>& normal, tVec3<double>& hit) const
{
    // A ray along the plane meets it nowhere; an order to such a point would carry no position at all.
    const std::optional<tVec3<double>> found = cGuiHelper::IntersectMouseRay(point, normal);
    if (found)
        hit = *found;
    return found.has_value();
}

bool cStarmapScreen::IsPointerCovered() const
{
    return IsScreenActive("EffectEditor") || IsOverInfoPanel(MouseState().m_Position) || IsOverEditorPanel();
}

void cStarmapScreen::OnBackgroundLeftPressed()
{
    m_LeftDown = true;
    m_RightHeldDuringLeft = false;
    if (IsSwitchPending())
        return;
    if (IsPointerCovered())
    {
        // A press on the panel or the editor picks nothing behind it, starts no box, and leaves the selection as it is.
        m_PickedEntity = nullptr;
        m_PickPending = false;
        m_BoxStartX = m_BoxStartY = -1;
        return;
    }
    if (!MouseState().m_Held.m_Right && m_MouseMode != MOUSE_FORCED_MOVE)
    {
        const uint32_t now = static_cast<uint32_t>(Os::NowMilliseconds());
        const bool doubleClick =
            now - m_LastLeftPressTime <= DOUBLE_CLICK_MS && !IsShiftDown() && !m_Selection.IsEmpty();
        if (doubleClick)
            FocusOnSelection();
        else
            PickAtPress(now);
    }
    const tVec2<int> mouse = WholeMouse();
    m_BoxStartX = mouse.x;
    m_BoxStartY = mouse.y;
    m_BoxShip = nullptr;
}

void cStarmapScreen::FocusOnSelection()
{
    m_LastLeftPressTime = 0;
    if (m_FollowMode > 0)
        SetFollowedEntity(GetSelected(0));
    if (ViewModes().m_ZoomOut)
        ToggleZoomOutMode(true);
    FocusCameraOnEntity(GetSelected(0), false);
}

void cStarmapScreen::PickAtPress(uint32_t now)
{
    m_PickedEntity = nullptr;
    const int shown = ShownSystemID();
    const tVec3<float> eye = m_Camera ? m_Camera->m_Pos : tVec3<float>{0, 0, 0};
    // The pointer over an entity's model takes that one, before a zoomed-out icon whose square holds the pointer,
    // and both before what the pointer is only near: a small one close beside it, a squad beside a moon, may stand
    // nearer to the camera, but is not where the pointer is. Within a rank the nearest to the camera comes first.
    struct cCandidate
    {
        cSpaceEntity* m_Entity;
        int m_Rank;
        float m_Distance;
    };
    std::vector<cCandidate> candidates;
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
    {
        if (!entity.IsAlive() || entity.GetSolarSystemID() != shown || !entity.GetBase() ||
            !entity.IsVisibleTo(cStarmapScreen::OwnEmpire()))
            continue;
        const eHitTest hit = HitTestWithLabel(&entity);
        if (hit != HIT_YES && hit != HIT_ICON && hit != HIT_NEAR)
            continue;
        const int rank = hit == HIT_YES ? 0 : hit == HIT_ICON ? 1 : 2;
        candidates.push_back({&entity, rank, SquaredDistance(entity.GetPosition(), eye)});
    }
    // The first of equals stays first.
    std::ranges::stable_sort(candidates, [](const cCandidate& a, const cCandidate& b) {
        return a.m_Rank != b.m_Rank ? a.m_Rank < b.m_Rank : a.m_Distance < b.m_Distance;
    });
    // What the pointer is only near counts only where it is over nothing.
    if (!candidates.empty() && candidates.front().m_Rank < 2)
        std::erase_if(candidates, [](const cCandidate& c) { return c.m_Rank == 2; });
    if (candidates.empty())
        m_PickPending = false;
    else
    {
        // A second press on a selected unit that hides another behind it picks the one behind: the next one that
        // stands for something else, so that a squad's other ships do not hide what lies behind them.
        const auto unitOf = [](cSpaceEntity* entity) {
            cSpaceEntity* unit = entity->GetControlUnit();
            return unit ? unit : entity;
        };
        cSpaceEntity* first = candidates.front().m_Entity;
        cSpaceEntity* behind = nullptr;
        if (IsInSelection(first))
            for (const cCandidate& c : candidates)
                if (unitOf(c.m_Entity) != unitOf(first))
                {
                    behind = c.m_Entity;
                    break;
                }
        m_PickedEntity = behind ? behind : first;
        m_PickPending = true;
    }
    m_LastLeftPressTime = now;
    if (!m_PickedEntity && !m_Selection.IsEmpty())
        KeepPressOnSelection();
}

void cStarmapScreen::KeepPressOnSelection()
{
    for (int i = 0; i < GetSelectedCount(); ++i)
    {
        cSpaceEntity* item = GetSelected(i);
        auto* group = KindCast<cGroup>(item);
        if (!group)
        {
            if (IsEntityUnderCursor(item))
                m_PickedEntity = item;
            continue;
        }
        for (cShip* ship : group->GetMembers())
            if (IsEntityUnderCursor(ship))
                m_PickedEntity = group;
    }
}

void cStarmapScreen::OnBackgroundLeftHeld()
{
    m_LeftHeldDuringRight = true;
    if (IsSwitchPending() || IsScreenActive("EffectEditor") || MouseState().m_Held.m_Right ||
        m_MouseMode != MOUSE_PLAIN || m_BoxStartX == -1 || IsScreenActive("Win"))
        return;
    const tVec2<int> mouse = WholeMouse();
    if (std::abs(mouse.x - m_BoxStartX) <= BOX_START_DISTANCE || std::abs(mouse.y - m_BoxStartY) <= BOX_START_DISTANCE)
        return;
    SetMouseMode(MOUSE_BOX);
    m_BoxEndX = mouse.x;
    m_BoxEndY = mouse.y;
    if (m_PickedEntity && m_PickPending)
    {
        auto* ship = KindCast<cShip>(m_PickedEntity);
        if (ship && IsOwnedByPlayer(ship) && ship->GetSolarSystemID() == ShownSystemID() && !KindCast<cTrader>(ship))
        {
            m_BoxShip = ship;
            m_PickedEntity = nullptr;
            m_PickPending = false;
        }
    }
}

void cStarmapScreen::OnBackgroundLeftReleased()
{
    m_LeftDown = false;
    if (IsSwitchPending())
        return;
    if (m_MouseMode == MOUSE_BOX)
    {
        SelectInBox();
        return;
    }
    if (m_ZoomDragged)
    {
        m_ZoomDragged = false;
        return;
    }
    const cVellocControl* under = m_Screen ? m_Screen->GetControlAt(WholeMouse().x, WholeMouse().y) : nullptr;
    if (!m_PickedEntity && !MouseState().m_Held.m_Right && !m_RightHeldDuringLeft && !IsShiftDown() &&
        m_MouseMode == MOUSE_PLAIN && under && under->m_Name == "Background" && !IsPointerCovered())
        ClearSelection();
}

void cStarmapScreen::SelectInBox()
{
    if (!IsShiftDown())
        ClearSelection();
    const cSpaceEntity* reply = nullptr;
    if (m_BoxShip)
    {
        SelectEntity(m_BoxShip, true);
        const auto* ship = KindCast<cShip>(m_BoxShip);
        if (!ship || !ship->GetGroup() || !ship->GetGroup()->m_Hero)
            reply = m_BoxShip;
    }
    const int left = std::min(m_BoxStartX, m_BoxEndX);
    const int right = std::max(m_BoxStartX, m_BoxEndX);
    const int top = std::min(m_BoxStartY, m_BoxEndY);
    const int bottom = std::max(m_BoxStartY, m_BoxEndY);
    const cWorld* world = cWorld::GetIfExists();
    const cSolarSystem* system = world ? world->GetActiveSolarSystem() : nullptr;
    if (system && system->GetScene())
        for (cShip& ship : AllProducts<cShip>())
        {
            const cGroup* group = ship.GetGroup();
            const bool own = IsOwnedByPlayer(&ship) || (group && IsOwnedByPlayer(group));
            if (!ship.IsAlive() || ship.GetSolarSystemID() != ShownSystemID() ||
                !ship.IsVisibleTo(cStarmapScreen::OwnEmpire()) || KindCast<cTrader>(&ship) || !own || !ship.GetModel())
                continue;
            const tVec4 p = ship.GetModel()->ProjectOriginToScreen(*system->GetScene());
            if (!(left < p.x && p.x < right && top < p.y && p.y < bottom))
                continue;
            SelectEntity(&ship, true);
            if ((!group || !group->m_Hero) && ship.HasSelectionSound())
                reply = &ship;
        }
    if (reply)
        PlayReply("SquadSelection", *reply);
}

void cStarmapScreen::OnScreenLeftReleased()
{
    m_LeftDown = false;
    if (IsSwitchPending())
        return;
    CloseStartMenu();
    m_PlanetMarks.RemoveAll();
    if (m_MouseMode == MOUSE_SYSTEM_LIST || m_MouseMode == MOUSE_SQUAD_LIST)
    {
        EndListChoice();
        return;
    }
    if (m_MouseMode == MOUSE_BOX)
    {
        SetMouseMode(MOUSE_PLAIN);
        return;
    }
    if (m_MouseMode == MOUSE_CHOOSE_POINT)
        return;
    if (m_PickPending)
    {
        SelectPicked();
    }
    if (!MouseState().m_Held.m_Right)
        m_CameraDragged = false;
    m_BoxStartX = m_BoxStartY = -1;
}

void cStarmapScreen::SelectPicked()
{
    cSpaceEntity* picked = m_PickedEntity;
    m_PickPending = false;
    if (!picked)
        return;
    const auto* group = KindCast<cGroup>(picked);
    if (!IsInSelection(picked) && IsOwnedByPlayer(picked) && (group || KindCast<cShip>(picked)) &&
        (!group || group->m_SelectionSound))
        PlayReply("SquadSelection", *picked);
    SelectEntity(picked, false);
}

void cStarmapScreen::OnBackgroundRightPressed()
{
    m_RightDown = true;
    m_LeftHeldDuringRight = false;
    if (IsSwitchPending())
        return;
    const tVec2<int> mouse = WholeMouse();
    m_RightPressX = static_cast<float>(mouse.x);
    m_RightPressY = static_cast<float>(mouse.y);
    m_DragAllowance = m_MouseMode == MOUSE_CHOOSE_POINT ? 10.0f : 0.0f;
    cSpaceEntity* first = GetSelected(0);
    if (first && KindCast<cGroup>(first))
    {
        if (m_MouseMode == MOUSE_PLAIN)
            m_DragAllowance = 10;
        const bool targetable = KindCast<cShip>(first) || KindCast<cGroup>(first) || KindCast<cPlanet>(first);
        if (m_HoverEntity && !MouseState().m_Held.m_Left && !m_CameraDragged && targetable)
            m_DragAllowance = 0;
    }
}

void cStarmapScreen::OnBackgroundRightHeld()
{
    m_RightHeldDuringLeft = true;
    if (IsSwitchPending())
        return;
    if (IsAltDown() && !m_Selection.IsEmpty() && m_MouseMode == MOUSE_FORCED_MOVE)
        SendForcedMove();
    m_PickPending = false;

    const tVec2<int> mouse = WholeMouse();
    float dx = static_cast<float>(mouse.x) - m_RightPressX;
    float dy = static_cast<float>(mouse.y) - m_RightPressY;
    m_DragAllowance -= std::sqrt(dx * dx + dy * dy);
    const int reverse = cOptions::Get().ReverseMouse;
    if (reverse == 1 || reverse == 3)
        dx = -dx;
    if (reverse == 2 || reverse == 3)
        dy = -dy;

    if (dx != 0 || dy != 0)
    {
        if (m_DragAllowance >= 0)
        {
            m_RightPressX = static_cast<float>(mouse.x);
            m_RightPressY = static_cast<float>(mouse.y);
        }
        else
            DragCamera(dx, dy, reverse == 2 || reverse == 3);
    }
    if (m_MouseMode == MOUSE_BOX)
        SetMouseMode(MOUSE_PLAIN);
}

void cStarmapScreen::SendForcedMove()
{
    for (int i = 0; i < GetSelectedCount(); ++i)
    {
        auto* group = KindCast<cGroup>(GetSelected(i));
        if (!group || !IsOwnedByPlayer(group) || !m_HoverEntity)
            continue;
        cGroupController& controller = group->GetController();
        if (!controller.CanExecutePosCommand(cGroupController::MOVE, {0, 0, 0}, false) || !group->m_PlayerCanCommand ||
            group->ContainsShip(KindCast<cShip>(m_HoverEntity)))
            continue;
        controller.SendPosCommand(cGroupController::MOVE, m_HoverEntity->GetPosition(), {});
        SetMouseMode(MOUSE_PLAIN);
    }
}

void cStarmapScreen::DragCamera(float dx, float dy, bool reversedY)
{
    cMouse& cursor = cMouse::Get();
    if (!m_CursorFrozen)
        cursor.Hide();
    m_CameraDragged = true;
    m_CursorFrozen = true;
    cursor.SetFrozen(true);
    if (cCameraEntity* camera = m_Camera)
    {
        if (MouseState().m_Held.m_Left)
        {
            m_ZoomDragged = true;
            float distance = camera->m_DistanceTargetFlag ? camera->m_DistanceTarget : camera->m_Distance;
            // Each started pixel counts; the zoom direction does not follow the reversed-mouse setting.
            const int steps = static_cast<int>(std::ceil(std::abs(dy)));
            const bool away = (dy > 0) != reversedY;
            for (int i = 0; i < steps; ++i)
                distance = away ? distance / ZOOM_STEP : distance * ZOOM_STEP;
            camera->SetDistanceTarget(distance, DRAG_SPEED);
        }
        else
        {
            const float pitch = camera->m_PitchTargetFlag ? camera->m_PitchTarget : camera->m_Pitch;
            camera->SetPitchTarget(pitch - dy, DRAG_SPEED);
            if (!ViewModes().m_ZoomOut || ViewModes().m_ZoomOutRotation)
            {
                const float rotate = camera->m_RotateTargetFlag ? camera->m_RotateTarget : camera->m_Rotate;
                camera->SetRotateTarget(rotate - dx, DRAG_SPEED);
            }
        }
    }
    cursor.SetVirtualPosition(static_cast<int>(m_RightPressX), static_cast<int>(m_RightPressY));
}

void cStarmapScreen::IssueCommand()
{
    m_RightDown = false;
    if (IsSwitchPending())
        return;
    if (!m_AnimMode && !ViewModes().m_CameraFlight)
    {
        cMouse::Get().Show();
        cMouse::Get().SetFrozen(false);
    }
    const bool leftUp = !MouseState().m_Held.m_Left;
    // A click on the panel or the editor orders nothing to the point behind it.
    cSpaceEntity* first = IsPointerCovered() ? nullptr : GetSelected(0);
    if (m_MouseMode == MOUSE_PLAIN && leftUp && !m_CameraDragged && first && KindCast<cGroup>(first))
        IssueGroupOrders();
    else if (m_MouseMode == MOUSE_PRODUCTION_REDIRECT && m_HoverEntity && first && leftUp && !m_CameraDragged)
        SendProductionRedirects();
    else if (m_MouseMode == MOUSE_JUMP_REDIRECT && m_HoverEntity && first && leftUp && !m_CameraDragged)
        SendJumpRedirects();
    if (leftUp)
        m_CameraDragged = false;
    m_CursorFrozen = false;
}

void cStarmapScreen::IssueGroupOrders()
{
    bool handled = false;
    bool attackReply = false;
    if (cSpaceEntity* target = m_HoverEntity)
    {
        if (KindCast<cShip>(target) && target->m_HighlightOn)
        {
            OpenEntityMenu();
            handled = true;
        }
        if (!IsEntityMenuOpen())
            for (int i = 0; i < GetSelectedCount(); ++i)
                handled = SendTargetCommand(KindCast<cGroup>(GetSelected(i)), target, attackReply) || handled;
        if (attackReply)
            if (const auto* group = KindCast<cGroup>(GetSelected(0)))
                cSoundServer::Get().PlaySpeech(group->m_Gender ? "AttackM" : "AttackF", REPLY_VOLUME);
    }
    if (handled || m_Selection.IsEmpty() || m_LeftHeldDuringRight)
        return;
    const tVec3<float> origin = GetSelected(0)->GetPosition();
    tVec3<double> point;
    if (MouseOnPlane({0, 0, origin.z}, {0, 0, 1}, point))
        MoveSelectedGroups(tVec3<float>(point), {});
}

cOrderKeys cStarmapScreen::HeldOrderKeys()
{
    return {.m_Ctrl = GameUI().IsKeyDown(CTRL_KEY), .m_Shift = GameUI().IsKeyDown(SHIFT_KEY)};
}

bool cStarmapScreen::SendTargetCommand(cGroup* group, cSpaceEntity* target, bool& attackReply)
{
    if (!group || !group->GetFirstShip())
        return false;
    cGroupController& controller = group->GetController();
    const int command = controller.GetDefaultCommand(target, HeldOrderKeys());
    if (command == cGroupController::STOP)
        return false;
    const auto* spy = KindCast<cSpy>(group->GetFirstShip());
    if (spy && command == cGroupController::SPYING)
        controller.SendSpyCommand(command, target, spy->m_DefaultMission);
    else
    {
        // The order ends an escape, and a squad that has got out of the fight attacks; one still under fire breaks
        // off again at once. The player reads why it turns away, and hears no battle cry from it.
        const bool turnsAway = command == cGroupController::ATTACK && group->IsEscaping() && group->IsInCombat();
        if (turnsAway)
            cGuiHelper::Get().AddSystemMessage(group->GetDisplayName() + " #iC_STARMAP_60#", 0xFFFFFFFF, "");
        else if (command == cGroupController::ATTACK && !group->m_Hero && target->IsAttackable())
            attackReply = true;
        controller.SendEntityCommand(command, target);
    }
    return true;
}

void cStarmapScreen::SendProductionRedirects()
{
    for (int i = 0; i < GetSelectedCount(); ++i)
    {
        cSpaceEntity* planet = GetSelected(i);
        if (!KindCast<cPlanet>(planet) || !IsOwnedByPlayer(planet))
            continue;
        const cSpaceEntity* target = m_HoverEntity == planet ? nullptr : m_HoverEntity;
        // Heard by the player who gave the order, not on every machine that carries it out.
        if (target)
            cSoundServer::Get().PlayEffect("PROD_REDIRECT", REDIRECT_VOLUME);
        cMPApi::Get().Send(MakeRef<cPlanetProductionRedirectMessage>(planet, target));
        SetMouseMode(MOUSE_PLAIN);
    }
}

void cStarmapScreen::SendJumpRedirects()
{
    for (int i = 0; i < GetSelectedCount(); ++i)
    {
        cSpaceEntity* node = GetSelected(i);
        if (!KindCast<cJumpNode>(node))
            continue;
        const cSpaceEntity* target = m_HoverEntity == node ? nullptr : m_HoverEntity;
        if (!target)
            ProgLog.Write("StarmapScreen - JumpRedirection Off");
        cMPApi::Get().Send(MakeRef<cJumpRedirectMessage>(node, target, cStarmapScreen::OwnEmpire()));
        SetMouseMode(MOUSE_PLAIN);
    }
}
