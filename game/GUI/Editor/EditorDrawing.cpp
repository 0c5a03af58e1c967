// What the editor draws over the map once a frame: the grid of the editing plane, the box of the selected entity,
// the labels, the orbit circle of a moved planet and the mini-map.
#include "COMMON/Factory/Products.h"
#include "COMMON/Graphics/Api/DebugDrawing.h"
#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Math/Line3.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Window/KeyCodes.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/Velloc/KeyStates.h"
#include "COMMON/Velloc/ScreenDrawing.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Objects/BackgroundSphere.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/Editor/EditorScreen.h"
#include "game/GameLogic/World.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace
{
constexpr uint32_t GRID_COLOUR = 0xC04040FF;
constexpr uint32_t BOX_COLOUR = 0xC0FFFFFF;
constexpr uint32_t LABEL_COLOUR = 0xFFFFFFFF;
constexpr uint32_t ORBIT_COLOUR = 0x40808080;
constexpr uint32_t CURSOR_COLOUR = 0xFF00FF00;
constexpr uint32_t FRAME_COLOUR = 0xC0FF0000;
constexpr uint32_t PLANET_COLOUR = 0xFFFF0000;
constexpr uint32_t ENTITY_COLOUR = 0xFFFFFFFF;
constexpr float LABEL_BOX_WIDTH = 10000;

constexpr tVec2<float> CURSOR_CROSS[] = {{0, 0},   {-1, -1}, {1, -1}, {-1, 1}, {1, 1},
                                         {-2, -2}, {2, -2},  {-2, 2}, {2, 2}};
constexpr tVec2<float> PLANET_SQUARE[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

bool IsInSystem(const cSpaceEntity& entity, const cSolarSystem& system)
{
    return entity.IsAlive() && entity.GetSolarSystem() == &system;
}

/// The horizontal part of a direction, of unit length; none for a direction straight up or down.
tVec2<float> Heading(const tVec3<float>& direction)
{
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    return length > 0 ? tVec2<float>{direction.x / length, direction.y / length} : tVec2<float>{0, 0};
}

/// The part of a line between two points that lies in the rectangle from low to high, if any.
std::optional<std::array<tVec2<float>, 2>> ClipToRect(tVec2<float> from, tVec2<float> to, tVec2<float> low,
                                                      tVec2<float> high)
{
    const tVec2<float> d = to - from;
    float first = 0;
    float last = 1;
    // Each side in turn, as the distance inside it at the start and the change along the line.
    const std::array<std::array<float, 2>, 4> sides = {
        {{from.x - low.x, -d.x}, {high.x - from.x, d.x}, {from.y - low.y, -d.y}, {high.y - from.y, d.y}}};
    for (const auto& [inside, change] : sides)
    {
        if (change == 0)
        {
            if (inside < 0)
                return std::nullopt;
            continue;
        }
        const float k = inside / change;
        if (change < 0)
            first = std::max(first, k);
        else
            last = std::min(last, k);
    }
    if (first > last)
        return std::nullopt;
    return std::array<tVec2<float>, 2>{from + d * first, from + d * last};
}

/// A point of the virtual screen, in pixels.
void DrawVirtualPoint(tVec2<float> point, uint32_t colour)
{
    cGfxApi::DrawPoint2d({point.x * cGfxApi::ScreenWidth / 800.0f, point.y * cGfxApi::ScreenHeight / 600.0f},
                         argb(colour));
}
} // namespace

void cEditorScreen::OnCursorPosDrawn()
{
    const cCameraEntity* camera = SystemCamera();
    if (!camera)
        return;
    const cCameraView view = camera->GetSceneCamera().GetView();
    DrawGrid(view);
    DrawSelectionBox(view);
    cText& text = cText::Get();
    text.m_Color = argb(LABEL_COLOUR);
    text.m_Alignment = ALIGN_NONE;
    text.SelectFont("sima");
    if (m_LabelMode == 1 || m_LabelMode == 2)
        DrawLabels();
    DrawOrbitCircle(view);
    DrawMiniMap();
}

void cEditorScreen::DrawGrid(const cCameraView& view) const
{
    const cCameraEntity& camera = *SystemCamera();
    const tVec3<float>& target = camera.GetSceneCamera().m_Target;
    const float cellX = m_GridSize.x / static_cast<float>(m_GridRes);
    const float cellY = m_GridSize.y / static_cast<float>(m_GridRes);
    const float halfX = m_GridSize.x / 2;
    const float halfY = m_GridSize.y / 2;
    const float cx =
        static_cast<float>(static_cast<int>(static_cast<float>(static_cast<int>(target.x / cellX)) * cellX));
    const float cy =
        static_cast<float>(static_cast<int>(static_cast<float>(static_cast<int>(target.y / cellY)) * cellY));
    const float h = m_EditHeight;
    // Whole cells are counted rather than summed, so that no rounding adds a line or loses one.
    for (int i = 0; i < m_GridRes; ++i)
    {
        const float u = -halfX + static_cast<float>(i) * cellX;
        cGfxApi::DrawLine3d(view, {cx + u, cy - halfY, h}, {cx + u, cy + halfY, h}, argb(GRID_COLOUR));
    }
    for (int i = 0; i < m_GridRes; ++i)
    {
        const float v = -halfY + static_cast<float>(i) * cellY;
        cGfxApi::DrawLine3d(view, {cx - halfX, cy + v, h}, {cx + halfX, cy + v, h}, argb(GRID_COLOUR));
    }
}

void cEditorScreen::DrawSelectionBox(const cCameraView& view) const
{
    const cSpaceEntity* entity = GetSelectedEntity();
    if (!entity)
        return;
    const float r = entity->GetRadius();
    const tVec3<float> p = entity->GetPosition();
    const tVec3<float> low = p - tVec3<float>{r, r, r};
    const tVec3<float> high = p + tVec3<float>{r, r, r};
    cGfxApi::DrawLine3d(view, {0, 0, 0}, {0, 0, 0}, argb(BOX_COLOUR));
    std::array<tVec3<float>, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[static_cast<size_t>(i)] = {i & 1 ? high.x : low.x, i & 4 ? high.y : low.y, i & 2 ? high.z : low.z};
    cGfxApi::DrawBoxLines(corners);
}

void cEditorScreen::DrawLabels() const
{
    const cSolarSystem* system = cWorld::Get().GetActiveSolarSystem();
    if (!system || !system->GetScene())
        return;
    cText& text = cText::Get();
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
    {
        if (!IsInSystem(entity, *system) || KindCast<cGroup>(&entity) || KindCast<cBackgroundSphere>(&entity))
            continue;
        const tVec4 p = system->GetScene()->ProjectToScreenRhw(entity.GetWorldPosition());
        if (!(p.w > 0))
            continue;
        const CString& label = m_LabelMode == 1 ? entity.GetStringID() : entity.GetName();
        const float width = text.GetTextWidth(label.View(), 1000);
        text.m_BoxWidth = LABEL_BOX_WIDTH;
        text.PrintAtPixel(label.View(), p.x - width / 2, p.y);
    }
}

void cEditorScreen::DrawOrbitCircle(const cCameraView& view) const
{
    const cSpaceEntity* entity = GetSelectedEntity();
    if (!IsKeyDown(KEY_TAB) || !m_OrbitCentre || !m_Moving || !entity)
        return;
    const tVec3<float> centre = m_OrbitCentre->GetPosition();
    const tVec3<float> d = entity->GetPosition() - centre;
    tVec3<float> normal{0, 0, 1};
    cGfxApi::DrawCircle(view, centre, normal, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), argb(ORBIT_COLOUR));
}

std::vector<std::array<tVec2<float>, 2>> cEditorScreen::MiniMapViewFrame() const
{
    std::vector<std::array<tVec2<float>, 2>> lines;
    const cCameraEntity* camera = SystemCamera();
    if (!camera)
        return lines;
    // Far enough that a corner above the horizon lies beyond the box from anywhere in it.
    const tVec3<float> extent = m_MaxDimensions - m_MinDimensions;
    const float reach = 4 * std::max(std::fabs(extent.x), std::fabs(extent.y));
    const tVec2<float> screenCorners[] = {{0, 0}, {0, 600}, {800, 600}, {800, 0}};
    std::array<tVec2<float>, 4> corners;
    for (size_t i = 0; i < corners.size(); ++i)
    {
        const line3 ray = camera->GetSceneCamera().GetPickRay(screenCorners[i].x, screenCorners[i].y);
        const float k = std::fabs(ray.direction.z) < 1e-6f ? -1 : (m_EditHeight - ray.point.z) / ray.direction.z;
        tVec3<float> point = ray.PointAt(k);
        if (!(k > 0))
        {
            // Behind the camera the line would meet the plane on the other side and turn the frame inside out.
            const tVec2<float> heading = Heading(ray.direction);
            point = {ray.point.x + heading.x * reach, ray.point.y + heading.y * reach, m_EditHeight};
        }
        corners[i] = MiniMapPoint(point.x, point.y);
    }
    const tVec2<float> low = MiniMapPoint(m_MinDimensions.x, m_MaxDimensions.y);
    const tVec2<float> high = MiniMapPoint(m_MaxDimensions.x, m_MinDimensions.y);
    for (size_t i = 0; i < corners.size(); ++i)
        if (auto line = ClipToRect(corners[i], corners[(i + 1) % corners.size()], low, high))
            lines.push_back(*line);
    return lines;
}

void cEditorScreen::DrawMapLine(tVec2<float> from, tVec2<float> to, uint32_t colour) const
{
    DrawScreenLine(from, to, argb(colour));
}

void cEditorScreen::DrawMiniMap()
{
    UpdateCursorPosition();
    const tVec2<float> cursor = MiniMapPoint(m_CursorPoint.x, m_CursorPoint.y);
    for (const tVec2<float>& offset : CURSOR_CROSS)
        DrawVirtualPoint(cursor + offset, CURSOR_COLOUR);

    for (const auto& [from, to] : MiniMapViewFrame())
        DrawMapLine(from, to, FRAME_COLOUR);

    const cSolarSystem* system = cWorld::Get().GetActiveSolarSystem();
    if (!system)
        return;
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
    {
        if (!IsInSystem(entity, *system))
            continue;
        const tVec3<float> position = entity.GetPosition();
        const tVec2<float> point = MiniMapPoint(position.x, position.y);
        if (KindCast<cPlanet>(&entity))
            for (const tVec2<float>& offset : PLANET_SQUARE)
                DrawVirtualPoint(point + offset, PLANET_COLOUR);
        else
            DrawVirtualPoint(point, ENTITY_COLOUR);
    }
}
