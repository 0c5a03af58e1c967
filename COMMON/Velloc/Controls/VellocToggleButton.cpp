#include "COMMON/Velloc/Controls/VellocToggleButton.h"

void cVellocToggleButton::ProcessInput(cVellocUserInput input)
{
    if (!m_bEnabled)
        return;

    cVellocButton::ProcessInput(input);
    if (input.Kind == cVellocUserInput::ButtonReleased)
        m_Toggled = !m_Toggled;
}
