#pragma once

#include "COMMON/System/Root.h"
#include "game/Effects/EffectWorld.h"

#include <memory>
#include <vector>

class cIASection;
class cLight;
class cModel;
class cVellocScreen;

/// What the program shows while it has no start screen: the title and a Quit button over a skirmish, which
/// inf/preview.inf stages. Nothing is simulated: every place and every shot follows from the clock.
class cPreviewScreen : public cRoot, private cEffectWorld
{
public:
    cPreviewScreen();
    ~cPreviewScreen() override;

    void Show();

private:
    class cActor;
    class cShip;
    class cGun;
    class cCameraCrane;

    cEffectTarget* FindLiveEntity(const CString&) override { return nullptr; }
    cScene* ActiveScene() override;
    cCamera* ActiveCamera() override;

    void LoadBackdrop(const cIASection& stage);
    void LoadLights(const cIASection& section);
    void LoadCast(const cIASection& stage);
    const cShip& FindShip(const CString& name) const;

    void OnDraw();
    void OnQuit();
    void PollOptionsLink();

    cVellocScreen& m_Screen;
    std::vector<std::unique_ptr<cModel>> m_Backdrop;
    std::vector<std::unique_ptr<cLight>> m_Lights;
    std::unique_ptr<cCameraCrane> m_Crane;
    std::vector<std::unique_ptr<cShip>> m_Ships;
    std::vector<std::unique_ptr<cGun>> m_Guns;
    int m_StartTime = 0; ///< On the game clock.
};
