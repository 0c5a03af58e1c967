#pragma once

#include <cstdint>

/// One input event, as controls, screens and their handlers receive it.
struct cVellocUserInput
{
    enum eKind : int32_t
    {
        NoInput = 0,
        KeyHeld = 1,
        KeyPressed = 2,
        KeyReleased = 3,
        MouseWheel = 4,
        ButtonHeld = 5, ///< Also in the frame in which the button went down.
        MouseMove = 6,
        MouseEnter = 7,
        MouseLeave = 8,
        ButtonPressed = 9,
        ButtonReleased = 10,
        FocusLost = 11,
        FocusGained = 12,
        Reserved = 13, ///< The dispatcher never sends it.
        CharTyped = 14,
    };

    /// These are not the key codes of the buttons.
    enum eButton : int32_t
    {
        NoButton = 0,
        ButtonLeft = 1,
        ButtonMiddle = 2,
        ButtonRight = 4,
    };

    eKind Kind = NoInput;
    int32_t Code = 0; ///< The key code, or the typed byte.
    int32_t X = 0;    ///< The mouse on the virtual screen; 0 for keys, characters and focus changes.
    int32_t Y = 0;
    eButton Button = NoButton;

    bool operator==(const cVellocUserInput&) const = default;
};
