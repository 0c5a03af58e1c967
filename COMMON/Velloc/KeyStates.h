#pragma once

#include "COMMON/Nomfc/CString.h"
#include "COMMON/Platform/Window/KeyCodes.h"

#include <cstdint>
#include <functional>
#include <vector>

// The keys and mouse buttons that are down, and the text typed in this frame. The application records into them, the
// interface reads them once a frame, and UpdateKeyStates then ages them. Only the low 8 bits of a key code count.

/// With neither flag, the key has been held since an earlier frame.
struct cKeyState
{
    uint8_t m_Code = 0;
    bool m_WentDown = false; ///< In this frame; auto-repeat sets it again.
    bool m_WentUp = false;
    bool m_IsDown = false;   ///< After the last thing that it did: a key let go and pressed again stays in the list.
    uint8_t m_Repressed = 0; ///< Times that it went down again in this frame after going up in it.
};

/// One thing that a key, a mouse button or the typing did in this frame. Several presses of one key within a frame
/// are one entry of the key list but as many entries here, in the order in which they came.
struct cKeyEvent
{
    enum class eKind : uint8_t
    {
        Press, ///< An auto-repeat too.
        Release,
        Character, ///< One byte of the typed text.
    };

    eKind m_Kind = eKind::Press;
    uint8_t m_Code = 0;

    bool operator==(const cKeyEvent&) const = default;
};

void OnKeyDown(int keyCode);
void OnKeyUp(int keyCode);

/// Records the low byte.
void OnChar(int character);

/// Records a character as the game's texts encode it: in three bytes if the character index has it, else as game
/// texts hold that character.
void OnImeComposition(uint16_t character);

/// A key counts as down to the end of the frame in which it went up.
bool IsKeyDown(int keyCode);
/// Down and not gone up in this frame.
bool IsKeyHeld(int keyCode);
bool IsAnyButtonDown();

/// How many times the key has gone down, auto-repeats included. A reader that keeps the count that it saw last learns
/// of a press that began and ended between two of its looks.
uint32_t CountKeyPresses(int keyCode);

/// In the order in which they went down.
const std::vector<cKeyState>& GetKeyStates();
const CString& GetTypedCharacters();
/// What went down, went up and was typed since the last UpdateKeyStates, in order. A key that UpdateKeyStates found
/// let go without a word of it begins the next frame's list with its release.
const std::vector<cKeyEvent>& GetKeyEvents();

/// Ends the frame.
void UpdateKeyStates();
void ClearKeyStates();

/// Lets UpdateKeyStates release a key or button whose going up was never recorded. Without it none is.
void SetPhysicalKeyQuery(std::function<bool(int keyCode)> isDown);

/// Where a language keeps its character index.
CString GetCharacterIndexPath(const CString& language);

/// Replaces the table from characters to font codes. It is empty without the file, and as long as a short one goes.
void LoadCharacterIndex(const CString& fileName);
