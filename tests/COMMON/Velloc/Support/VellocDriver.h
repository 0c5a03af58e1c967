#pragma once

#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Velloc/KeyStates.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"

#include <bitset>

/// A player for tests: works the interface through the same recording functions and frames as the application does.
/// Every action runs the frames that it takes for the interface to have seen all of it. Points are virtual.
///
/// A control is named as "Name", the topmost on an active screen or else the first on any, or as "Screen/Name".
/// A name that is not there, or of another class, throws.
class cVellocDriver
{
public:
    static constexpr std::chrono::milliseconds FRAME_TIME{20};

    /// Each frame advances the clock and then calls `runFrame`; by default, what the application does for the
    /// interface.
    explicit cVellocDriver(cManualClock& clock, std::function<void()> runFrame = RunInterfaceFrame);
    ~cVellocDriver();

    /// Refreshes the real-time timers, draws the screens and the cursor, and dispatches the input.
    static void RunInterfaceFrame();

    static cVellocScreen& Screen(std::string_view name);

    template <class T = cVellocControl> static T& Control(std::string_view name)
    {
        return dynamic_cast<T&>(RequireControl(name));
    }

    /// The middle of the control's first rectangle.
    static tVec2<int> CenterOf(std::string_view control);

    void NextFrame(int count = 1);
    void Wait(std::chrono::milliseconds duration);

    void Move(tVec2<int> point);
    void Move(std::string_view control) { Move(CenterOf(control)); }

    /// Of a key or a mouse button. A second Down is an auto-repeat.
    void Down(int keyCode);
    void Up(int keyCode);

    void Click(tVec2<int> point, int button = KEY_LEFT_BUTTON);
    void Click(std::string_view control, int button = KEY_LEFT_BUTTON) { Click(CenterOf(control), button); }

    /// By way of the point halfway.
    void Drag(tVec2<int> from, tVec2<int> to, int button = KEY_LEFT_BUTTON);

    /// Positive is away from the player.
    void Wheel(int notches);

    /// Down and up again within one frame, so that it is held for exactly one.
    void Press(int keyCode) { Press({keyCode}); }
    void Press(std::initializer_list<int> combination);

    /// The bytes as typed characters, all in one frame and without key strokes.
    void Type(std::string_view text);

private:
    static cVellocControl& RequireControl(std::string_view name);
    void Record(int keyCode, bool down);

    cManualClock& m_Clock;
    std::function<void()> m_RunFrame;
    std::bitset<KEY_CODE_COUNT> m_KeysDown;
};
