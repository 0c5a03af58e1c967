#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Api/DebugDrawing.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/Velloc/ScreenDrawing.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/StarMap/StarMap.h"

#include <algorithm>

// The entities refresh their looks on the game viewport's draw, before the map's own overlay: what they ask to have
// drawn over the scene waits here for the map's frame.

namespace
{
constexpr int DEBUG_CIRCLE_SEGMENTS = 36;
/// The circle's colour swings between red and white with the real time in milliseconds, over this many.
constexpr float DEBUG_CIRCLE_PULSE = 100;
/// Radians of the orbit that an arc of a planet's ring covers before it has faded out.
constexpr float ORBIT_ARC_LENGTH = 4.0f;

const cCamera* ShownCamera()
{
    const cSolarSystem* system = cStarmapScreen::ShownSystem();
    return system && system->GetScene() ? system->GetScene()->GetCamera() : nullptr;
}

argb DebugCircleColor()
{
    const float t = 0.5f * Cos(static_cast<float>(AnimTimerServer().m_Time) / DEBUG_CIRCLE_PULSE) + 0.5f;
    const int other = FloatToInt(255 * t);
    return {255, 255, other, other};
}

/// In the plane of the model's own x and y axes, with the entity's radius.
void DrawDebugCircle(const cCamera& camera, const cSpaceEntity& ship, argb color)
{
    const cModel* model = ship.GetModel();
    if (!model)
        return;
    const mat4x4& world = model->GetWorldMatrix();
    const tVec3<float> centre = world.Translation();
    const tVec3<float> x = world.TransformDirection({1, 0, 0}).Normalized() * ship.GetRadius();
    const tVec3<float> y = world.TransformDirection({0, 1, 0}).Normalized() * ship.GetRadius();
    tVec3<float> previous = centre + x;
    for (int i = 1; i <= DEBUG_CIRCLE_SEGMENTS; ++i)
    {
        const float angle = TwoPi * static_cast<float>(i) / DEBUG_CIRCLE_SEGMENTS;
        const tVec3<float> point = centre + x * Cos(angle) + y * Sin(angle);
        cGfxApi::DrawLine3d(camera.GetView(), previous, point, color);
        previous = point;
    }
}
} // namespace

void cStarmapScreen::RecordArrow(const cArrowRecord& arrow)
{
    m_Arrows.Add(arrow);
}

void cStarmapScreen::RecordOrbitRing(const cOrbitRingRecord& ring)
{
    m_OrbitRings.push_back(ring);
}

void cStarmapScreen::RecordDebugCircle(const cSpaceEntity& ship)
{
    if (std::ranges::find(m_DebugCircleShips, ship.GetID()) == m_DebugCircleShips.end())
        m_DebugCircleShips.push_back(ship.GetID());
}

void cStarmapScreen::DrawRecordedMarks()
{
    if (const cCamera* camera = ShownCamera())
    {
        for (const cArrowRecord& arrow : m_Arrows)
            DrawProjectedLine(*camera, arrow.m_From, arrow.m_To, arrow.m_HeadWidth, arrow.m_HeadLength,
                              arrow.m_ShaftWidth, arrow.m_Color);
        for (cOrbitRingRecord& ring : m_OrbitRings)
            cGfxApi::DrawPlanetOrbit(camera->GetView(), ring.m_Centre, ring.m_Normal, ring.m_Radius, ring.m_Color,
                                     ring.m_Planet, ORBIT_ARC_LENGTH, ring.m_PlanetSize, cGfxApi::ORBIT_ARC_FIRST,
                                     true);
        const argb color = DebugCircleColor();
        for (const int id : m_DebugCircleShips)
            if (const auto* ship = FindProductByID<cSpaceEntity>(id))
                DrawDebugCircle(*camera, *ship, color);
    }
    m_Arrows.RemoveAll();
    m_OrbitRings.clear();
    m_DebugCircleShips.clear();
}
