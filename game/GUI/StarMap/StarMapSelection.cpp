#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Scene/Models/Model.h"
#include "game/Entities/Core/BaseSpaceEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/Trader.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/StarMap/StarMapView.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"

#include <algorithm>

// The player's selection, which every order and information screen reads. An entry is the entity that takes
// commands for what was clicked (a grouped ship is represented by its group); each entry is watched, so that one
// that dies, changes owner or hides from the player leaves the list at once.

namespace
{
constexpr int SHIFT_KEY = 0x10;
constexpr float NEAR_MISS_DISTANCE = 14.0f;
constexpr float ZOOM_ICON_HALF_SIZE = 12.0f;

bool IsShipOrGroup(const cSpaceEntity* entity)
{
    return KindCast<cShip>(entity) || KindCast<cGroup>(entity);
}

bool IsShownToPlayer(cSpaceEntity* entity)
{
    return StarmapView::IsShownToPlayer(*entity);
}

cSpaceEntity* TargetOf(cSpaceEntity* entity)
{
    cSpaceEntity* target = entity->GetControlUnit();
    return target ? target : entity;
}
} // namespace

bool cStarmapScreen::IsShiftDown()
{
    return GameUI().IsKeyDown(SHIFT_KEY);
}

bool cStarmapScreen::IsEditorShown()
{
    return IsScreenActive("Editor");
}

cSpaceEntity* cStarmapScreen::GetSelected(int index) const
{
    if (m_Selection.IsEmpty())
        return nullptr;
    cSpaceEntity* entry = m_Selection[index];
    return IsEditorShown() ? entry : TargetOf(entry);
}

cSpaceEntity* cStarmapScreen::FirstSelectedOnMap()
{
    const cStarmapScreen* map = GetIfExists();
    return map ? map->GetSelected(0) : nullptr;
}

cSpaceEntity* cStarmapScreen::GetSelectedRaw(int index) const
{
    return m_Selection[index];
}

bool cStarmapScreen::SelectionHasOwner(bool own) const
{
    const cEmpire* ownEmpire = cStarmapScreen::OwnEmpire();
    for (int i = 0; i < GetSelectedCount(); ++i)
        if ((GetSelected(i)->GetOwner() == ownEmpire) == own)
            return true;
    return false;
}

void cStarmapScreen::SelectEntity(cSpaceEntity* entity, bool add)
{
    if (!entity || !IsShipOrGroup(entity))
        ExitSpecialCameraMode();
    if (!entity)
        return;
    const bool editor = IsEditorShown();
    if (!editor && !IsShownToPlayer(entity))
        return;

    const bool shift = IsShiftDown();
    const bool selected = IsInSelection(entity);
    if (KindCast<cPlanet>(entity) || KindCast<cTrader>(entity) || !shift)
    {
        if (selected && shift)
        {
            ClearSelection();
            return;
        }
        if (!add)
            ClearSelection();
    }

    const bool own = entity->GetOwner() == cStarmapScreen::OwnEmpire();
    if (SelectionHasOwner(!own))
        ClearSelection();
    for (int i = 0; i < GetSelectedCount(); ++i)
        if (const auto* group = KindCast<cGroup>(GetSelected(i)))
            if (KindCast<cTrader>(group->GetFirstShip()))
            {
                ClearSelection();
                break;
            }

    // What was cleared above no longer counts as selected: a click on one of the selected units keeps it alone.
    const bool stillSelected = IsInSelection(entity);
    if (stillSelected && shift && !add)
    {
        DeselectEntity(entity);
        return;
    }
    if (stillSelected)
        return;
    if (IsActive() && IsShipOrGroup(entity) && !m_Selection.IsEmpty() && KindCast<cPlanet>(GetSelected(0)))
        ClearSelection();

    cSpaceEntity* stored = editor ? entity : TargetOf(entity);
    m_Selection.Add(stored);
    Watch(*stored);
    stored->StartHighlight();
}

bool cStarmapScreen::IsInSelection(cSpaceEntity* entity) const
{
    cSpaceEntity* target = IsEditorShown() ? entity : TargetOf(entity);
    for (int i = 0; i < GetSelectedCount(); ++i)
        if (GetSelected(i) == target)
            return true;
    return false;
}

void cStarmapScreen::Watch(cSpaceEntity& entity)
{
    cEventHolder& events = entity.GetEvents();
    events.Add(cEvent::Make<&cStarmapScreen::OnWatchedEntityDestroyed>(ENTITY_EVENT_DESTROYED, this, &entity));
    cEvent& changed =
        events.Add(cEvent::Make<&cStarmapScreen::OnSelectedEntityGone>(ENTITY_EVENT_CHANGED, this, &entity));
    if (const cEmpire* own = cStarmapScreen::OwnEmpire())
        changed.m_Param = own->m_EmpireID;
    if (std::find(m_Watched.begin(), m_Watched.end(), &entity) == m_Watched.end())
        m_Watched.push_back(&entity);
}

void cStarmapScreen::Unwatch(cSpaceEntity& entity)
{
    entity.GetEvents().RemoveIf([this](const cEvent& event) {
        return (event.m_ID == ENTITY_EVENT_DESTROYED || event.m_ID == ENTITY_EVENT_CHANGED) &&
               (event.Calls(this, cEventFunction::Of<&cStarmapScreen::OnSelectedEntityGone>()) ||
                event.Calls(this, cEventFunction::Of<&cStarmapScreen::OnWatchedEntityDestroyed>()));
    });
    std::erase(m_Watched, &entity);
}

void cStarmapScreen::ClearSelection()
{
    // Only the watched entities can carry a mark or a subscription of ours, so there is no need to walk them all.
    const std::vector<cSpaceEntity*> watched = m_Watched;
    for (cSpaceEntity* entity : watched)
    {
        entity->StopHighlight();
        Unwatch(*entity);
    }
    m_Selection.RemoveAll();
    ExitSpecialCameraMode();
}

void cStarmapScreen::DeselectEntity(cSpaceEntity* entity)
{
    if (!entity || !IsInSelection(entity))
        return;
    RemoveFromSelection(entity);
    cSpaceEntity* target = IsEditorShown() ? entity : TargetOf(entity);
    Unwatch(*target);
    target->StopHighlight();
}

void cStarmapScreen::RemoveFromSelection(cSpaceEntity* entity)
{
    cSpaceEntity* target = TargetOf(entity);
    m_Selection.RemoveIf([target](cSpaceEntity* entry) { return TargetOf(entry) == target; });
}

void cStarmapScreen::OnSelectedEntityGone(cEntity* entity)
{
    if (auto* space = KindCast<cSpaceEntity>(entity))
        RemoveFromSelection(space);
}

void cStarmapScreen::OnWatchedEntityDestroyed(cEntity* entity)
{
    // A destroyed entity is freed soon after: the next clearing of the selection must not reach it.
    std::erase_if(m_Watched, [entity](const cSpaceEntity* watched) { return watched == entity; });
    OnSelectedEntityGone(entity);
}

bool cStarmapScreen::IsEntityUnderMouse(cSpaceEntity* entity) const
{
    const eHitTest hit = HitTestEntity(entity);
    return hit == HIT_YES || hit == HIT_ICON || hit == HIT_NEAR;
}

bool cStarmapScreen::IsEntityUnderMouseOrHitArea(cSpaceEntity* entity) const
{
    const eHitTest hit = HitTestWithLabel(entity);
    return hit == HIT_YES || hit == HIT_ICON || hit == HIT_NEAR;
}

cStarmapScreen::eHitTest cStarmapScreen::HitTestWithLabel(cSpaceEntity* entity) const
{
    const eHitTest hit = HitTestEntity(entity);
    if (hit != HIT_NO || !ViewModes().m_ZoomOut)
        return hit;
    const tVec2<float> mouse = MouseState().m_Position;
    for (const cLabelHit& area : m_LabelHits)
        if (area.m_Entity == entity)
            return area.m_Left < mouse.x && mouse.x < area.m_Right && area.m_Top < mouse.y && mouse.y < area.m_Bottom
                       ? HIT_NEAR
                       : HIT_NO;
    return HIT_NO;
}

cStarmapScreen::eHitTest cStarmapScreen::HitTestEntity(cSpaceEntity* entity) const
{
    const cBaseSpaceEntity* base = entity ? entity->GetBase() : nullptr;
    if (!base || !base->m_Selectable)
        return HIT_NOT_PICKABLE;
    cModel* model = entity->GetModel();
    if (!model || KindCast<cGroup>(entity))
        return HIT_NOT_PICKABLE;
    const cWorld* world = cWorld::GetIfExists();
    const cSolarSystem* system = world ? world->GetActiveSolarSystem() : nullptr;
    if (!system || !system->GetScene())
        return HIT_NO;
    const cScene& scene = *system->GetScene();
    const tVec2<float> mouse = MouseState().m_Position;
    if (ViewModes().m_ZoomOut && base->m_IconMode == IconModeIcon)
    {
        const tVec4 projected = model->ProjectOriginToScreen(scene);
        return std::abs(projected.x - mouse.x) <= ZOOM_ICON_HALF_SIZE &&
                       std::abs(projected.y - mouse.y) <= ZOOM_ICON_HALF_SIZE
                   ? HIT_ICON
                   : HIT_NO;
    }
    float nearMiss = 10000.0f;
    if (model->IntersectRay(scene, mouse.x, mouse.y, m_MouseRay, KindCast<cPlanet>(entity) != nullptr, &nearMiss))
        return HIT_YES;
    return nearMiss >= 0 && nearMiss <= NEAR_MISS_DISTANCE ? HIT_NEAR : HIT_NO;
}
