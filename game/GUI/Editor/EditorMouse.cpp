// The editor's mouse on the map: the point under it on the editing plane, the drags of the selected entity, the
// selection rectangle, the height bar, the mini-map and what it hands to the star map.
#include "COMMON/Factory/Products.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Platform/Window/KeyCodes.h"
#include "COMMON/Platform/Window/WindowEvent.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Velloc/Controls/VellocScrollBar.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/KeyStates.h"
#include "COMMON/Velloc/ScreenDrawing.h"
#include "COMMON/Velloc/Velloc.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/Editor/EditorEntities.h"
#include "game/GUI/Editor/EditorScreen.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/World.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace
{
constexpr float MINI_MAP_SIZE = 150.0f;
constexpr tVec2<float> MINI_MAP_ORIGIN{5, 580};
constexpr float DEFAULT_ORBIT_RADIUS = 10.0f;

/// A list of the editor and the controls of its panel, its scroll bar last.
struct cWheelList
{
    std::array<std::string_view, 5> m_Controls;
};
constexpr cWheelList WHEEL_LISTS[] = {
    {{"ListBoxBack", "EntityListBox", "EntityScrollUp", "EntityScrollDown", "EntityScrollBar"}},
    {{"BaseListBoxBack", "BaseEntityListBox", "BaseEntityScrollUp", "BaseEntityScrollDown", "BaseEntityScrollBar"}},
    {{"PropListBoxBack", "PropEntityListBox", "PropEntityScrollUp", "PropEntityScrollDown", "PropEntityScrollBar"}}};
/// Three lines a notch, as a scroll bar takes the wheel by itself.
constexpr int WHEEL_PER_LIST_STEP = WHEEL_NOTCH / 3;
constexpr uint32_t RECTANGLE_COLOUR = 50u << 24 | 20u << 16 | 20u << 8 | 50u;

tVec2<float> MousePosition()
{
    return MouseState().m_Position;
}

tVec3<float> Normalised(const tVec3<float>& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0 ? v * (1.0f / length) : tVec3<float>{0, 0, 0};
}
} // namespace

tVec3<float> cEditorScreen::CursorToWorld(tVec2<float> virtualPoint) const
{
    const cCameraEntity* camera = SystemCamera();
    if (!camera)
        return {INVALID_POINT, 0, 0};
    const line3 ray = camera->GetSceneCamera().GetPickRay(virtualPoint.x, virtualPoint.y);
    // The whole line counts, as for a plane test; a ray along the plane misses it.
    if (std::fabs(ray.direction.z) < 1e-6f)
        return {INVALID_POINT, 0, 0};
    return ray.PointAt((m_EditHeight - ray.point.z) / ray.direction.z);
}

void cEditorScreen::UpdateCursorPosition()
{
    m_CursorPoint = CursorToWorld(MousePosition());
    SetFieldText("CursorPos",
                 m_CursorPoint.x == INVALID_POINT ? CString("Invalid!") : CursorPositionText(m_CursorPoint));
}

CString cEditorScreen::CursorPositionText(const tVec3<float>& point)
{
    // Columns of 120 in the line's 360: at 90 a figure of seven digits ran into the Y beside it.
    return CStringFormat("X: %.1f#t120#Y: %.1f#t240#Z: %.1f", point.x, point.y, point.z);
}

void cEditorScreen::OnBackgroundMouseMoved()
{
    UpdateCursorPosition();
    cSpaceEntity* entity = GetSelectedEntity();
    if (!entity)
        return;
    const tVec2<float> mouse = MousePosition();
    if (m_Scaling)
    {
        float f = (m_DragStartMouse.y - mouse.y) / 20.0f;
        f = f >= 0 ? f + 1 : 1 / (1 - f);
        // The drag shrinks no axis below what the file holds as a size; one already below it does not shrink.
        for (int axis = 0; axis < 3; ++axis)
            if (const float start = std::fabs(m_ScaleAtDragStart[axis]); start > 0)
                f = std::max(f, std::min(SMALLEST_SCALE / start, 1.0f));
        entity->SetSize(m_ScaleAtDragStart * f);
        RefreshEntityPanel();
    }
    if (m_Rotating)
    {
        const float angle = (m_DragStartMouse.x - mouse.x) / 50.0f;
        entity->SetRotation(QuatMultiply(QuatFromAxAng({0, 0, 1}, angle), m_RotationAtDragStart));
        RefreshEntityPanel();
    }
    if (m_Moving)
    {
        if (m_CursorPoint.x != INVALID_POINT)
        {
            tVec3<float> position{m_CursorPoint.x, m_CursorPoint.y, entity->GetPosition().z};
            if (IsKeyDown(KEY_TAB) && m_OrbitCentre)
            {
                const tVec3<float> centre = m_OrbitCentre->GetPosition();
                position = centre + Normalised(m_CursorPoint - centre) * m_OrbitRadius;
            }
            entity->SetPosition(position);
        }
        RefreshEntityPanel();
    }
}

void cEditorScreen::OnBackgroundLeftHeld()
{
    if (!m_Moving && !m_Scaling && !m_Rotating)
        DrawRectangleSelection();
    else
        OnBackgroundMouseMoved();
}

void cEditorScreen::OnBackgroundLeftReleased()
{
    cSpaceEntity* before = GetSelectedEntity();
    if (!m_Moving && !m_Scaling && !m_Rotating)
        EndRectangleSelection();
    m_Moving = m_Rotating = m_Scaling = false;
    if (cSpaceEntity* now = GetSelectedEntity(); now != before)
    {
        SelectInEntityList(now);
        RefreshEntityPanel();
    }
}

void cEditorScreen::OnBackgroundLeftPressed()
{
    cSpaceEntity* entity = GetSelectedEntity();
    if (entity && IsKeyDown(KEY_SHIFT))
    {
        m_DragStartMouse = MousePosition();
        m_Moving = true;
        m_PositionAtDragStart = entity->GetPosition();
        MarkChanged();
        m_OrbitRadius = DEFAULT_ORBIT_RADIUS;
        FindOrbitCentre(*entity);
        if (m_OrbitCentre)
        {
            const tVec3<float> d = m_OrbitCentre->GetPosition() - entity->GetPosition();
            m_OrbitRadius = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        }
    }
    else if (entity && IsKeyDown(KEY_CONTROL))
    {
        m_DragStartMouse = MousePosition();
        m_Rotating = true;
        m_RotationAtDragStart = entity->GetRotation();
        MarkChanged();
    }
    else if (entity && IsKeyDown(KEY_ALT))
    {
        m_DragStartMouse = MousePosition();
        m_Scaling = true;
        m_ScaleAtDragStart = entity->GetSize();
        MarkChanged();
    }
    else
        BeginRectangleSelection();
}

void cEditorScreen::FindOrbitCentre(cSpaceEntity& entity)
{
    m_OrbitCentre = nullptr;
    const auto* planet = KindCast<cPlanet>(&entity);
    if (!planet)
        return;
    CString name = planet->m_OrbitsAroundName;
    name.MakeLower();
    for (cSpaceEntity& candidate : AllProducts<cSpaceEntity>())
    {
        if (candidate.IsAlive() && candidate.GetStringID() == name)
        {
            m_OrbitCentre = &candidate;
            return;
        }
    }
}

void cEditorScreen::OnBackgroundRightPressed()
{
    cStarmapScreen::Get().OnBackgroundRightPressed();
}

void cEditorScreen::OnBackgroundRightHeld()
{
    cStarmapScreen::Get().OnBackgroundRightHeld();
}

void cEditorScreen::OnBackgroundRightReleased()
{
    cStarmapScreen::Get().IssueCommand();
}

void cEditorScreen::OnMouseWheel()
{
    // The editor's wheel handler takes the screen's wheel from its lists' scroll bars, so it hands the wheel on to
    // the list that the pointer lies over, and only over the map to the star map's zoom.
    const tVec2<float> mouse = MousePosition();
    const cVellocControl* under = m_Screen->GetControlAt(static_cast<int>(mouse.x), static_cast<int>(mouse.y));
    for (const cWheelList& list : WHEEL_LISTS)
    {
        if (!under || std::ranges::find(list.m_Controls, under->m_Name.View()) == list.m_Controls.end())
            continue;
        const cVelloc* velloc = cVelloc::Get();
        auto* bar = KindCast<cVellocScrollBar>(m_Screen->FindControl(list.m_Controls.back()));
        const int steps = velloc ? velloc->GetWheelDelta() / WHEEL_PER_LIST_STEP : 0;
        if (bar && bar->m_bVisible && steps != 0)
            bar->Step(-steps);
        return;
    }
    cStarmapScreen::Get().OnMouseWheel();
}

void cEditorScreen::OnScrollBarChanged()
{
    const auto* bar = KindCast<cVellocScrollBar>(m_Screen->FindControl("ScrollBar"));
    if (!bar)
        return;
    const int p = static_cast<int>(bar->m_Position + 0.5f);
    const float z = (m_MaxDimensions.z - m_MinDimensions.z) / HEIGHT_STEPS * static_cast<float>(HEIGHT_STEPS - p) +
                    m_MinDimensions.z;
    const cCameraEntity* camera = SystemCamera();
    if (!camera)
        return;
    if (m_IgnoreScrollBarChange)
    {
        m_IgnoreScrollBarChange = false;
        return;
    }
    MoveCameraTo({camera->m_Pos.x, camera->m_Pos.y, z});
}

void cEditorScreen::OnMapButtonHeld()
{
    const cCameraEntity* camera = SystemCamera();
    if (!camera)
        return;
    const float s = MINI_MAP_SIZE / (m_MaxDimensions.x - m_MinDimensions.x);
    const tVec2<float> mouse = MousePosition();
    const float x = (mouse.x - MINI_MAP_ORIGIN.x) / s + m_MinDimensions.x;
    const float y = m_MinDimensions.y - (mouse.y - MINI_MAP_ORIGIN.y) / s;
    MoveCameraTo({x, y, camera->m_Pos.z});
}

tVec2<float> cEditorScreen::MiniMapPoint(float x, float y) const
{
    const float s = MINI_MAP_SIZE / (m_MaxDimensions.x - m_MinDimensions.x);
    return {MINI_MAP_ORIGIN.x + (x - m_MinDimensions.x) * s, MINI_MAP_ORIGIN.y - (y - m_MinDimensions.y) * s};
}

void cEditorScreen::BeginRectangleSelection()
{
    m_RectangleSelecting = true;
    m_RectangleStart = MousePosition();
}

void cEditorScreen::DrawRectangleSelection()
{
    if (!m_RectangleSelecting)
        return;
    const tVec2<float> s = m_RectangleStart;
    const tVec2<float> c = MousePosition();
    cGuiHelper::DrawSelectionBox(static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(c.x),
                                 static_cast<int>(c.y), argb(0x00000000), argb(0xFFFFFFFF));
    DrawScreenRect(s, c - s, argb(RECTANGLE_COLOUR));
}

void cEditorScreen::EndRectangleSelection()
{
    m_RectangleSelecting = false;
    tVec2<float> low = m_RectangleStart;
    tVec2<float> high = MousePosition();
    if (low.x > high.x)
        std::swap(low.x, high.x);
    if (low.y > high.y)
        std::swap(low.y, high.y);
    m_RectangleStart = low;
    const cWorld* world = cWorld::GetIfExists();
    const cSolarSystem* system = world ? world->GetActiveSolarSystem() : nullptr;
    if (!m_Entities || !system || !system->GetScene())
        return;
    for (int i = 0; i < m_Entities->GetCount(); ++i)
    {
        cSpaceEntity* entity = m_Entities->GetEntry(i).m_Entity;
        const cModel* model = entity ? entity->GetModel() : nullptr;
        if (!model)
            continue;
        const tVec4 p = model->ProjectOriginToScreen(*system->GetScene());
        if (low.x < p.x && p.x < high.x && low.y < p.y && p.y < high.y)
        {
            SelectInEntityList(entity);
            SelectEntity(entity);
            SelectInEditor(entity);
            RefreshEntityPanel();
            return;
        }
    }
}
