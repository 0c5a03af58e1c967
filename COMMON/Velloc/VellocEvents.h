#pragma once

#include "COMMON/Reflection/Events/EventHolder.h"

/// What controls, screens and hot keys tell their handlers. The numbers are fixed.
enum eVellocEvent : int
{
    EventMouseEnter = 0,
    EventMouseLeave = 1,
    EventMouseMove = 2,
    EventMouseWheel = 3,

    // Each of these is followed by the event of the particular button.
    EventButtonHeld = 4,
    EventButtonPressed = 5,
    EventButtonReleased = 6,

    EventLeftHeld = 8,
    EventRightHeld = 9,
    EventMiddleHeld = 10,
    EventLeftPressed = 11,
    EventLeftReleased = 12,
    EventMiddlePressed = 13,
    EventMiddleReleased = 14,
    EventRightPressed = 15,
    EventRightReleased = 16,

    EventReservedInput = 17,
    EventKeyHeld = 18,
    EventKeyReleased = 19,
    EventKeyPressed = 20, ///< An active screen also fires it once a frame while hot keys are on.

    EventMenuOpened = 21,
    EventMenuClosed = 22,
    EventMenuItemClicked = 23,

    EventDraw = 24,
    EventPostDraw = 25,
    EventActivate = 26,
    EventDeactivate = 27,

    EventFocusGained = 30,
    EventFocusLost = 31,
    EventValueChanged = 33,
    EventScreenSwitch = 34, ///< The game is about to leave this screen for another.
    EventEscape = 35,
    EventWorldDestroyed = 36
};

/// Makes the event the holder's one handler for its identifier.
void ReplaceHandler(cEventHolder& holder, std::unique_ptr<cEvent> event);

/// For the three button kinds: fires the event of the kind, then that of the button. Other input fires nothing.
void FireButtonEvents(cEventHolder& holder, const cVellocUserInput& input);
