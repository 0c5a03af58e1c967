#include "COMMON/Scene/Models/SkyBox.h"

#include "COMMON/Graphics/Materials/BuiltInPasses.h"
#include "COMMON/Scene/Areas/DebugHulls.h"
#include "COMMON/Scene/Cameras/Camera.h"

namespace
{
constexpr float SKY_SCALE = 100;
}

void cSkyBox::Draw(cCamera& camera, eVisibility)
{
    if (IsHidden())
        return;

    SetScale(Vec3One * SKY_SCALE);
    SetPosition(camera.m_Eye);
    QueueDebugDraw(cGfxApi::SolidGreenPass, DebugHulls.DrawObjectBoxes, DebugHulls.DrawObjectSpheres);
    RenderContents(camera, eVisibility::Inside);
}
