#pragma once

// What the application shares with the simulation and the screens, which stand below it.

class cWindow;

/// The game's window; null until it is open.
inline cWindow* GameWindowHandle = nullptr;

/// While it is cleared, as in a scripted scene, the game does not follow the mouse.
inline bool MouseInputEnabled = true;

/// Set once the program has begun to end.
inline bool Quitting = false;
