#include "COMMON/Velloc/MouseButtons.h"

#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Platform/Window/KeyCodes.h"
#include "COMMON/Velloc/KeyStates.h"

#include <utility>

void UpdateMouseState()
{
    static constexpr std::pair<int, bool cMouseButtons::*> BUTTONS[] = {
        {KEY_LEFT_BUTTON, &cMouseButtons::m_Left},
        {KEY_RIGHT_BUTTON, &cMouseButtons::m_Right},
        {KEY_MIDDLE_BUTTON, &cMouseButtons::m_Middle},
    };
    MouseState().UpdatePosition();
    for (const auto& [keyCode, button] : BUTTONS)
    {
        const bool isDown = MouseState().m_Pending.*button;
        if (std::exchange(MouseState().m_Held.*button, isDown) != isDown)
            isDown ? OnKeyDown(keyCode) : OnKeyUp(keyCode);
    }
}
