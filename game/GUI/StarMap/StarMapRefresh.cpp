#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Overlay/Mouse.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Lights/DirectionalLight.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/StarMap/3dPosSelector.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/StarMap/StarMapView.h"
#include "game/GameLogic/Game.h"

#include <algorithm>

// The star map's two interface refreshes on real time: 30 a second for what lies under the mouse, the cursor, the
// sliding panels and the pickers; 60 a second for its animations.

namespace
{
constexpr float PANEL_SLIDE = 80;
constexpr float PICKER_SLIDE = 0.05f;
// A panel element is opaque in place and gone 102 units to the left.
constexpr float PANEL_ALPHA_PER_UNIT = 2.5f;
constexpr float OPAQUE = 255;
constexpr float LABEL_FADE_STEP = 8;
constexpr int REFRESH_COUNT_LIMIT = 300;
constexpr float ANIM_PHASE_STEP = 0.1f;
// The map's tracks run faster than the interface's own 4000 units a second.
constexpr float TRACK_UNITS_PER_SECOND = 1200 * 8;
constexpr const char* PLAIN_CURSOR = "Sima";
constexpr const char* STOP_CURSOR = "COMMAND_STOP";

void Slide(cStarmapScreen::cPanelRecord& element, float step)
{
    ApproachVec3(element.m_Offset, element.m_TargetOffset, step);
}

/// Whether a pointer still names a live space entity; it is compared, never followed, before that is known.
bool IsFiled(const cSpaceEntity* entity)
{
    for (const cSpaceEntity& candidate : AllProducts<cSpaceEntity>())
        if (&candidate == entity)
            return true;
    return false;
}
} // namespace

void cStarmapScreen::SetMouseOverEntity(cSpaceEntity* entity)
{
    if (entity == m_HoverEntity)
        return;
    if (m_HoverEntity)
        m_HoverEntity->GetEvents().Remove<&cStarmapScreen::OnMouseOverEntityChanged>(ENTITY_EVENT_CHANGED, this);
    m_HoverEntity = entity;
    if (entity)
        entity->GetEvents().Add(cEvent::Make<&cStarmapScreen::OnMouseOverEntityChanged>(ENTITY_EVENT_CHANGED, this));
}

void cStarmapScreen::OnMouseOverEntityChanged()
{
    SetMouseOverEntity(nullptr);
}

uint32_t cStarmapScreen::Refresh30Fps()
{
    PROFILE_SCOPE("GUI", "Starmap_Refresh30Fps");
    m_GroupLabels.RemoveAll();
    m_MarkedGroups.RemoveAll();
    UpdatePings();
    c3dPosSelector::Get().RefreshFade();
    cMouse::Get().SetCursor(PLAIN_CURSOR);
    m_Camera = WorldCamera();
    if (m_Camera)
    {
        const tVec2<float> mouse = MouseState().m_Position;
        m_MouseRay = m_Camera->GetSceneCamera().GetPickRay(mouse.x, mouse.y);
    }
    // The entity is looked for before the old one is let go, so that one that stays under the mouse keeps its
    // subscription instead of taking a new one at every refresh.
    SetMouseOverEntity(FindEntityUnderMouse());
    ShowCommandCursor();
    SlidePanels();
    if (m_InterfaceLightA)
        m_InterfaceLightA->SetDirection({0, 1, 0});
    if (m_InterfaceLightB)
        m_InterfaceLightB->SetDirection({0, -1, 0});

    RefreshSystemButtons();
    RefreshPlanetPicker();
    PlaceSquadButtonModels();
    RefreshSquadPicker();

    const auto inPlace = [](const cPanelRecord& element) { return element.m_Offset == element.m_TargetOffset; };
    if (m_Closing && std::ranges::all_of(m_SystemPanels, inPlace))
    {
        m_Closing = false;
        m_CloseRequest = true;
    }
    if (m_LabelResetCounter < REFRESH_COUNT_LIMIT)
        ++m_LabelResetCounter;
    return TIMER_KEEP;
}

cSpaceEntity* cStarmapScreen::FindEntityUnderMouse()
{
    if (IsPointerCovered())
        return nullptr;
    const cEmpire* own = StarmapView::OwnEmpire();
    const auto isPicked = [this, own](cSpaceEntity& entity) {
        return StarmapView::IsAliveInShownSystem(entity) && entity.IsVisibleTo(own) && IsEntityUnderMouse(&entity);
    };
    // An entity whose model the pointer is over comes before a zoomed-out icon whose square holds the pointer, and
    // that before one that the pointer is only near.
    cSpaceEntity* found = nullptr;
    cSpaceEntity* onIcon = nullptr;
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
    {
        if (!StarmapView::IsAliveInShownSystem(entity) || !entity.IsVisibleTo(own))
            continue;
        const eHitTest hit = HitTestEntity(&entity);
        if (hit == HIT_YES)
        {
            found = &entity;
            onIcon = nullptr;
            break;
        }
        if (hit == HIT_ICON && !onIcon)
            onIcon = &entity;
        if (hit == HIT_NEAR && !found)
            found = &entity;
    }
    if (onIcon)
        found = onIcon;
    // A jump node wins over whatever lies under it.
    for (cJumpNode& node : AllProducts<cJumpNode>())
        if (isPicked(node))
            return &node;
    if (!ViewModes().m_ZoomOut || found)
        return found;
    const tVec2<float> mouse = MouseState().m_Position;
    for (const cLabelHit& area : m_LabelHits)
        if (area.m_Left < mouse.x && mouse.x < area.m_Right && area.m_Top < mouse.y && mouse.y < area.m_Bottom &&
            IsFiled(area.m_Entity))
            return area.m_Entity;
    return nullptr;
}

void cStarmapScreen::ShowCommandCursor()
{
    if (m_MouseMode == MOUSE_CHOOSE_POINT || m_Selection.IsEmpty() || !m_HoverEntity ||
        (m_Screen && m_Screen->m_InputLock))
        return;
    CString cursor = STOP_CURSOR;
    for (cSpaceEntity* entry : m_Selection)
        if (const auto* group = KindCast<cGroup>(entry))
        {
            CString command = group->GetController().GetDefaultCommandName(m_HoverEntity, HeldOrderKeys());
            if (command != STOP_CURSOR)
                cursor = std::move(command);
        }
    cMouse::Get().SetCursor(cursor.Str());
}

void cStarmapScreen::SlidePanels()
{
    const auto slideButton = [](cPanelRecord& element) {
        Slide(element, PANEL_SLIDE);
        element.m_Start = element.m_Offset.x * PANEL_ALPHA_PER_UNIT + OPAQUE;
    };
    std::ranges::for_each(m_SystemPanels, slideButton);
    std::ranges::for_each(m_SquadPanels, slideButton);
    for (cPanelRecord& slot : m_PlanetList)
        Slide(slot, PICKER_SLIDE);
}

uint32_t cStarmapScreen::Refresh60Fps()
{
    PROFILE_SCOPE("GUI", "Starmap_Refresh60Fps");
    m_BlinkPhase += ANIM_PHASE_STEP;
    cGuiHelper::UpdateTracks(m_Tracks, AnimTimerServer().GetFrameTime() * TRACK_UNITS_PER_SECOND);
    c3dPosSelector::Get().RefreshPulse();
    RefreshAutoCamera();
    if (m_LabelsDrawn && m_NamesShown)
        m_NamesFade = std::min(m_NamesFade + LABEL_FADE_STEP, OPAQUE);
    else
        m_NamesFade = std::max(m_NamesFade - LABEL_FADE_STEP, 0.0f);
    if (cGame::Get().m_Frozen)
        RefreshSpecialCamera();
    return TIMER_KEEP;
}
