#include "COMMON/Graphics/GfxApi.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/GUI/StarMap/StarMap.h"

// The rings that the pickers and the system buttons start in the interface scene: each grows from 30 to 120 units
// in about two seconds and fades as it grows.

namespace
{
constexpr int RING_THROTTLE = 30;
constexpr float RING_PHASE_STEP = 0.1f;
constexpr float RING_GROWTH = 3;
} // namespace

void cStarmapScreen::AddRingMarker(float x, float y, float z, argb color, bool forced)
{
    // Unforced requests come every refresh while an icon is under the mouse; one in thirty starts a ring.
    if (!forced && ++m_PingThrottle < RING_THROTTLE)
        return;
    if (!forced)
        m_PingThrottle = 0;
    for (cRingMarker& ring : m_Pings)
        if (!ring.m_Active)
        {
            ring = cRingMarker{};
            ring.m_Pos = {x, y, z};
            ring.m_Radius = ring.m_StartRadius;
            ring.m_Active = true;
            ring.m_Red = color.Red();
            ring.m_Green = color.Green();
            ring.m_Blue = color.Blue();
            return;
        }
}

void cStarmapScreen::UpdatePings()
{
    for (cRingMarker& ring : m_Pings)
    {
        if (!ring.m_Active)
            continue;
        ring.m_Phase += RING_PHASE_STEP;
        ring.m_Pulse = (Sin(ring.m_Phase) + 1) / 2;
        ring.m_Radius += ring.m_Pulse * RING_GROWTH;
        if (ring.m_Radius > ring.m_EndRadius)
            ring.m_Active = false;
    }
}

void cStarmapScreen::DrawPings()
{
    if (!m_Screen || !m_Screen->m_Camera)
        return;
    const cCameraView view = m_Screen->m_Camera->GetView();
    for (const cRingMarker& ring : m_Pings)
    {
        if (!ring.m_Active)
            continue;
        const float f = 1 - (ring.m_Radius - ring.m_StartRadius) / (ring.m_EndRadius - ring.m_StartRadius);
        const argb color(FloatToInt(255 * f), FloatToInt(static_cast<float>(ring.m_Red) * f),
                         FloatToInt(static_cast<float>(ring.m_Green) * f),
                         FloatToInt(static_cast<float>(ring.m_Blue) * f));
        tVec3<float> normal{0, 1, 0};
        cGfxApi::DrawCircle(view, ring.m_Pos, normal, ring.m_Radius, color);
    }
}
