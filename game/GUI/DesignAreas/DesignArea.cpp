#include "game/GUI/DesignAreas/DesignArea.h"

#include "COMMON/Math/Triangle.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/System/Logs.h"
#include "COMMON/Velloc/VellocScreen.h"

#include <cstdlib>

namespace
{
constexpr int UPDATES_PER_SECOND = 60;
constexpr int RARE_CHANCE = 1000;
constexpr int CHANCE = 400;
constexpr int RANDOM_VALUES = 100;

/// Where the glow models travel, behind the screen's plates.
constexpr float GLOW_PLANE_Y = 1400;
/// Out of sight, for a line that never meets that plane.
constexpr float FAR_AWAY = -100000;

// The decorations are no part of the game, so they draw from the C library rather than from the game's channels.
bool OneIn(int chances)
{
    return std::rand() % chances == 1;
}
} // namespace

cDesignArea::cDesignArea() = default;
cDesignArea::~cDesignArea() = default;

void cDesignArea::Update()
{
    if (!m_Active)
        return;

    const cFired fired = ReadEvents();
    Advance();
    StartAnimation(fired);
}

cDesignArea::cFired cDesignArea::ReadEvents()
{
    const cMouseState& mouse = MouseState();
    const tVec2<float> at = mouse.m_Position;
    m_Inside = static_cast<float>(m_X) <= at.x && at.x < static_cast<float>(m_X + m_Width) &&
               static_cast<float>(m_Y) <= at.y && at.y < static_cast<float>(m_Y + m_Height);
    m_Entered = m_Inside && !m_WasInside;
    m_Left = !m_Inside && m_WasInside;
    m_LeftClick = m_Inside && mouse.m_Held.m_Left && !m_LeftWasDown;
    m_RightClick = m_Inside && mouse.m_Held.m_Right && !m_RightWasDown;
    m_AnyClick = m_LeftClick || m_RightClick;
    m_WasInside = m_Inside;
    m_LeftWasDown = mouse.m_Held.m_Left;
    m_RightWasDown = mouse.m_Held.m_Right;

    cFired fired{};
    fired[cDesignAreaTrigger::EVENT_ENTERED] = m_Entered;
    fired[cDesignAreaTrigger::EVENT_LEFT] = m_Left;
    fired[cDesignAreaTrigger::EVENT_LEFT_CLICK] = m_LeftClick;
    fired[cDesignAreaTrigger::EVENT_RIGHT_CLICK] = m_RightClick;
    fired[cDesignAreaTrigger::EVENT_ANY_CLICK] = m_AnyClick;
    fired[cDesignAreaTrigger::EVENT_RARE_CHANCE] = OneIn(RARE_CHANCE);
    fired[cDesignAreaTrigger::EVENT_CHANCE] = OneIn(CHANCE);

    // A boundary is passed at every 61st update, as the areas have always counted.
    if (++m_Updates > UPDATES_PER_SECOND)
    {
        m_Updates = 0;
        ++m_Seconds;
        fired[cDesignAreaTrigger::EVENT_EACH_SECOND] = true;
        fired[cDesignAreaTrigger::EVENT_EVEN_SECOND] = m_Seconds % 2 == 0;
        fired[cDesignAreaTrigger::EVENT_FIFTH_SECOND] = m_Seconds % 5 == 0;
    }
    return fired;
}

void cDesignArea::Advance()
{
    for (cDesignAreaAnimation& animation : m_Animations)
    {
        animation.m_Progress += animation.m_Speed;
        if (animation.m_Progress >= cDesignAreaAnimation::END)
        {
            animation.m_Progress = cDesignAreaAnimation::END;
            animation.m_GlowA.reset();
            animation.m_GlowB.reset();
        }
    }
    std::erase_if(m_Animations, [](const cDesignAreaAnimation& animation) {
        return animation.m_Progress >= cDesignAreaAnimation::END;
    });
}

void cDesignArea::StartAnimation(const cFired& fired)
{
    std::vector<const cDesignAreaTrigger*> candidates;
    for (const cDesignAreaTrigger& trigger : m_Triggers)
    {
        const bool known = trigger.m_Event >= 0 && trigger.m_Event < cDesignAreaTrigger::EVENT_COUNT;
        if (known && fired[trigger.m_Event])
            candidates.push_back(&trigger);
    }
    if (candidates.empty())
        return;

    const cDesignAreaTrigger& chosen = *candidates[std::rand() % std::ssize(candidates)];
    cDesignAreaAnimation animation{.m_Kind = chosen.m_Animation, .m_Speed = chosen.m_Speed};
    animation.m_Random = std::rand() % RANDOM_VALUES;
    if (animation.HasGlowModels())
        LoadGlowModels(animation);
    m_Animations.push_back(std::move(animation));
}

void cDesignArea::LoadGlowModels(cDesignAreaAnimation& animation) const
{
    // A decoration that cannot be loaded is not worth stopping the interface for: the pair is left out.
    try
    {
        for (std::unique_ptr<cModel>* glow : {&animation.m_GlowA, &animation.m_GlowB})
        {
            *glow = cBMODLoader::Load<cDynamicModel>(GLOW_MODEL);
            (*glow)->SetHidden(true);
            if (m_Owner)
                (*glow)->SetScene(m_Owner->m_Scene.get());
        }
    }
    catch (const std::exception& error)
    {
        DebugLog.Write("The design area %s shows no glow: %s", m_Name, error.what());
        animation.m_GlowA.reset();
        animation.m_GlowB.reset();
    }
}

void cDesignArea::HideModels()
{
    for (cDesignAreaAnimation& animation : m_Animations)
    {
        for (cModel* glow : {animation.m_GlowA.get(), animation.m_GlowB.get()})
        {
            if (glow)
                glow->SetHidden(true);
        }
    }
}

tVec3<float> cDesignArea::ScreenToScene(float x, float y) const
{
    // The point is a point of the 800 x 600 virtual screen, and the camera's pick ray maps it over that screen. Set
    // against the centre and half size of the camera's screen part in device pixels, as virtual coordinates, it would
    // put the glows under another point of the border at every resolution but 800 x 600.
    const line3 ray = m_Owner->m_Camera->GetPickRay(x, y);
    const tTriangle<float> plane{{0, GLOW_PLANE_Y, 0}, {1, GLOW_PLANE_Y, 0}, {0, GLOW_PLANE_Y, 1}};
    tVec3<float> hit{FAR_AWAY, GLOW_PLANE_Y, 0};
    plane.IntersectLineTrianglePlane(ray.point, ray.point + ray.direction, hit);
    return hit;
}
