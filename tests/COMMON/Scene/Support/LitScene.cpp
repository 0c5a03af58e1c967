#include "tests/COMMON/Scene/Support/LitScene.h"

cLitScene::cLitScene()
{
    m_Camera.m_Near = 1;
    m_Camera.m_Far = 5000;
    m_Camera.m_TargetOffset = Vec3Zero;
    m_Camera.Invalidate();
    Look({0, -20, 0});
    m_Scene.SetCamera(&m_Camera);
    m_Scene.m_AmbientColor = argb(0xFF404040);

    m_Sun.SetDirection(tVec3<float>(1, 2, -2).Normalized());
    m_Sun.SetScene(&m_Scene);
}

void cLitScene::Look(const tVec3<float>& eye, const tVec3<float>& target)
{
    m_Camera.m_Eye = eye;
    m_Camera.m_Target = target;
    m_Camera.OnLocalChanged();
}

void cLitScene::DrawFrame()
{
    m_Scene.Render();
    m_Scene.Draw(true, true, true, argb(0));
}
