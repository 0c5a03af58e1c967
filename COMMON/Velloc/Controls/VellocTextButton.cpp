#include "COMMON/Velloc/Controls/VellocTextButton.h"

cVellocTextButton::cVellocTextButton(const cIASection& block, cVellocScreen& screen, int index)
    : cVellocButton(block, screen, index), m_Caption(block, screen, index)
{
}

void cVellocTextButton::Activate()
{
    cVellocButton::Activate();
    m_Caption.Activate();
}

void cVellocTextButton::Deactivate()
{
    cVellocButton::Deactivate();
    m_Caption.Deactivate();
}

void cVellocTextButton::ProcessInput(cVellocUserInput input)
{
    if (!m_bEnabled)
        return;

    cVellocButton::ProcessInput(input);
    m_Caption.ProcessInput(input);
}

void cVellocTextButton::Draw()
{
    cVellocButton::Draw();
    m_Caption.Draw();
}
