#include "game/GameLogic/GameUI.h"

#include "COMMON/Datatypes/AtExit.h"
#include "game/GameLogic/World.h"

#include <memory>

namespace
{
std::unique_ptr<cNullGameUI> nullUI;
cGameUI* currentUI = nullptr;

void ForgetGameUI()
{
    currentUI = nullptr;
    nullUI.reset();
}
} // namespace

void cNullGameUI::ShowMessageBox(const CString& text, const std::vector<CString>&, cGameUIAnswerCallback callback)
{
    m_LastMessageBoxText = text;
    // Nobody can press a button, so the box closes as soon as it opens.
    if (callback)
        callback(GAME_UI_CLOSED);
}

void cNullGameUI::SetResultText(eGameResultKind kind, const CString& text, eGameScreen, cGameUIAnswerCallback callback)
{
    m_Results.push_back({kind, text});
    if (callback)
        callback(GAME_UI_OK);
}

void cNullGameUI::SwitchToSolarSystem(int index)
{
    cWorld* world = cWorld::GetIfExists();
    if (world && index >= 0 && static_cast<size_t>(index) < world->m_SolarSystems.size())
        world->SetActiveSolarSystem(index);
}

cGameUI& GameUI()
{
    return currentUI ? *currentUI : NullGameUI();
}

void SetGameUI(cGameUI* ui)
{
    currentUI = ui;
}

cNullGameUI& NullGameUI()
{
    if (!nullUI)
    {
        nullUI = std::make_unique<cNullGameUI>();
        AtExitRegister(ForgetGameUI);
    }
    return *nullUI;
}

void ResetGameUI()
{
    currentUI = nullptr;
    if (nullUI)
        *nullUI = cNullGameUI();
}
