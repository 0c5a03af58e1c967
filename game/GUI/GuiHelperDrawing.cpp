#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Api/Drawing.h"
#include "COMMON/Graphics/Api/TransformMirror.h"
#include "COMMON/Graphics/GfxApi.h"
#include "COMMON/Graphics/Materials/BuiltInPasses.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Math/Triangle.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Overlay/Mouse.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Gpu/Vertices.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Velloc/ScreenDrawing.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/GuiHelper.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/World.h"

#include <fmt/printf.h>

#include <cmath>
#include <utility>

namespace
{
constexpr float FLAT_DEPTH = 0.5f;
constexpr float FLAT_RECIPROCAL_W = 0.5f;
/// A little less than a third of a turn, so that the fourth corner falls just short of the first.
constexpr float TRIANGLE_STEP = 2.0943334f;
constexpr double FAR_LIMIT = 200000;
constexpr float BANNER_MARGIN = 6;
constexpr float BANNER_MIDDLE = 400;
constexpr float WAITING_TEXT_Y = 5;

cScreenVertex Vertex(float x, float y, argb colour)
{
    return {x, y, FLAT_DEPTH, FLAT_RECIPROCAL_W, colour};
}

void DrawScaledLine(float x1, float y1, float x2, float y2, argb from, argb to)
{
    cGfxApi::ApplyPass(cGfxApi::VertexColorOverlayPass);
    cGuiHelper::DrawLineVertices(Vertex(x1, y1, from), Vertex(x2, y2, to));
}

tVec3<double> ToDouble(const tVec3<float>& v)
{
    return {v.x, v.y, v.z};
}
} // namespace

void cGuiHelper::DrawLine(float x1, float y1, float x2, float y2, argb from, argb to)
{
    DrawScaledLine(x1, y1, x2, y2, from, to);
}

void cGuiHelper::DrawLineVertices(cScreenVertex first, cScreenVertex second)
{
    first.x *= cGfxApi::ScaleX;
    first.y *= cGfxApi::ScaleY;
    second.x *= cGfxApi::ScaleX;
    second.y *= cGfxApi::ScaleY;
    const cScreenVertex vertices[] = {first, second};
    cGfxApi::DrawVertices(ePrimitive::LineList, 1, vertices);
    ResetStreamCaches();
}

void cGuiHelper::Draw3dLine(const tVec3<float>& from, const tVec3<float>& to, argb fromColour, argb toColour)
{
    cGfxApi::SetTransform(eTransform::World, IdentityMat4x4);
    cGfxApi::ApplyPass(cGfxApi::UntexturedPass);
    const cColorVertex vertices[] = {{from, fromColour}, {to, toColour}};
    cGfxApi::DrawVertices(ePrimitive::LineList, 1, vertices);
    ResetStreamCaches();
}

void cGuiHelper::DrawTriangle(float centerX, float centerY, float radius, argb from, argb to, float startAngle)
{
    const auto corner = [&](int i) {
        const float angle = startAngle + static_cast<float>(i) * TRIANGLE_STEP;
        return tVec2<float>{centerX + radius * Sin(angle), centerY + radius * Cos(angle)};
    };
    for (int i = 0; i < 3; ++i)
    {
        const tVec2<float> a = corner(i);
        const tVec2<float> b = corner(i + 1);
        DrawScaledLine(a.x, a.y, b.x, b.y, from, to);
    }
}

void cGuiHelper::DrawSelectionBox(int left, int top, int right, int bottom, argb middle, argb corner)
{
    const int midX = left + (right - left) / 2;
    const int midY = top + (bottom - top) / 2;
    struct sPoint
    {
        int x, y;
        argb colour;
    };
    const sPoint ring[] = {{left, top, corner},    {midX, top, middle},     {right, top, corner},
                           {right, midY, middle},  {right, bottom, corner}, {midX, bottom, middle},
                           {left, bottom, corner}, {left, midY, middle},    {left, top, corner}};
    for (size_t i = 0; i + 1 < std::size(ring); ++i)
        DrawScaledLine(static_cast<float>(ring[i].x), static_cast<float>(ring[i].y), static_cast<float>(ring[i + 1].x),
                       static_cast<float>(ring[i + 1].y), ring[i].colour, ring[i + 1].colour);
}

void cGuiHelper::DrawLevelBar(int x, int y, int width, int height, float percent, argb filled, argb empty)
{
    const int rows = height / 2;
    const argb clear(0u);
    for (int i = 0; i < rows; ++i)
    {
        const float share = static_cast<float>(i) / static_cast<float>(rows) * 100;
        const argb colour = share >= percent ? empty : filled;
        const auto rowY = static_cast<float>(y + 2 * i);
        const auto left = static_cast<float>(x);
        const auto middle = static_cast<float>(x + width / 2);
        DrawScaledLine(left, rowY, middle, rowY, clear, colour);
        DrawScaledLine(middle, rowY, static_cast<float>(x + width), rowY, colour, clear);
    }
}

CString cGuiHelper::GetWaitingText()
{
    const cGame& game = cGame::Get();
    const int speed = GameTimerServer().m_Speed;
    if (game.m_MenuPaused)
        return "#iC_OTHER_02#";
    if (speed >= 2)
        return fmt::sprintf("%d#iC_OTHER_03#", speed);
    if (!cMPApi::Get().IsFrameOverdue())
        return {};
    const cWorld* world = game.GetWorld();
    return world && world->m_GameMode == cWorld::GAME_MODE_CAMPAIGN ? "#iMP_WAITING_COOP#" : "#iMP_WAITING#";
}

void cGuiHelper::DrawWaitingText() const
{
    const CString text = GetWaitingText();
    if (text.IsEmpty())
        return;
    DrawBanner(text, WAITING_TEXT_Y);
}

namespace
{
tVec2<float> MeasureBannerText(const CString& message)
{
    cText& text = cText::Get();
    const float boxWidth = std::exchange(text.m_BoxWidth, TEXT_UNLIMITED);
    const eTextAlignment alignment = std::exchange(text.m_Alignment, ALIGN_NONE);
    const tVec2<float> size = text.MeasureText(("#fjob#" + cLanguageServer::Get().Translate(message)).Str());
    text.m_BoxWidth = boxWidth;
    text.m_Alignment = alignment;
    return size;
}
} // namespace

std::pair<float, float> cGuiHelper::GetBannerBand(const CString& message)
{
    const float width = MeasureBannerText(message).x + 2 * BANNER_MARGIN;
    return {BANNER_MIDDLE - width / 2, width};
}

void cGuiHelper::DrawBanner(const CString& message, float y) const
{
    const auto [left, width] = GetBannerBand(message);
    DrawScreenRect({left, y - 1}, {width, MeasureBannerText(message).y + 2}, BANNER_BACKING);
    cText::Get().Print(fmt::sprintf("#fjob##w800##acenter##c255,100,100,%d#%s", GetBlinkValue(), message).c_str(), 0,
                       y);
}

std::optional<tVec3<double>> cGuiHelper::IntersectMouseRay(const tVec3<double>& planePoint,
                                                           const tVec3<double>& planeNormal)
{
    const cWorld* world = cWorld::GetIfExists();
    const cSolarSystem* system = world ? world->GetActiveSolarSystem() : nullptr;
    const cCameraEntity* cameraEntity = system ? system->GetCameraEntity() : nullptr;
    if (!cameraEntity)
        return std::nullopt;
    const cCamera& camera = cameraEntity->GetSceneCamera();

    tVec2<float> cursor = MouseState().m_Position;
    if (cMouse::Get().IsFrozen())
    {
        const tVec2<int> frozen = cMouse::Get().GetFrozenPosition();
        cursor = {static_cast<float>(frozen.x), static_cast<float>(frozen.y)};
    }
    const line3 ray = camera.GetPickRay(cursor.x, cursor.y);
    const tVec3<double> eye = ToDouble(ray.point);

    // Three points of the plane, from fixed vectors crossed with its normal.
    const tTriangle<double> plane{planePoint + Cross(planeNormal, tVec3<double>{12, 18, 3}),
                                  planePoint + Cross(planeNormal, tVec3<double>{2, 8, -3}),
                                  planePoint + Cross(planeNormal, tVec3<double>{22, -8, 3})};
    tVec3<double> hit;
    if (!plane.IntersectLineTrianglePlane(eye, eye + ToDouble(ray.direction), hit))
        return std::nullopt;

    const tVec3<double> target = ToDouble(camera.m_Target);
    const tVec3<double> view = target - eye;
    const tVec3<double> toHit = hit - eye;
    if (Dot(view, toHit) <= 0)
        hit = target - toHit.Normalized() * FAR_LIMIT;

    const tVec3<double> fromEye = hit - eye;
    if (fromEye.Length() > FAR_LIMIT)
        hit = eye + fromEye.Normalized() * FAR_LIMIT;
    return hit;
}
