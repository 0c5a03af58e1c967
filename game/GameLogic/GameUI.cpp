#include "game/GameLogic/GameUI.h"

#include <memory>

namespace
{
std::unique_ptr<cNullGameUI>& OwnNullUI()
{
    static std::unique_ptr<cNullGameUI> ui = std::make_unique<cNullGameUI>();
    return ui;
}

cGameUI* currentUI = nullptr;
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
    return *OwnNullUI();
}

void ResetGameUI()
{
    currentUI = nullptr;
    OwnNullUI() = std::make_unique<cNullGameUI>();
}
