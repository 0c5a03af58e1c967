#include "tests/COMMON/Scene/Support/Stage.h"

cStage::cStage()
{
    m_Camera.m_TargetOffset = Vec3Zero;
    m_Camera.m_Near = 1;
    m_Scene.SetCamera(&m_Camera);
}

void cStage::Look(const tVec3<float>& eye, const tVec3<float>& target)
{
    m_Camera.m_Eye = eye;
    m_Camera.m_Target = target;
    m_Camera.OnLocalChanged();
}

void cStage::DrawFrame()
{
    m_Scene.Render();
    m_Scene.Draw(true, true, true, ArgbBlack);
}
