#include "game/GUI/MPSetupScreen.h"

cMPSetupScreen::cMPSetupScreen() : cGameScreen("MPSetupScreen") {}

void cMPSetupScreen::Open(int mode)
{
    m_Mode = mode;
    if (m_Screen)
        m_Screen->Activate();
}

void cMPSetupScreen::Close()
{
    if (m_Screen)
        m_Screen->Deactivate();
}
