#include "game/InputRecording.h"

#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Platform/Window/WindowEvent.h"
#include "COMMON/Velloc/KeyStates.h"
#include "COMMON/Velloc/MouseButtons.h"
#include "COMMON/Velloc/Velloc.h"
#include "game/GUI/Recorders/MouseAnimator.h"
#include "game/Settings/ProgramFlags.h"

namespace
{
using enum cWindowEvent::eKind;

constexpr std::pair<int, bool cMouseButtons::*> BUTTONS[] = {
    {KEY_LEFT_BUTTON, &cMouseButtons::m_Left},
    {KEY_RIGHT_BUTTON, &cMouseButtons::m_Right},
    {KEY_MIDDLE_BUTTON, &cMouseButtons::m_Middle},
};

bool IsMouseButton(int keyCode)
{
    return keyCode == KEY_LEFT_BUTTON || keyCode == KEY_RIGHT_BUTTON || keyCode == KEY_MIDDLE_BUTTON;
}

const cMouseAnimator* InputRecorder()
{
    return cMouseAnimator::GetIfExists();
}

void OnMouseMessage(const cWindowEvent& event)
{
    const bool isPointer = event.m_Kind == MouseMove || event.m_Kind == ButtonDown || event.m_Kind == ButtonUp;
    if (isPointer && !(InputRecorder() && InputRecorder()->m_Playing))
    {
        MouseState().SetPixel(event.m_Pointer.m_X, event.m_Pointer.m_Y);
        for (const auto& [keyCode, button] : BUTTONS)
            if (event.m_Kind != MouseMove && event.m_Value == keyCode)
                MouseState().m_Pending.*button = event.m_Kind == ButtonDown;
    }
    ApplyMouseMessages();
}

/// Keys and characters go to the input recorder after the interface has heard them.
void Record(int code, int kind)
{
    if (cMouseAnimator* recorder = cMouseAnimator::GetIfExists())
        recorder->RecordInput(static_cast<uint8_t>(code & 0xFF), kind);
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
        {
            OnKeyDown(event.m_Value);
            Record(event.m_Value, cInputEvent::KEY_DOWN);
        }
        break;
    case KeyUp:
        OnKeyUp(event.m_Value);
        Record(event.m_Value, cInputEvent::KEY_UP);
        break;
    case Character:
        OnChar(event.m_Value);
        Record(event.m_Value, cInputEvent::CHARACTER);
        break;
    case ComposedCharacter:
        OnImeComposition(static_cast<uint16_t>(event.m_Value));
        Record(event.m_Value, cInputEvent::CHARACTER);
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

void ApplyMouseMessages()
{
    if (!(InputRecorder() && InputRecorder()->m_Recording))
        UpdateMouseState();
}
