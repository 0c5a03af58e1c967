#include "game/GUI/StarMap/3dPosSelector.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/Products.h"

#include "COMMON/Graphics/Api/DebugDrawing.h"
#include "COMMON/Graphics/Materials/Material.h"
#include "COMMON/Overlay/Mouse.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzerServer.h"
#include "COMMON/Velloc/ScreenDrawing.h"
#include "COMMON/Velloc/VellocControl.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Objects/BackgroundSphere.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/World.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double PLANE_LIMIT = 200000;
constexpr int SNAP_HALF_SIZE = 20;
constexpr tVec3<float> UP{0, 0, 1};
/// At or below this fade the grid is gone and the sky has its own colours again.
constexpr float FADED = 0.01f;
/// How much of its light the sky loses at full fade.
constexpr float SKY_DIMMING = 0.75f;

void SetSkyColor(const cBackgroundSphere& sky, argb color)
{
    const cModel* model = sky.GetModel();
    for (int i = 0; model && model->GetMaterial(i); ++i)
        for (cMaterialPass& pass : model->GetMaterial(i)->GetPasses())
            pass.TextureFactor = color;
}

const cCamera* ShownCamera()
{
    const cSolarSystem* system = cStarmapScreen::ShownSystem();
    return system && system->GetScene() ? system->GetScene()->GetCamera() : nullptr;
}

argb Scaled(argb color, float factor)
{
    auto scale = [factor](uint8_t channel) { return static_cast<int>(static_cast<float>(channel) * factor); };
    return {scale(color.Alpha()), scale(color.Red()), scale(color.Green()), scale(color.Blue())};
}

tVec3<float> ToFloat(const tVec3<double>& v)
{
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

void Line3d(const tVec3<double>& a, const tVec3<double>& b, argb color)
{
    if (const cCamera* camera = ShownCamera())
        cGfxApi::DrawLine3d(camera->GetView(), ToFloat(a), ToFloat(b), color);
}

void Circle(const tVec3<double>& center, float radius, argb color)
{
    if (const cCamera* camera = ShownCamera())
    {
        tVec3<float> normal = UP;
        cGfxApi::DrawCircle(camera->GetView(), ToFloat(center), normal, radius, color);
    }
}
} // namespace

c3dPosSelector::c3dPosSelector()
{
    ReadSettings();
    BindButton();
    Stop();
    m_BackgroundSphere = nullptr;
    m_SnapTarget = nullptr;
    m_Fade = 0;
}

c3dPosSelector::~c3dPosSelector() = default;

void c3dPosSelector::ReadSettings()
{
    const cIASection* grid =
        cInfAnalyzerServer::Get().Get("inf/program.inf", "ProgramInf").GetRootSection().GetSection("MoveGrid");
    if (!grid)
        return;
    if (const cIAItem* size = grid->GetItem("GridSize"); size && size->HasValue(1))
        m_GridSize = {size->GetValue(0).As<double>(), size->GetValue(1).As<double>()};
    grid->Read("GridRes", m_GridRes);
}

cVellocControl* c3dPosSelector::Button() const
{
    const cStarmapScreen* map = cStarmapScreen::GetIfExists();
    return map && map->m_Screen ? map->m_Screen->FindControl("PosSelectorButton") : nullptr;
}

void c3dPosSelector::BindButton()
{
    cVellocControl* button = Button();
    if (!button)
        return;
    button->SetEvent(cEvent::Make<&c3dPosSelector::OnIgnoredInput>(EventLeftHeld, this));
    button->SetEvent(cEvent::Make<&c3dPosSelector::OnLeftPressed>(EventLeftPressed, this));
    button->SetEvent(cEvent::Make<&c3dPosSelector::OnIgnoredInput>(EventLeftReleased, this));
    button->SetEvent(cEvent::Make<&c3dPosSelector::OnRightHeld>(EventRightHeld, this));
    button->SetEvent(cEvent::Make<&c3dPosSelector::OnRightPressed>(EventRightPressed, this));
    button->SetEvent(cEvent::Make<&c3dPosSelector::OnRightReleased>(EventRightReleased, this));
}

void c3dPosSelector::OnLeftPressed()
{
    Stop();
    cGuiHelper::Get().AddSystemMessage("#iC_STARMAP_59#", 0xFFFFFFFF, "");
}

void c3dPosSelector::OnRightHeld()
{
    cStarmapScreen::Get().OnBackgroundRightHeld();
}

void c3dPosSelector::OnRightPressed()
{
    cStarmapScreen::Get().OnBackgroundRightPressed();
}

void c3dPosSelector::OnRightReleased()
{
    cStarmapScreen& map = cStarmapScreen::Get();
    if (MouseState().m_Held.m_Right || map.m_CameraDragged)
    {
        map.IssueCommand();
        return;
    }
    // The order may start another choice, so the callback is taken out before it runs.
    const cConfirm confirm = m_OnConfirm;
    if (confirm)
        confirm();
    Stop();
    cMouse::Get().Show();
    cMouse::Get().SetFrozen(false);
    map.m_RightDown = false;
}

void c3dPosSelector::Start(const tVec3<double>& origin, cConfirm onConfirm)
{
    m_Active = true;
    m_Origin = origin;
    m_PlanePos = {origin.x, origin.y};
    m_Height = origin.z;
    if (cVellocControl* button = Button())
        button->Show();
    m_OnConfirm = onConfirm;
    m_DashStep = 0;
    m_DashTick = 0;
    m_DashCount = 20;
    m_PulsePhase = 1;
    m_SavedCursorX = m_SavedCursorY = -1;
    m_WarpPending = true;
    m_SnapTarget = nullptr;
    m_HeightMode = false;
}

void c3dPosSelector::Stop()
{
    m_Active = false;
    if (cVellocControl* button = Button())
        button->Hide();
    m_OnConfirm = {};
    if (cStarmapScreen* map = cStarmapScreen::GetIfExists())
        map->SetMouseMode(cStarmapScreen::MOUSE_PLAIN);
}

tVec3<double> c3dPosSelector::GetPosition() const
{
    if (m_SnapTarget)
        return tVec3<double>(m_SnapTarget->GetCenterPosition());
    return {m_PlanePos.x, m_PlanePos.y, m_Height};
}

void c3dPosSelector::Update()
{
    const cStarmapScreen& map = cStarmapScreen::Get();
    if (m_Active)
    {
        if (map.GetSelectedCount() > 0)
            m_Origin = tVec3<double>(map.GetSelected(0)->GetCenterPosition());
        if (m_HeightMode)
            ChooseHeight();
        else
            ChooseOnPlane();
        DrawEntityMarkers();
        DrawTargetMarker();
    }
    TintSkies();
    if (m_Fade > FADED)
        DrawGrid();
}

void c3dPosSelector::TintSkies()
{
    // Each solar system has a sky of its own, and skies of one picture share their materials: every other sky is
    // given its own colours first, then the one that the player looks at is dimmed.
    const cSolarSystem* shown = cStarmapScreen::ShownSystem();
    m_BackgroundSphere = nullptr;
    for (cBackgroundSphere& sphere : AllProducts<cBackgroundSphere>())
    {
        if (!m_BackgroundSphere && sphere.IsAlive() && sphere.GetSolarSystem() == shown)
            m_BackgroundSphere = &sphere;
        else
            SetSkyColor(sphere, ArgbWhite);
    }
    const int shade = FloatToInt(255 - m_Fade * SKY_DIMMING * 255);
    if (m_BackgroundSphere)
        SetSkyColor(*m_BackgroundSphere, m_Fade > FADED ? argb(255, shade, shade, shade) : ArgbWhite);
}

void c3dPosSelector::ChooseOnPlane()
{
    if (m_SavedCursorX != -1)
    {
        cMouse::Get().SetVirtualPosition(m_SavedCursorX, m_SavedCursorY);
        m_SavedCursorX = m_SavedCursorY = -1;
    }
    m_WarpPending = true;
    tVec3<double> hit;
    // Without a meeting point the plane position stays where it was.
    if (!cStarmapScreen::Get().MouseOnPlane({0, 0, m_Origin.z}, {0, 0, 1}, hit))
        return;
    m_PlanePos = {std::min(hit.x, PLANE_LIMIT), std::min(hit.y, PLANE_LIMIT)};
}

void c3dPosSelector::ChooseHeight()
{
    if (m_SavedCursorX == -1)
    {
        const tVec2<int> cursor = MouseState().GetWholePosition();
        m_SavedCursorX = cursor.x;
        m_SavedCursorY = cursor.y;
    }
    if (m_WarpPending)
    {
        m_WarpPending = false;
        WarpCursorTo({m_PlanePos.x, m_PlanePos.y, m_Height});
    }
    const tVec2<double> d = {m_PlanePos.x - m_Origin.x, m_PlanePos.y - m_Origin.y};
    const double length = std::sqrt(d.x * d.x + d.y * d.y);
    const tVec3<double> normal = length > 0 ? tVec3<double>{d.y / length, -d.x / length, 0} : tVec3<double>{0, 0, 0};
    tVec3<double> hit;
    if (cStarmapScreen::Get().MouseOnPlane(m_Origin, normal, hit))
        m_Height = hit.z;
    cMouse::Get().SetCursor("UpDown");
}

void c3dPosSelector::WarpCursorTo(const tVec3<double>& point) const
{
    const cCamera* camera = ShownCamera();
    if (!camera)
        return;
    const tVec4 clip = camera->GetViewProjection().Transform({ToFloat(point), 1});
    if (clip.w == 0)
        return;
    const float x = std::clamp((clip.x / clip.w + 1) * 400, 5.0f, 795.0f);
    const float y = std::clamp((1 - clip.y / clip.w) * 300, 5.0f, 595.0f);
    cMouse::Get().SetVirtualPosition(static_cast<int>(x), static_cast<int>(y));
}

void c3dPosSelector::DrawEntityMarkers()
{
    m_SnapTarget = nullptr;
    const cCamera* camera = ShownCamera();
    if (ViewModes().m_ZoomOut || !camera)
        return;
    const cSolarSystem* shown = cStarmapScreen::ShownSystem();
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
    {
        if (!entity.IsAlive() || entity.GetSolarSystem() != shown || !entity.IsInShownSolarSystem() ||
            !(KindCast<cShip>(&entity) || KindCast<cGroup>(&entity) || KindCast<cPlanet>(&entity)))
            continue;
        const tVec3<double> center(entity.GetCenterPosition());
        const tVec3<double> foot{center.x, center.y, m_Origin.z};
        argb color = Scaled(cStarmapScreen::OwnerColor(entity), m_Pulse);
        tVec2<float> screen{1000000, 1000000};
        ProjectPointToScreen(screen, *camera, ToFloat(foot), true);
        if (!m_SnapTarget && cGuiHelper::IsMouseNearPoint(screen.x, screen.y, SNAP_HALF_SIZE))
        {
            cText::Get().Print(CStringFormat(cLanguageServer::Get().Translate("#iC_OTHER_09#"), entity.m_Name),
                               screen.x + 10, screen.y + 10);
            m_SnapTarget = &entity;
            color = argb(255, 255, 100, 255);
        }
        Line3d(center, foot, color);
        Circle(foot, entity.GetRadius() + (1 - m_PulsePhase) * 30, color);
    }
}

void c3dPosSelector::DrawTargetMarker()
{
    const cStarmapScreen& map = cStarmapScreen::Get();
    if (map.m_CameraDragged)
        return;
    const tVec3<double> onPlane{m_PlanePos.x, m_PlanePos.y, m_Origin.z};
    const tVec3<double> chosen{m_PlanePos.x, m_PlanePos.y, m_Height};
    for (int i = 0; i < map.GetSelectedCount(); ++i)
        DrawDashedLine(tVec3<double>(map.GetSelected(i)->GetCenterPosition()), onPlane);
    DrawDashedLine(onPlane, chosen);
    if (ViewModes().m_ZoomOut)
        return;
    const cWorld* world = cWorld::GetIfExists();
    const cEmpire* own = world ? world->GetOwnEmpire() : nullptr;
    const argb c3 = Scaled(argb(static_cast<uint32_t>(own ? own->m_Color : -1)).WithAlpha(255), m_Pulse);
    const float radius = (1 - m_PulsePhase) * 30 + 30;
    Circle(onPlane, radius, c3);
    Circle(chosen, radius, c3);
    if (cVellocControl* button = Button())
        button->GetToolTip().SetText(
            CStringFormat("%s#b#z: %.0f", cLanguageServer::Get().Translate("#iTOOL_105#"), m_Height - m_Origin.z));
}

void c3dPosSelector::DrawDashedLine(const tVec3<double>& from, const tVec3<double>& to) const
{
    if (from == to)
        return;
    const cWorld* world = cWorld::GetIfExists();
    const cEmpire* own = world ? world->GetOwnEmpire() : nullptr;
    const argb c1 = argb(static_cast<uint32_t>(own ? own->m_Color : -1)).WithAlpha(255);
    auto brighter = [](uint8_t channel) { return std::min(255, static_cast<int>(channel * 1.5f)); };
    const argb c2(255, brighter(c1.Red()), brighter(c1.Green()), brighter(c1.Blue()));
    const int segments = m_DashCount - 5;
    const tVec3<double> step = (to - from) * (1.0 / segments);
    for (int i = 0; i < segments; ++i)
        Line3d(from + step * i, from + step * (i + 1), i == m_DashStep ? c1 : c2);
}

void c3dPosSelector::DrawGrid() const
{
    const cStarmapScreen& map = cStarmapScreen::Get();
    const cCameraEntity* camera = map.m_Camera;
    if (ViewModes().m_ZoomOut || !camera || m_GridRes <= 0)
        return;
    const int n = static_cast<int>(m_GridSize.x / m_GridRes);
    if (n <= 0)
        return;
    const double step = m_GridSize.x / n;
    const int half = n / 2;
    const float d = camera->m_Distance;
    const float k = d < 3000 ? 1 : d > 13000 ? 0 : 1 - (d - 3000) / 10000;
    const double cx = camera->m_Pos.x;
    const double cy = camera->m_Pos.y;
    const double z0 = m_Origin.z;
    const cCamera* view = ShownCamera();
    if (!view)
        return;
    cGfxApi::SetCameraTransforms(view->GetView());
    for (int axis = 0; axis < 2; ++axis)
        for (int i = 0; i < n; ++i)
        {
            const float a = (1 - std::min(static_cast<float>(std::abs(half - i)) / 10, 1.0f)) * k * m_Fade;
            const argb color(static_cast<int>(255 * a), 100, 100, 200);
            const double o = (i - half) * step;
            const double reach = half * step;
            const tVec3<double> middle = axis == 0 ? tVec3<double>{cx, cy + o, z0} : tVec3<double>{cx + o, cy, z0};
            const tVec3<double> along = axis == 0 ? tVec3<double>{reach, 0, 0} : tVec3<double>{0, reach, 0};
            // Brightest at the camera's point, fading out to both ends.
            cGuiHelper::Draw3dLine(ToFloat(middle - along), ToFloat(middle), argb(0), color);
            cGuiHelper::Draw3dLine(ToFloat(middle), ToFloat(middle + along), color, argb(0));
        }
}

void c3dPosSelector::RefreshFade()
{
    if (!m_Active)
    {
        m_Fade = std::max(m_Fade - 0.08f, 0.0f);
        return;
    }
    m_Fade = std::min(m_Fade + 0.08f, 1.0f);
    if (m_DashTick < 1)
        ++m_DashTick;
    else
    {
        m_DashTick = 0;
        m_DashStep = m_DashStep < m_DashCount ? m_DashStep + 1 : 0;
    }
}

void c3dPosSelector::RefreshPulse()
{
    if (!m_Active)
        return;
    m_PulsePhase -= 0.01f;
    if (m_PulsePhase <= 0)
        m_PulsePhase = 1;
    m_Pulse = m_PulsePhase <= 0.8f ? m_PulsePhase / 0.8f : 1 - (m_PulsePhase - 0.8f) / 0.2f;
}
