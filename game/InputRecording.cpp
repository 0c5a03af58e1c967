#include "game/InputRecording.h"

#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Platform/Window/WindowEvent.h"
#include "COMMON/Velloc/KeyStates.h"
#include "COMMON/Velloc/Velloc.h"
#include "game/Settings/ProgramFlags.h"

namespace
{
using enum cWindowEvent::eKind;

constexpr std::pair<int, bool cMouseButtons::*> BUTTONS[] = {
    {KEY_LEFT_BUTTON, &cMouseButtons::m_Left},
    {KEY_RIGHT_BUTTON, &cMouseButtons::m_Right},
    {KEY_MIDDLE_BUTTON, &cMouseButtons::m_Middle},
};

void OnMouseMessage(const cWindowEvent& event)
{
    if (event.m_Kind == MouseMove || event.m_Kind == ButtonDown || event.m_Kind == ButtonUp)
        MouseState().SetPixel(event.m_Pointer.m_X, event.m_Pointer.m_Y);

    for (const auto& [keyCode, button] : BUTTONS)
    {
        if (event.m_Value == keyCode && (event.m_Kind == ButtonDown || event.m_Kind == ButtonUp))
            MouseState().m_Pending.*button = event.m_Kind == ButtonDown;
    }
    UpdateMouseState();
}

bool IsMouseButton(int keyCode)
{
    return keyCode == KEY_LEFT_BUTTON || keyCode == KEY_RIGHT_BUTTON || keyCode == KEY_MIDDLE_BUTTON;
}
} // namespace

void RecordInput(const cWindowEvent& event)
{
    if (MouseInputEnabled)
        OnMouseMessage(event);

    switch (event.m_Kind)
    {
    case KeyDown:
        if (!IsMouseButton(event.m_Value))
            OnKeyDown(event.m_Value);
        break;
    case KeyUp:
        OnKeyUp(event.m_Value);
        break;
    case Character:
        OnChar(event.m_Value);
        break;
    case ComposedCharacter:
        OnImeComposition(static_cast<uint16_t>(event.m_Value));
        break;
    case Wheel:
        if (cVelloc::Get())
            cVelloc::Get()->m_WheelTotal += event.m_Value;
        break;
    case Activated:
    case Deactivated:
        ClearKeyStates();
        break;
    default:
        break;
    }
}

void UpdateMouseState()
{
    MouseState().UpdatePosition();
    for (const auto& [keyCode, button] : BUTTONS)
    {
        const bool isDown = MouseState().m_Pending.*button;
        if (std::exchange(MouseState().m_Held.*button, isDown) != isDown)
            isDown ? OnKeyDown(keyCode) : OnKeyUp(keyCode);
    }
}
