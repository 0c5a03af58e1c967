#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Velloc/KeyStates.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"

#include <algorithm>
#include <ranges>
#include <utility>

// Any handler may move the focus, hide a control or clear the keys. So the roles are read anew for every record.

using enum cVellocUserInput::eKind;

namespace
{
struct cMouseButton
{
    eKeyCode m_KeyCode;
    cVellocUserInput::eButton m_Button;
};

/// In the order in which they are dispatched.
constexpr std::array<cMouseButton, 3> MOUSE_BUTTONS = {{{KEY_LEFT_BUTTON, cVellocUserInput::ButtonLeft},
                                                        {KEY_RIGHT_BUTTON, cVellocUserInput::ButtonRight},
                                                        {KEY_MIDDLE_BUTTON, cVellocUserInput::ButtonMiddle}}};

void Send(const cVellocUserInput& input, cVellocControl* control, cVellocScreen* screen = nullptr)
{
    if (control)
        control->ProcessInput(input);
    if (screen)
        screen->ProcessInput(input);
}

template <class Predicate>
cVellocScreen* FindTopmostActive(const std::vector<std::unique_ptr<cVellocScreen>>& screens, Predicate matches)
{
    for (const std::unique_ptr<cVellocScreen>& screen : std::views::reverse(screens))
    {
        if (screen->m_Active && matches(*screen))
            return screen.get();
    }
    return nullptr;
}
} // namespace

/// The mouse in the frame that is being dispatched.
struct cVelloc::cPointer
{
    cVellocUserInput MakeInput(cVellocUserInput::eKind kind,
                               cVellocUserInput::eButton button = cVellocUserInput::NoButton) const
    {
        return {.Kind = kind, .X = m_Position.x, .Y = m_Position.y, .Button = button};
    }

    tVec2<int> m_Position;
    cVellocScreen* m_Screen; ///< The topmost that has a control there.
};

void cVelloc::ProcessInput()
{
    // A field on a screen that a modal window has locked keeps its focus for later, but takes no key meanwhile, nor
    // keeps the window's own keys, such as Enter on a message box, from it.
    const bool isFocusLocked = m_FocusControl && m_FocusControl->m_pScreen->m_InputLock;
    if (m_HotKeyPass || isFocusLocked)
        RunHotKeys();

    const tVec2<float> position = MouseState().m_Position;
    const cPointer pointer = {MouseState().GetWholePosition(), FindScreenAt(MouseState().GetWholePosition())};
    cVellocControl* formerControl = m_MouseOverControl;
    UpdateMouseOverControl(pointer);
    DispatchMotion(pointer, formerControl, position != m_PreviousMousePosition);

    if (m_WheelTotal != m_WheelDispatched)
        DispatchWheel(pointer);
    if (m_MouseOverControl || IsAnyButtonPressedOnControl())
        DispatchButtons(pointer);
    if (!m_MouseOverControl && !IsAnyButtonPressedOnControl() && IsAnyButtonDown())
        SetFocus(nullptr);
    if (m_FocusControl && !isFocusLocked)
        DispatchKeys(pointer.m_Screen);

    RememberMouse(position);
}

void cVelloc::RunHotKeys()
{
    m_ProcessedHotKeys.Clear();
    for (const std::unique_ptr<cVellocScreen>& screen : std::views::reverse(m_Screens))
    {
        if (!screen->m_Active)
            continue;
        if (!screen->m_InputLock)
            screen->m_HotKeys.Process(m_ProcessedHotKeys);
        screen->ProcessInput({.Kind = KeyPressed});
    }
}

cVellocScreen* cVelloc::FindScreenAt(tVec2<int> position) const
{
    return FindTopmostActive(m_Screens,
                             [&](const cVellocScreen& screen) { return screen.GetControlAt(position.x, position.y); });
}

void cVelloc::UpdateMouseOverControl(const cPointer& pointer)
{
    if (m_CaptureControl)
        m_MouseOverControl = m_CaptureControl;
    else if (cVellocControl* holder = FindHoldingControl())
        m_MouseOverControl = holder;
    else if (pointer.m_Screen)
        m_MouseOverControl = pointer.m_Screen->GetControlAt(pointer.m_Position.x, pointer.m_Position.y);
    else
        m_MouseOverControl = nullptr;
}

// A button that went down in this frame has not been dispatched yet: it may have come with the pointer, onto another
// control than the one that was under it in the last frame. One that went up in this frame is let go of: its release
// is dispatched in the next frame, but a press of another button that comes with it belongs to what is under the
// pointer now, such as the click on a button at the end of a drag of the view.
cVellocControl* cVelloc::FindHoldingControl() const
{
    for (size_t i = 0; i < MOUSE_BUTTONS.size(); ++i)
    {
        if (m_PressedControls[i] && m_ButtonsWereDown[i] && IsKeyHeld(MOUSE_BUTTONS[i].m_KeyCode))
            return m_PressedControls[i];
    }
    return nullptr;
}

bool cVelloc::IsAnyButtonPressedOnControl() const
{
    return std::ranges::any_of(m_PressedControls, [](const cVellocControl* control) { return control != nullptr; });
}

void cVelloc::DispatchMotion(const cPointer& pointer, cVellocControl* formerControl, bool moved)
{
    if (m_MouseOverControl == formerControl)
    {
        if (m_MouseOverControl && moved)
            Send(pointer.MakeInput(MouseMove), m_MouseOverControl, pointer.m_Screen);
        return;
    }

    if (moved)
        Send(pointer.MakeInput(MouseMove), formerControl);
    Send(pointer.MakeInput(MouseLeave), formerControl);
    Send(pointer.MakeInput(MouseEnter), m_MouseOverControl);
    if (moved)
        Send(pointer.MakeInput(MouseMove), m_MouseOverControl);
    ResetToolTip();
}

void cVelloc::DispatchWheel(const cPointer& pointer)
{
    const cVellocUserInput input = pointer.MakeInput(MouseWheel);
    const auto accepts = [&](const cVellocScreen& screen) { return screen.AcceptsInput(input); };
    Send(input, nullptr, pointer.m_Screen ? pointer.m_Screen : FindTopmostActive(m_Screens, accepts));
}

void cVelloc::DispatchButtons(const cPointer& pointer)
{
    for (size_t i = 0; i < MOUSE_BUTTONS.size(); ++i)
    {
        const auto [keyCode, button] = MOUSE_BUTTONS[i];
        if (IsKeyDown(keyCode))
        {
            if (!m_ButtonsWereDown[i])
                DispatchPress(pointer, i);
            Send(pointer.MakeInput(ButtonHeld, button), m_MouseOverControl, pointer.m_Screen);
        }
        else if (m_ButtonsWereDown[i])
            DispatchRelease(pointer, i);
    }
}

void cVelloc::DispatchPress(const cPointer& pointer, size_t index)
{
    const cVellocUserInput::eButton button = MOUSE_BUTTONS[index].m_Button;
    if (m_MouseOverControl && m_MouseOverControl->GetToolTip().HidesWhilePressed())
        ResetToolTip();
    SetFocus(m_MouseOverControl);
    const bool keepsMouse = m_MouseOverControl && m_MouseOverControl->m_bCapturesMouse;
    m_PressedControls[index] = keepsMouse ? m_MouseOverControl : nullptr;
    Send(pointer.MakeInput(ButtonPressed, button), m_MouseOverControl, pointer.m_Screen);
}

void cVelloc::DispatchRelease(const cPointer& pointer, size_t index)
{
    const cVellocUserInput::eButton button = MOUSE_BUTTONS[index].m_Button;
    cVellocControl* pressed = std::exchange(m_PressedControls[index], nullptr);
    cVellocControl* target = m_CaptureControl ? m_CaptureControl : pressed ? pressed : m_MouseOverControl;
    Send(pointer.MakeInput(ButtonReleased, button), target, pointer.m_Screen);
}

void cVelloc::DispatchKeys(cVellocScreen* screen)
{
    const auto send = [&](cVellocUserInput::eKind kind, int code) {
        Send({.Kind = kind, .Code = code}, m_FocusControl, screen);
    };

    // Held keys first, then every press, release and typed byte as it came, so that three Backspaces typed within a
    // frame take three characters, and a character typed before one of them is the one that it takes.
    const std::vector<cKeyState>& keys = GetKeyStates();
    for (size_t i = 0; i < keys.size(); ++i)
    {
        if (!keys[i].m_WentDown && !keys[i].m_WentUp)
            send(KeyHeld, keys[i].m_Code);
    }

    const std::vector<cKeyEvent>& events = GetKeyEvents();
    for (size_t i = 0; i < events.size(); ++i)
    {
        const cKeyEvent event = events[i];
        switch (event.m_Kind)
        {
        case cKeyEvent::eKind::Press:
            send(KeyPressed, event.m_Code);
            break;
        case cKeyEvent::eKind::Release:
            send(KeyReleased, event.m_Code);
            break;
        case cKeyEvent::eKind::Character:
            if (event.m_Code >= ' ')
                send(CharTyped, event.m_Code);
            break;
        }
    }
}

void cVelloc::RememberMouse(tVec2<float> position)
{
    for (size_t i = 0; i < MOUSE_BUTTONS.size(); ++i)
        m_ButtonsWereDown[i] = IsKeyDown(MOUSE_BUTTONS[i].m_KeyCode);
    m_PreviousMousePosition = position;
    m_WheelDispatched = m_WheelTotal;
}
