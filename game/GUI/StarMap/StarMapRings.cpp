#include "COMMON/Graphics/Api/DebugDrawing.h"
#include "COMMON/Graphics/Api/Drawing.h"
#include "COMMON/Graphics/Api/States.h"
#include "COMMON/Graphics/Materials/BuiltInPasses.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Gpu/Vertices.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Scene.h"
#include "game/Entities/Core/BaseSpaceEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/World.h"
#include "game/Settings/DebugSwitches.h"

// The 3D overlay of the shown solar system: a turning dashed double ring around every selected entity, coloured up
// to its hull, a pulsing circle around every group that the selection box sweeps, and the developers' speed text.

namespace
{
constexpr int RING_SEGMENTS = 20;
constexpr float TWO_PI = 2 * 3.1415f;

argb FadedAlpha(argb color, float strength)
{
    const int alpha = static_cast<int>(static_cast<int>(static_cast<float>(color.Alpha()) * strength) * 0.6f);
    return color.WithAlpha(alpha);
}
} // namespace

void cStarmapScreen::AddSelectionRing(const cSpaceEntity& entity, float strength,
                                      std::vector<cColorVertex>& lines) const
{
    const float filled = KindCast<cPlanet>(&entity) ? 1.0f : entity.GetHPPercent() / 100;
    const argb own = cStarmapScreen::OwnerColor(entity);
    const argb faint = own.WithAlpha(own.Alpha() / 4);
    const float r = entity.GetRadius();
    const tVec3<float> p = entity.GetPosition();
    const float phase = m_BlinkPhase / 30;
    const float k = 2 - strength;
    tVec3<float> previousInner{};
    tVec3<float> previousOuter{};
    for (int i = 0; i < RING_SEGMENTS; ++i)
    {
        const float t = static_cast<float>(i) / RING_SEGMENTS;
        const bool whole = t <= filled;
        const argb inner = FadedAlpha(whole ? own : faint, strength);
        const argb outer = FadedAlpha(whole ? ArgbWhite : argb(0x80808080), strength);
        const float a = TWO_PI * t + phase;
        const tVec3<float> p1 = p + tVec3<float>{r * Sin(a), r * Cos(a), 0} * k + tVec3<float>{0, 0, -3 * r / 40.3f};
        const tVec3<float> p2 = p + tVec3<float>{r * Sin(a - 0.15f), r * Cos(a - 0.15f), 0} * (k * 1.08f) +
                                tVec3<float>{0, 0, -4 * r / 40.3f};
        lines.push_back({p1, inner});
        lines.push_back({p2, outer});
        if (i % 2 == 1)
        {
            lines.push_back({p1, inner});
            lines.push_back({previousInner, inner});
            lines.push_back({p2, outer});
            lines.push_back({previousOuter, outer});
        }
        previousInner = p1;
        previousOuter = p2;
    }
}

void cStarmapScreen::Draw3dOverlay()
{
    if (m_SpecialCameraMode >= 1)
        return;
    const cWorld* world = cWorld::GetIfExists();
    const cSolarSystem* system = world ? world->GetActiveSolarSystem() : nullptr;
    const cCamera* camera = system && system->GetScene() ? system->GetScene()->GetCamera() : nullptr;
    if (!camera)
        return;
    const cCameraView view = camera->GetView();
    // All rings go in one draw; the vertices keep their storage from frame to frame.
    m_RingVertices.clear();
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
    {
        if (!entity.IsAlive() || entity.GetSolarSystem() != system)
            continue;
        const cBaseSpaceEntity* type = entity.GetBase();
        const bool group = KindCast<cGroup>(&entity) != nullptr;
        if (entity.m_HighlightLevel > 0 && !group &&
            (!ViewModes().m_ZoomOut || (type && type->m_IconMode == IconModeNone)) && m_MouseMode != MOUSE_CHOOSE_POINT)
            AddSelectionRing(entity, entity.m_HighlightLevel, m_RingVertices);
        const float h = entity.m_HoverLevel;
        if (h > 0 && group)
        {
            const argb c = cStarmapScreen::OwnerColor(entity);
            const float factor = h < 0.5f ? h : 1 - h;
            tVec3<float> axis{0, 0, 1};
            cGfxApi::DrawCircle(view, entity.GetPosition(), axis, entity.GetRadius() * (2 * h + 1),
                                c.WithAlpha(static_cast<int>(static_cast<float>(c.Alpha()) * factor)));
        }
    }
    if (!m_RingVertices.empty())
    {
        cGfxApi::SetCameraTransforms(view);
        cGfxApi::ApplyPass(cGfxApi::VertexColorPass);
        cGfxApi::DrawVertices(ePrimitive::LineList, static_cast<uint32_t>(m_RingVertices.size() / 2),
                              m_RingVertices.data());
    }
    if (DebugDisplayMode == 1)
        DrawSpeedTexts(*system->GetScene());
}

void cStarmapScreen::DrawSpeedTexts(const cScene& scene) const
{
    for (cGroup& group : AllProducts<cGroup>())
    {
        if (!group.IsAlive() || group.GetMembers().empty() || !group.m_HighlightOn)
            continue;
        const auto count = static_cast<uint32_t>(group.GetShipCount());
        const cShip* ship = group.GetShip(static_cast<int>(static_cast<uint32_t>(group.m_DebugShipIndex) % count));
        const tVec3<float> p = ship->GetPosition();
        const tVec2<float> screen = ship->GetScreenPosition(scene);
        cText::Get().PrintLine(
            CStringFormat("3D Pos=%.1f,%.1f,%.1f Speed=%.f#b#MaxSpeed=%.f SpeedBoost=%.2f SpeedModifier1=%.2f "
                          "SpeedModifier2=%.2f",
                          p.x, p.y, p.z, ship->GetSpeed(), ship->GetMaxSpeed(), group.m_SpeedBoostMultiplier,
                          1 + 0.01f * group.GetModifier(MODIFIER_SHIP_SPEED),
                          1 + 0.01f * group.GetModifier(MODIFIER_SHIP_SPEED_2)),
            screen.x + 8, screen.y + 4);
    }
}
