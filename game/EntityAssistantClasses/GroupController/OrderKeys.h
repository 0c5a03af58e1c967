#pragma once

/// The modifier keys that the player held with a click on a target, which make it another order: Ctrl attacks what
/// is not at war, Shift escorts an enemy. The screen that reads the click passes them with its question; an order
/// that is carried out is forced, and no key counts for it.
struct cOrderKeys
{
    bool m_Ctrl = false;
    bool m_Shift = false;
};
