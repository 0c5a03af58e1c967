#include "COMMON/Platform/Window/KeyTranslation.h"

#include "COMMON/Platform/Window/KeyCodes.h"

#include <SDL_keyboard.h>
#include <SDL_mouse.h>

#include <span>

namespace
{
/// Keys whose places and codes both follow each other.
struct cKeyRun
{
    SDL_Scancode m_FirstPlace;
    int m_FirstCode;
    int m_Count = 1;
};

constexpr cKeyRun KEYS[] = {
    {SDL_SCANCODE_A, 'A', 26},
    {SDL_SCANCODE_1, '1', 9},
    {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_F1, KEY_F1, 12},
    {SDL_SCANCODE_F13, KEY_F1 + 12, 12},
    {SDL_SCANCODE_BACKSPACE, KEY_BACKSPACE},
    {SDL_SCANCODE_TAB, KEY_TAB},
    {SDL_SCANCODE_RETURN, KEY_ENTER},
    {SDL_SCANCODE_LSHIFT, KEY_SHIFT},
    {SDL_SCANCODE_RSHIFT, KEY_SHIFT},
    {SDL_SCANCODE_LCTRL, KEY_CONTROL},
    {SDL_SCANCODE_RCTRL, KEY_CONTROL},
    {SDL_SCANCODE_LALT, KEY_ALT},
    {SDL_SCANCODE_RALT, KEY_ALT},
    {SDL_SCANCODE_PAUSE, KEY_PAUSE},
    {SDL_SCANCODE_CAPSLOCK, KEY_CAPS_LOCK},
    {SDL_SCANCODE_ESCAPE, KEY_ESCAPE},
    {SDL_SCANCODE_SPACE, KEY_SPACE},
    {SDL_SCANCODE_PAGEUP, KEY_PAGE_UP},
    {SDL_SCANCODE_PAGEDOWN, KEY_PAGE_DOWN},
    {SDL_SCANCODE_END, KEY_END},
    {SDL_SCANCODE_HOME, KEY_HOME},
    {SDL_SCANCODE_LEFT, KEY_LEFT},
    {SDL_SCANCODE_UP, KEY_UP},
    {SDL_SCANCODE_RIGHT, KEY_RIGHT},
    {SDL_SCANCODE_DOWN, KEY_DOWN},
    {SDL_SCANCODE_PRINTSCREEN, KEY_PRINT_SCREEN},
    {SDL_SCANCODE_INSERT, KEY_INSERT},
    {SDL_SCANCODE_DELETE, KEY_DELETE},
    {SDL_SCANCODE_LGUI, KEY_LEFT_SYSTEM},
    {SDL_SCANCODE_RGUI, KEY_RIGHT_SYSTEM},
    {SDL_SCANCODE_APPLICATION, KEY_MENU},
    {SDL_SCANCODE_KP_0, KEY_PAD_0},
    {SDL_SCANCODE_KP_1, KEY_PAD_0 + 1, 9},
    {SDL_SCANCODE_KP_MULTIPLY, KEY_PAD_MULTIPLY},
    {SDL_SCANCODE_KP_PLUS, KEY_PAD_ADD},
    {SDL_SCANCODE_KP_MINUS, KEY_PAD_SUBTRACT},
    {SDL_SCANCODE_KP_PERIOD, KEY_PAD_DECIMAL},
    {SDL_SCANCODE_KP_DIVIDE, KEY_PAD_DIVIDE},
    {SDL_SCANCODE_KP_ENTER, KEY_ENTER},
    {SDL_SCANCODE_NUMLOCKCLEAR, KEY_NUM_LOCK},
    {SDL_SCANCODE_SCROLLLOCK, KEY_SCROLL_LOCK},
    {SDL_SCANCODE_SEMICOLON, KEY_SEMICOLON},
    {SDL_SCANCODE_EQUALS, KEY_EQUALS},
    {SDL_SCANCODE_COMMA, KEY_COMMA},
    {SDL_SCANCODE_MINUS, KEY_MINUS},
    {SDL_SCANCODE_PERIOD, KEY_PERIOD},
    {SDL_SCANCODE_SLASH, KEY_SLASH},
    {SDL_SCANCODE_GRAVE, KEY_GRAVE},
    {SDL_SCANCODE_LEFTBRACKET, KEY_LEFT_BRACKET},
    {SDL_SCANCODE_BACKSLASH, KEY_BACKSLASH},
    {SDL_SCANCODE_RIGHTBRACKET, KEY_RIGHT_BRACKET},
    {SDL_SCANCODE_APOSTROPHE, KEY_APOSTROPHE},
    {SDL_SCANCODE_NONUSBACKSLASH, KEY_ANGLE_BRACKET},
};

constexpr cKeyRun PAD_WITHOUT_NUM_LOCK[] = {
    {SDL_SCANCODE_KP_0, KEY_INSERT},    {SDL_SCANCODE_KP_1, KEY_END},         {SDL_SCANCODE_KP_2, KEY_DOWN},
    {SDL_SCANCODE_KP_3, KEY_PAGE_DOWN}, {SDL_SCANCODE_KP_4, KEY_LEFT},        {SDL_SCANCODE_KP_5, KEY_CLEAR},
    {SDL_SCANCODE_KP_6, KEY_RIGHT},     {SDL_SCANCODE_KP_7, KEY_HOME},        {SDL_SCANCODE_KP_8, KEY_UP},
    {SDL_SCANCODE_KP_9, KEY_PAGE_UP},   {SDL_SCANCODE_KP_PERIOD, KEY_DELETE},
};

int LookUp(std::span<const cKeyRun> runs, SDL_Scancode place)
{
    for (const cKeyRun& run : runs)
        if (const int step = place - run.m_FirstPlace; step >= 0 && step < run.m_Count)
            return run.m_FirstCode + step;
    return KEY_NONE;
}
} // namespace

int TranslateKey(const SDL_Keysym& key)
{
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return 'A' + key.sym - SDLK_a;

    // Where a layout has put punctuation in a letter's place, that letter is elsewhere.
    if (key.sym == SDLK_COMMA || key.sym == SDLK_PERIOD)
        return key.sym == SDLK_COMMA ? KEY_COMMA : KEY_PERIOD;

    const int cursorKey = key.mod & KMOD_NUM ? KEY_NONE : LookUp(PAD_WITHOUT_NUM_LOCK, key.scancode);
    return cursorKey != KEY_NONE ? cursorKey : LookUp(KEYS, key.scancode);
}

int TranslateButton(int button)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        return KEY_LEFT_BUTTON;
    case SDL_BUTTON_RIGHT:
        return KEY_RIGHT_BUTTON;
    case SDL_BUTTON_MIDDLE:
        return KEY_MIDDLE_BUTTON;
    default:
        return KEY_NONE;
    }
}
