#include "game/GUI/GameViewport.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Velloc/Controls/VellocScene.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/GuiHelper.h"
#include "game/GameLogic/World.h"

namespace
{
constexpr const char* MAIN_SCENE = "MainScene";

/// In this special camera mode the shakes that effects write while they are drawn are cleared in the same frame.
constexpr int SHAKE_CLEARED_LATE_MODE = 3;

cCameraEntity* ActiveCamera(const cWorld& world)
{
    const cSolarSystem* system = world.GetActiveSolarSystem();
    return system ? system->GetCameraEntity() : nullptr;
}

void ResetShake(const cWorld& world)
{
    if (cCameraEntity* camera = ActiveCamera(world))
        camera->ResetViewOffsets();
}
} // namespace

cGameViewport::cGameViewport() : cGameScreen("GameViewport")
{
    RequireControl<cVellocScene>(MAIN_SCENE);
    BindControl<&cGameViewport::OnPreRender>(MAIN_SCENE, EventDraw);
    BindControl<&cGameViewport::OnPostPaint>(MAIN_SCENE, EventPostDraw);
}

void cGameViewport::SetScene(cScene* scene)
{
    if (auto* control = m_Screen ? m_Screen->FindControl<cVellocScene>(MAIN_SCENE) : nullptr)
        control->SetScene(scene);
}

cScene* cGameViewport::GetScene() const
{
    const auto* control = m_Screen ? m_Screen->FindControl<cVellocScene>(MAIN_SCENE) : nullptr;
    return control ? control->GetScene() : nullptr;
}

void cGameViewport::OnPreRender()
{
    const cWorld* world = cWorld::GetIfExists();
    if (!world)
        return;
    // The view is the whole screen: nothing of the last frame may show through where the scene draws nothing. A sky
    // that covers the whole view makes the clear unneeded, and the scene's first draws tell whether it does.
    cGfxApi::ClearColorLater(ArgbBlack);

    const bool clearLate = cGuiHelper::Get().GetStarmapSpecialCameraMode() == SHAKE_CLEARED_LATE_MODE;
    if (!clearLate)
        ResetShake(*world);

    const int shown = world->m_ActSolarSystemID;
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
    {
        entity.RefreshEffects();
        if (entity.GetSolarSystemID() == shown)
            if (cEffectServer* effects = entity.GetEffects())
                effects->Render();
    }
    cBulletEntity::RefreshAllGfx(shown);

    if (clearLate)
        ResetShake(*world);
}

void cGameViewport::OnPostPaint()
{
    const cWorld* world = cWorld::GetIfExists();
    if (!world)
        return;
    cBulletEntity::RenderAllLate(world->m_ActSolarSystemID);
    if (cCameraEntity* camera = ActiveCamera(*world))
        camera->DrawStars();
}
