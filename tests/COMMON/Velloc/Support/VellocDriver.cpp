#include "tests/COMMON/Velloc/Support/VellocDriver.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Overlay/Mouse.h"
#include "COMMON/Platform/Window/WindowEvent.h"

namespace
{
cVellocControl* FindOnAnyScreen(std::string_view name)
{
    cVellocControl* found = nullptr;
    for (const std::unique_ptr<cVellocScreen>& screen : cVelloc::Get()->GetScreens())
    {
        cVellocControl* control = screen->FindControl(name);
        if (control && (!found || screen->m_Active))
            found = control;
    }
    return found;
}

bool* FindButton(cMouseButtons& buttons, int keyCode)
{
    switch (keyCode)
    {
    case KEY_LEFT_BUTTON:
        return &buttons.m_Left;
    case KEY_RIGHT_BUTTON:
        return &buttons.m_Right;
    case KEY_MIDDLE_BUTTON:
        return &buttons.m_Middle;
    default:
        return nullptr;
    }
}
} // namespace

cVellocDriver::cVellocDriver(cManualClock& clock, std::function<void()> runFrame)
    : m_Clock(clock), m_RunFrame(std::move(runFrame))
{
    cMouseState::Destroy();
    SetPhysicalKeyQuery([this](int keyCode) { return m_KeysDown.test(keyCode); });
}

cVellocDriver::~cVellocDriver()
{
    SetPhysicalKeyQuery({});
    cMouseState::Destroy();
}

void cVellocDriver::RunInterfaceFrame()
{
    AnimTimerServer().Refresh();
    cVelloc::Get()->Draw();
    cMouse::Get().Draw();
    cVelloc::Get()->ProcessInput();
    UpdateKeyStates();
}

cVellocScreen& cVellocDriver::Screen(std::string_view name)
{
    cVellocScreen* screen = cVelloc::Get()->FindScreen(name);
    if (!screen)
        throw cException("There is no screen " + CString(name));
    return *screen;
}

cVellocControl& cVellocDriver::RequireControl(std::string_view name)
{
    const size_t slash = name.find('/');
    cVellocControl* control =
        slash == name.npos ? FindOnAnyScreen(name) : Screen(name.substr(0, slash)).FindControl(name.substr(slash + 1));
    if (!control)
        throw cException("There is no control " + CString(name));
    return *control;
}

tVec2<int> cVellocDriver::CenterOf(std::string_view control)
{
    const cVellocRect rect = RequireControl(control).GetArea().GetRect();
    return {FloatToInt(rect.x + rect.width / 2), FloatToInt(rect.y + rect.height / 2)};
}

void cVellocDriver::NextFrame(int count)
{
    for (int frame = 0; frame < count; ++frame)
    {
        m_Clock.Advance(FRAME_TIME);
        m_RunFrame();
    }
}

void cVellocDriver::Wait(std::chrono::milliseconds duration)
{
    NextFrame(static_cast<int>(duration / FRAME_TIME));
}

void cVellocDriver::Move(tVec2<int> point)
{
    MouseState().SetVirtualPosition(point.x, point.y);
    NextFrame();
}

void cVellocDriver::Record(int keyCode, bool down)
{
    m_KeysDown.set(keyCode, down);
    if (bool* button = FindButton(MouseState().m_Pending, keyCode))
        *button = down;
    MouseState().m_Held = MouseState().m_Pending;
    (down ? OnKeyDown : OnKeyUp)(keyCode);
}

void cVellocDriver::Down(int keyCode)
{
    Record(keyCode, true);
    NextFrame();
}

void cVellocDriver::Up(int keyCode)
{
    Record(keyCode, false);

    // Buttons and hot keys are released in the frame after the one in which they go up.
    NextFrame(2);
}

void cVellocDriver::Click(tVec2<int> point, int button)
{
    Move(point);
    Press(button);
}

void cVellocDriver::Drag(tVec2<int> from, tVec2<int> to, int button)
{
    Move(from);
    Down(button);
    Move((from + to) / 2);
    Move(to);
    Up(button);
}

void cVellocDriver::Wheel(int notches)
{
    cVelloc::Get()->m_WheelTotal += notches * WHEEL_NOTCH;
    NextFrame();
}

void cVellocDriver::Press(std::initializer_list<int> combination)
{
    for (const bool down : {true, false})
    {
        for (const int keyCode : combination)
            Record(keyCode, down);
    }
    NextFrame(2);
}

void cVellocDriver::Type(std::string_view text)
{
    for (const char character : text)
        OnChar(character);
    NextFrame();
}
