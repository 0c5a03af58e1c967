#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Images/Image3d.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Overlay/Mouse.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/Velloc/ScreenDrawing.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocControl.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/Entities/Core/BaseSpaceEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SatelliteEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/Mine.h"
#include "game/Entities/Special/Spy.h"
#include "game/GUI/DesignAreas/DesignAreas.h"
#include "game/GUI/GeneralMessages.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/StarMap/3dPosSelector.h"
#include "game/GUI/StarMap/EntityInfoText.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "game/Settings/DebugSwitches.h"

#include <cmath>

// What the star map lays over its 3D view each frame: the selection box, hit-point and shield bars, the start menu,
// the 3D rings, the overview's icons, mine marks and labels, the info panel and the cursor. It runs from the draw
// event of the control "3dPosSelector", after the scene and before the controls that follow it.

namespace
{
constexpr argb BOX_FILL{50, 20, 20, 50};
constexpr argb TRANSPARENT{0};
constexpr int FRAMES_COUNTED = 15;

int BlinkAlpha(float phase, float scale)
{
    return static_cast<int>((Sin(phase) + 1) * scale);
}

bool IsExposedSpy(const cSpaceEntity& entity, const cEmpire* own)
{
    const auto* spy = KindCast<cSpy>(&entity);
    return spy && own && spy->IsForceVisibleToOwnEmpire();
}

void Rect(float x, float y, float width, float height, argb color)
{
    DrawScreenRect({x, y}, {width, height}, color);
}
} // namespace

void cStarmapScreen::Draw()
{
    cText& text = cText::Get();
    text.SelectFont("sima");
    text.m_Alignment = ALIGN_NONE;
    text.m_Color = ArgbWhite;
    text.m_BoxWidth = TEXT_UNLIMITED;

    if (m_MouseMode == MOUSE_BOX)
        PreHighlightBoxedGroups();

    PROFILE_SCOPE("GUI", "Starmap_Draw_All");
    DrawSelectionsAndPositionSelector();
    {
        // The last three stretches overlap: each runs from its own step to the end of the screen's deactivation.
        PROFILE_SCOPE("StarmapDraw", "Starmap_Draw_2_Circles_Start");
        DrawPings();
        UpdateStartMenu();
        if (ViewModes().m_HPBarsShown && !ViewModes().m_ZoomOut && !m_AnimMode)
            DrawHitPointBars();
        if (ViewModes().m_ZoomOut && !IsScreenActive("Win"))
            DrawOverview();
        PROFILE_SCOPE("StarmapDraw", "Starmap_Draw_5_SmallInfo_Fight");
        DrawInfoPanel();
        PROFILE_SCOPE("StarmapDraw", "Starmap_Draw_6_Cursor");
        UpdateCursorShape();
        if (cGeneralMessages* messages = cGeneralMessages::GetIfExists())
            messages->Draw();
        if (m_CloseRequest && m_Screen)
            m_Screen->Deactivate();
    }
    UpdateHints();

    if (cCameraEntity* camera = WorldCamera())
    {
        camera->m_CameraMaxDistanceActual =
            ViewModes().m_ZoomOut ? camera->m_CameraMaxZoomDistance : camera->m_CameraMaxDistance;
        camera->m_CameraMinDistanceActual =
            ViewModes().m_ZoomOut ? camera->m_CameraMinZoomDistance : camera->m_CameraMinDistance;
    }
    if (!MouseState().m_Held.m_Left && !MouseState().m_Held.m_Right && !m_AnimMode)
        cMouse::Get().Show();
}

void cStarmapScreen::DrawSelectionsAndPositionSelector()
{
    PROFILE_SCOPE("StarmapDraw", "Starmap_Draw_1_Selections_PosSelector");
    if (m_FramesSinceShown < FRAMES_COUNTED)
        ++m_FramesSinceShown;
    cDesignAreas& areas = cDesignAreas::Get();
    areas.m_Enabled = !m_ScreenshotMode;
    areas.Draw();
    m_LabelHits.RemoveAll();
    m_LabelsDrawn = false;
    if (!m_AnimMode)
        Draw3dOverlay();
    DrawRecordedMarks();
    for (const int id : m_DebugInfoEntities)
        if (const auto* entity = FindProductByID<cSpaceEntity>(id))
            cEntityInfoText::Draw(*entity, DebugDisplayMode);
    m_DebugInfoEntities.clear();
    if (m_MouseMode == MOUSE_BOX)
    {
        const tVec2<int> mouse = MouseState().GetWholePosition();
        m_BoxEndX = mouse.x;
        m_BoxEndY = mouse.y;
        cGuiHelper::DrawSelectionBox(m_BoxStartX, m_BoxStartY, m_BoxEndX, m_BoxEndY, TRANSPARENT, ArgbWhite);
        Rect(static_cast<float>(m_BoxStartX), static_cast<float>(m_BoxStartY),
             static_cast<float>(m_BoxEndX - m_BoxStartX), static_cast<float>(m_BoxEndY - m_BoxStartY), BOX_FILL);
    }
    c3dPosSelector::Get().Update();
}

void cStarmapScreen::PreHighlightBoxedGroups()
{
    const float left = static_cast<float>(std::min(m_BoxStartX, m_BoxEndX));
    const float right = static_cast<float>(std::max(m_BoxStartX, m_BoxEndX));
    const float top = static_cast<float>(std::min(m_BoxStartY, m_BoxEndY));
    const float bottom = static_cast<float>(std::max(m_BoxStartY, m_BoxEndY));
    const cSolarSystem* system = cStarmapScreen::ShownSystem();
    if (!system || !system->GetScene())
        return;
    const cEmpire* own = cStarmapScreen::OwnEmpire();
    for (cGroup& group : AllProducts<cGroup>())
    {
        if (!group.IsAlive() || !group.IsInShownSolarSystem() || group.GetOwner() != own)
            continue;
        bool inside = false;
        for (cShip* ship : group.GetMembers())
            if (cModel* model = ship->GetModel())
            {
                const tVec4 p = model->ProjectToScreen(*system->GetScene());
                inside = inside || (left < p.x && p.x < right && top < p.y && p.y < bottom);
            }
        if (inside && group.m_HoverLevel <= 0)
            group.m_HoverLevel = 1;
        else if (!inside)
            group.m_HoverLevel = 0;
        else
            continue;
        group.UpdateGfxRefresh();
    }
}

void cStarmapScreen::DrawHitPointBars()
{
    const cSolarSystem* system = cStarmapScreen::ShownSystem();
    if (!system || !system->GetScene())
        return;
    const cScene& scene = *system->GetScene();
    const cEmpire* own = cStarmapScreen::OwnEmpire();
    const int blink = cGuiHelper::Get().GetBlinkValue();
    for (cShip& ship : AllProducts<cShip>())
    {
        if (!ship.IsAlive() || !ship.IsInShownSolarSystem() || !ship.IsVisibleTo(own))
            continue;
        const tVec2<float> p = ship.GetScreenPosition(scene);
        argb c = cStarmapScreen::OwnerColor(ship);
        const cGroup* group = ship.GetGroup();
        if (group && group->m_HighlightOn)
            c = c.WithAlpha(blink);
        const argb dark(c.Alpha(), c.Red() / 2, c.Green() / 2, c.Blue() / 2);
        const cBaseShip* type = ship.GetBase();
        const float width = type && type->m_ClassSize <= 2 ? 20.0f : 40.0f;
        const float x = p.x - width / 2;
        const float y = p.y - 5;
        if ((group && group->m_Signed) || IsExposedSpy(ship, own))
            Rect(x - 4, y - 4, width + 8, 9, argb(blink, 255, 64, 64));
        else
            Rect(x - 3, y - 3, width + 6, 7, dark);
        Rect(x - 2, y - 2, width + 4, 5, ArgbBlack);
        Rect(x, y, ship.GetHPPercent() * width / 100, 1, c);
    }
    for (cPlanet& planet : AllProducts<cPlanet>())
    {
        const float shield = planet.GetShieldPercent();
        if (!planet.IsAlive() || !planet.IsInShownSolarSystem() || !planet.IsVisibleTo(own) || shield <= 0)
            continue;
        const tVec2<float> p = planet.GetScreenPosition(scene);
        argb c = cStarmapScreen::OwnerColor(planet);
        if (planet.m_HighlightOn)
            c = c.WithAlpha(blink);
        const argb dark(c.Alpha(), c.Red() / 2, c.Green() / 2, c.Blue() / 2);
        const float filled = shield * 80 / 100;
        const float x = p.x - 40;
        const float y = p.y - 5;
        Rect(x - 4, y - 4, 88, 9, dark);
        Rect(x - 3, y - 3, 86, 7, ArgbBlack);
        Rect(x - 1, y - 1, filled + 2, 3, c);
        Rect(x, y, filled, 1, ArgbBlack);
    }
    for (const cSatelliteEntity& satellite : AllProducts<cSatelliteEntity>())
    {
        if (!satellite.IsAlive() || !satellite.IsInShownSolarSystem() || !satellite.IsVisibleTo(own))
            continue;
        for (const cSatelliteEntity::cScreenRect& rect : satellite.GetHealthBar(satellite.GetScreenPosition(scene)))
            Rect(rect.m_Position.x, rect.m_Position.y, rect.m_Size.x, rect.m_Size.y, argb(rect.m_Color));
    }
}

void cStarmapScreen::ReserveInterfaceForLabels()
{
    // A label that lay over a panel, a button or a status line would hide it, and take the clicks meant for it.
    constexpr float LARGEST_RESERVED_SHARE = 0.25f;
    constexpr int STATUS_BAND_HEIGHT = 30;
    const cGuiHelper& helper = cGuiHelper::Get();
    for (const std::unique_ptr<cVellocScreen>& screen : cVelloc::Get()->GetScreens())
    {
        // The system lines' control spans every slot, empty or not: only their letters are kept clear.
        if (!screen->m_Active || screen.get() == helper.GetMessageScreen())
            continue;
        for (const std::unique_ptr<cVellocControl>& control : screen->GetControls())
        {
            const cVellocRect rect = control->GetArea().GetRect();
            const bool covering = rect.width * rect.height > LARGEST_RESERVED_SHARE * VIRTUAL_WIDTH * VIRTUAL_HEIGHT;
            if (control->m_bVisible && !covering)
                MarkLabelRectClipped(static_cast<int32_t>(rect.x), static_cast<int32_t>(rect.y),
                                     static_cast<int32_t>(std::ceil(rect.width)),
                                     static_cast<int32_t>(std::ceil(rect.height)));
        }
    }
    for (const cGuiHelper::cMessageRect& line : helper.GetShownMessageRects())
        MarkLabelRectClipped(static_cast<int32_t>(line.m_X), static_cast<int32_t>(line.m_Y),
                             static_cast<int32_t>(std::ceil(line.m_Width)), static_cast<int32_t>(line.m_Height));
    if (m_SmallInfoShown && !m_ScreenshotMode && m_InfoPicture)
        MarkLabelRectClipped(static_cast<int32_t>(INFO_PANEL_X), 0, m_InfoPicture->GetWidth(),
                             m_InfoPicture->GetHeight());
    const cGame* game = cGame::GetIfExists();
    const cMPApi* network = cMPApi::GetIfExists();
    if ((game && game->m_MenuPaused) || GameTimerServer().m_Speed > 1 || (network && network->IsFrameOverdue()))
        MarkLabelRectClipped(0, 0, VIRTUAL_WIDTH, STATUS_BAND_HEIGHT);
}

void cStarmapScreen::ReservePlanetsForLabels(const cScene& scene)
{
    // A planet's model is drawn over what the map writes where it lies, so a label is placed beside it, never over
    // it. Its reach on the screen is the farthest of its centre's three axis ends there.
    for (const cPlanet& planet : AllProducts<cPlanet>())
    {
        if (!planet.IsAlive() || !planet.IsInShownSolarSystem())
            continue;
        const cCamera* camera = scene.GetCamera();
        const tVec2<float> centre = planet.GetScreenPosition(scene);
        if (!camera || centre.x < 0 || centre.x > VIRTUAL_WIDTH || centre.y < 0 || centre.y > VIRTUAL_HEIGHT)
            continue;
        const tVec3<float> position = planet.GetPosition();
        const float radius = planet.GetRadius();
        float reach = 0;
        for (const tVec3<float>& axis : {tVec3<float>{radius, 0, 0}, {0, radius, 0}, {0, 0, radius}})
        {
            const tVec3<float> end = position + axis;
            const tVec4 projected = camera->GetViewProjection().Transform({end.x, end.y, end.z, 1});
            if (projected.z <= 0)
                continue;
            const tVec2<float> onScreen{(projected.x / projected.w + 1) * VIRTUAL_WIDTH / 2,
                                        (1 - projected.y / projected.w) * VIRTUAL_HEIGHT / 2};
            reach = std::max(reach, (onScreen - centre).Length());
        }
        const int side = static_cast<int>(std::ceil(reach));
        if (side > 0)
            MarkLabelRectClipped(static_cast<int32_t>(centre.x) - side, static_cast<int32_t>(centre.y) - side, 2 * side,
                                 2 * side);
    }
}

void cStarmapScreen::DrawOverview()
{
    ClearLabelGrid();
    ReserveInterfaceForLabels();
    const cSolarSystem* system = cStarmapScreen::ShownSystem();
    if (!system || !system->GetScene())
        return;
    const cScene& scene = *system->GetScene();
    const cEmpire* own = cStarmapScreen::OwnEmpire();
    const bool markIcons = m_NamesShown && m_Camera && m_Camera->IsStill();
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
    {
        if (!entity.IsAlive() || KindCast<cShip>(&entity) || !entity.IsInShownSolarSystem() || !entity.IsVisibleTo(own))
            continue;
        const auto* group = KindCast<cGroup>(&entity);
        if (group && !group->GetFirstShip())
            continue;
        const cBaseSpaceEntity* type = group ? group->GetFirstShip()->GetBase() : entity.GetBase();
        if (!type || (type->m_IconMode != IconModeIcon && type->m_IconMode != IconModeIconShowInMap))
            continue;
        const cImage3d* icon = type->m_IconImage.Get();
        if (const auto* node = KindCast<cJumpNode>(&entity))
        {
            if (node->m_InhibitedCounter > 0)
                icon = m_JumpNodeIconActive.Get();
            else if (!node->IsUsable())
                icon = m_JumpNodeIconClosed.Get();
        }
        if (!icon)
            continue;
        const tVec2<float> p = entity.GetScreenPosition(scene);
        argb c = cStarmapScreen::OwnerColor(entity);
        if (entity.m_HighlightOn)
            c = c.WithAlpha(BlinkAlpha(m_BlinkPhase, 127));
        const int w = icon->GetWidth();
        const int h = icon->GetHeight();
        const int x = static_cast<int>(p.x - static_cast<float>(w) / 2);
        const int y = static_cast<int>(p.y - static_cast<float>(h) / 2);
        icon->Draw(static_cast<float>(x), static_cast<float>(y), c);
        if (entity.m_Signed || IsExposedSpy(entity, own))
            cGuiHelper::DrawSelectionBox(x, y, x + w, y + h, argb(BlinkAlpha(m_BlinkPhase, 128), 255, 0, 0),
                                         TRANSPARENT);
        if (markIcons)
            MarkLabelRectClipped(x, y, w, h);
    }
    if (markIcons)
        ReservePlanetsForLabels(scene);
    for (cMine& mine : AllProducts<cMine>())
    {
        if (!mine.IsAlive() || !own || !mine.GetOwner() || mine.GetOwner()->GetRelation(*own) != 2 ||
            mine.GetSolarSystem() != system)
            continue;
        const tVec2<float> p = mine.GetScreenPosition(scene);
        const argb color(BlinkAlpha(m_BlinkPhase, 128), 255, 100, 100);
        DrawScreenLine(p, {p.x + 2, p.y}, color);
        DrawScreenLine({p.x, p.y + 1}, {p.x + 2, p.y + 1}, color);
    }
    DrawLabels();
}
