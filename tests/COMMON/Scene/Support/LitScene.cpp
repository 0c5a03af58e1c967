#include "tests/COMMON/Scene/Support/LitScene.h"

cLitScene::cLitScene()
{
    m_Camera.m_Far = 5000;
    m_Camera.Invalidate();
    Look({0, -20, 0});

    m_Scene.m_AmbientColor = argb(0xFF404040);
    m_Sun.SetDirection(tVec3<float>(1, 2, -2).Normalized());
    m_Sun.SetScene(&m_Scene);
}
