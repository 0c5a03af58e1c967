#pragma once

#include "COMMON/Velloc/VellocControl.h"

class cCamera;
class cScene;

/// Draws a 3D scene at its place among the controls: its screen's, one of its own, or one that the game gives it.
/// Handlers of EventDraw draw behind the scene, and those of EventPostDraw over it.
class cVellocScene : public cVellocControl
{
    DECLARE_KIND(cVellocScene, cVellocControl);

    cVellocScene(const cIASection& block, cVellocScreen& screen, int index);
    ~cVellocScene() override;

    /// The scene stays the caller's, who must take it away again before destroying it. Null shows none.
    void SetScene(cScene* scene) { m_pScene = scene; }
    cScene* GetScene() const { return m_pScene; }

    void Draw() override;

private:
    void DrawScene();

    cScene* m_pScene = nullptr;
    std::unique_ptr<cCamera> m_pOwnCamera;
    std::unique_ptr<cScene> m_pOwnScene;
    bool m_DeleteZBuffer; ///< And the stencil buffer.
    bool m_DeleteBackground;
};
