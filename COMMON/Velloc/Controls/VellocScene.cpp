#include "COMMON/Velloc/Controls/VellocScene.h"

#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/Velloc/VellocScreen.h"

namespace
{
constexpr argb BACKGROUND_COLOR(255, 102, 124, 147);
}

cVellocScene::cVellocScene(const cIASection& block, cVellocScreen& screen, int index)
    : cVellocControl(block, screen, index),
      m_DeleteZBuffer(block.GetBool("DeleteZBuffer")),
      m_DeleteBackground(block.GetBool("DeleteBackground"))
{
    if (block.HasItem("Render_Screen_Model"))
        m_pScene = screen.m_Scene.get();
    else if (block.GetBool("Create", true))
    {
        m_pOwnCamera = std::make_unique<cCamera>();
        m_pOwnScene = std::make_unique<cScene>();
        m_pOwnScene->SetCamera(m_pOwnCamera.get());
        m_pScene = m_pOwnScene.get();
    }
}

cVellocScene::~cVellocScene() = default;

void cVellocScene::Draw()
{
    {
        PROFILE_SCOPE("Velloc_Scene", "Scene_ControlDraw");
        cVellocControl::Draw();
    }
    if (m_pScene)
        DrawScene();

    PROFILE_SCOPE("Velloc_Scene", "Scene_Draw_PostPaint");
    Fire(EventPostDraw);
}

void cVellocScene::DrawScene()
{
    {
        PROFILE_SCOPE("Velloc_Scene", "Scene_Render");
        m_pScene->Render();
    }
    PROFILE_SCOPE("Velloc_Scene", "Scene_Draw_ClearZBufferClear");
    m_pScene->Draw(m_DeleteZBuffer, m_DeleteBackground, m_DeleteZBuffer, BACKGROUND_COLOR);
}
