#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "game/GUI/GameScreen.h"

class cScene;

/// The main 3D view of the shown solar system, the interface screen "GameViewport" with its scene control
/// "MainScene". Around the scene's own drawing it does the game's work of a drawn frame: before it, the camera's
/// shake is cleared and every entity's and projectile's effects advance, those of the shown system being drawn;
/// after it, the projectiles' late part.
class cGameViewport : public cGameScreen, public tSingleton<cGameViewport>
{
public:
    cGameViewport();

    /// The scene that "MainScene" draws; the world sets that of its active solar system. Null shows none.
    void SetScene(cScene* scene);
    cScene* GetScene() const;

    /// Before the scene is drawn; does nothing without a world.
    void OnPreRender();
    /// After it.
    void OnPostPaint();
};
