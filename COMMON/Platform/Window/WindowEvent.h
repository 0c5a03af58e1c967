#pragma once

#include "COMMON/Platform/Window/KeyCodes.h"
#include "COMMON/Platform/Window/Letterbox.h"

constexpr int WHEEL_NOTCH = 120;

/// What the window saw happen: input, a change of its state, or a request to close it.
struct cWindowEvent
{
    enum class eKind
    {
        MouseMove,
        ButtonDown, ///< The value is the button's key code. A double click is two of these.
        ButtonUp,
        Wheel,   ///< The value is WHEEL_NOTCH for each notch, forward positive.
        KeyDown, ///< The value is the key code. It comes again while the key repeats.
        KeyUp,
        Character,         ///< The value is a typed character below 128.
        ComposedCharacter, ///< Any other, as a UTF-16 unit.
        Activated,
        Deactivated,
        PointerEntered, ///< The pointer has come over the window.
        PointerLeft,    ///< The pointer has gone off the window, to something else.
        Minimized,
        Restored,
        Exposed, ///< The window has to be drawn again.
        CloseRequested
    };

    eKind m_Kind;
    int m_Value = 0;
    cPixelPoint m_Pointer = {}; ///< Where the pointer is, in pixels of the picture.

    bool operator==(const cWindowEvent&) const = default;
};
