#pragma once

#include "COMMON/Datatypes/Singleton.h"

#include <functional>

/// The way from the edit fields to the window's input method, which composes the characters that have no key.
/// The application sets both functions; until then they do nothing.
class cVellocInputMethod : public tSingleton<cVellocInputMethod>
{
public:
    /// Where the caret is, in pixels of the back buffer.
    std::function<void(int x, int y)> m_SetCaret = [](int, int) {};

    /// Plain typing must go on while composing is off.
    std::function<void(bool composing)> m_SetComposing = [](bool) {};
};
