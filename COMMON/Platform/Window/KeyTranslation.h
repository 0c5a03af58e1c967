#pragma once

struct SDL_Keysym;

/// The game's code for a key, or KEY_NONE. A Latin letter is the one printed on the key; every other
/// key goes by its place, so that the digit row and the hot keys work under any layout.
int TranslateKey(const SDL_Keysym& key);

/// The code of a mouse button, or KEY_NONE.
int TranslateButton(int button);
