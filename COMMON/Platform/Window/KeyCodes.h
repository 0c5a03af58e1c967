#pragma once

// The game's key codes. They stand in interface descriptions and recordings, so they are fixed.
// A letter's code is its capital, a digit's its character.

constexpr int KEY_CODE_COUNT = 256;

enum eKeyCode : int
{
    KEY_NONE = 0,
    KEY_LEFT_BUTTON = 1,
    KEY_RIGHT_BUTTON = 2,
    KEY_MIDDLE_BUTTON = 4,
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_CLEAR = 12,
    KEY_ENTER = 13,
    KEY_SHIFT = 16, ///< Either of the two, as with Control and Alt.
    KEY_CONTROL = 17,
    KEY_ALT = 18,
    KEY_PAUSE = 19,
    KEY_CAPS_LOCK = 20,
    KEY_ESCAPE = 27,
    KEY_SPACE = 32,
    KEY_PAGE_UP = 33,
    KEY_PAGE_DOWN = 34,
    KEY_END = 35,
    KEY_HOME = 36,
    KEY_LEFT = 37,
    KEY_UP = 38,
    KEY_RIGHT = 39,
    KEY_DOWN = 40,
    KEY_PRINT_SCREEN = 44,
    KEY_INSERT = 45,
    KEY_DELETE = 46,
    KEY_LEFT_SYSTEM = 91,
    KEY_RIGHT_SYSTEM = 92,
    KEY_MENU = 93,
    KEY_PAD_0 = 96, ///< The other digits follow.
    KEY_PAD_MULTIPLY = 106,
    KEY_PAD_ADD = 107,
    KEY_PAD_SUBTRACT = 109,
    KEY_PAD_DECIMAL = 110,
    KEY_PAD_DIVIDE = 111,
    KEY_F1 = 112, ///< The others follow.
    KEY_NUM_LOCK = 144,
    KEY_SCROLL_LOCK = 145,
    KEY_SEMICOLON = 186,
    KEY_EQUALS = 187,
    KEY_COMMA = 188,
    KEY_MINUS = 189,
    KEY_PERIOD = 190,
    KEY_SLASH = 191,
    KEY_GRAVE = 192,
    KEY_LEFT_BRACKET = 219,
    KEY_BACKSLASH = 220,
    KEY_RIGHT_BRACKET = 221,
    KEY_APOSTROPHE = 222,
    KEY_ANGLE_BRACKET = 226
};
