#include "COMMON/Velloc/KeyStates.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/System/File.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace
{
constexpr uint32_t NO_FONT_CODE = 0xFFFFFFFF;
constexpr size_t MAX_INDEX_ENTRIES = 65536;
constexpr uint16_t FIRST_INDEXED_CHARACTER = 128;

struct cKeyboard : tSingleton<cKeyboard>
{
    std::vector<cKeyState> m_Keys;
    std::array<uint32_t, 256> m_Presses{}; ///< By the low byte of the key code.
    CString m_TypedCharacters;
    std::vector<cKeyEvent> m_Events;
    std::vector<uint32_t> m_CharacterIndex;
    std::function<bool(int)> m_IsPhysicallyDown;
};

cKeyState* FindKey(int keyCode)
{
    std::vector<cKeyState>& keys = cKeyboard::Get().m_Keys;
    const auto key = std::ranges::find(keys, static_cast<uint8_t>(keyCode), &cKeyState::m_Code);
    return key != keys.end() ? &*key : nullptr;
}

cKeyState& FindOrAddKey(int keyCode)
{
    cKeyState* key = FindKey(keyCode);
    return key ? *key : cKeyboard::Get().m_Keys.emplace_back(cKeyState{static_cast<uint8_t>(keyCode)});
}

void Note(cKeyEvent::eKind kind, int code)
{
    cKeyboard::Get().m_Events.push_back({kind, static_cast<uint8_t>(code)});
}

void AppendTyped(std::string_view bytes)
{
    for (const char byte : bytes)
    {
        cKeyboard::Get().m_TypedCharacters += byte;
        Note(cKeyEvent::eKind::Character, static_cast<uint8_t>(byte));
    }
}

/// A file that is shorter than its count claims gives the entries that it holds.
std::vector<uint32_t> ReadCharacterIndex(const CString& fileName)
{
    const cByteBuffer bytes = cFile::LoadWhole(fileName);
    cByteReader reader(bytes, fileName);
    const size_t count = reader.Read<uint32_t>();
    return reader.ReadArray<uint32_t>(std::min({count, MAX_INDEX_ENTRIES, reader.GetRemaining() / sizeof(uint32_t)}));
}
} // namespace

void OnKeyDown(int keyCode)
{
    cKeyState& key = FindOrAddKey(keyCode);
    if (key.m_WentUp && !key.m_IsDown && key.m_Repressed < UINT8_MAX)
        ++key.m_Repressed;
    key.m_WentDown = true;
    key.m_IsDown = true;
    ++cKeyboard::Get().m_Presses[static_cast<uint8_t>(keyCode)];
    Note(cKeyEvent::eKind::Press, keyCode);
}

void OnKeyUp(int keyCode)
{
    cKeyState& key = FindOrAddKey(keyCode);
    // Already let go in this frame (UpdateKeyStates may have found it so before the window told of it): one release.
    if (key.m_WentUp && !key.m_IsDown)
        return;
    key.m_WentUp = true;
    key.m_IsDown = false;
    Note(cKeyEvent::eKind::Release, keyCode);
}

void OnChar(int character)
{
    const char byte = static_cast<char>(character);
    AppendTyped({&byte, 1});
}

void OnImeComposition(uint16_t character)
{
    const std::vector<uint32_t>& index = cKeyboard::Get().m_CharacterIndex;
    const bool isIndexed = character >= FIRST_INDEXED_CHARACTER && character < index.size();
    const uint32_t fontCode = isIndexed ? index[character] : NO_FONT_CODE;
    if (fontCode == NO_FONT_CODE)
    {
        // Written as game texts hold it, so that neither the wide mark nor a character beyond a byte is taken for
        // something else.
        std::string typed;
        AppendTextCharacter(typed, character);
        AppendTyped(typed);
        return;
    }

    OnChar(WIDE_CHARACTER_MARK);
    OnChar(static_cast<int>(0x80 | (fontCode & 0x7F)));
    OnChar(static_cast<int>(0x80 | (fontCode >> 7 & 0x7F)));
}

bool IsKeyDown(int keyCode)
{
    return FindKey(keyCode) != nullptr;
}

bool IsKeyHeld(int keyCode)
{
    const cKeyState* key = FindKey(keyCode);
    return key && !key->m_WentUp;
}

uint32_t CountKeyPresses(int keyCode)
{
    return cKeyboard::Get().m_Presses[static_cast<uint8_t>(keyCode)];
}

bool IsAnyButtonDown()
{
    return IsKeyDown(KEY_LEFT_BUTTON) || IsKeyDown(KEY_RIGHT_BUTTON) || IsKeyDown(KEY_MIDDLE_BUTTON);
}

const std::vector<cKeyState>& GetKeyStates()
{
    return cKeyboard::Get().m_Keys;
}

const CString& GetTypedCharacters()
{
    return cKeyboard::Get().m_TypedCharacters;
}

const std::vector<cKeyEvent>& GetKeyEvents()
{
    return cKeyboard::Get().m_Events;
}

void UpdateKeyStates()
{
    cKeyboard& keyboard = cKeyboard::Get();
    keyboard.m_Events.clear();
    keyboard.m_TypedCharacters.Empty();
    std::erase_if(keyboard.m_Keys, [](const cKeyState& key) { return !key.m_IsDown; });
    for (cKeyState& key : keyboard.m_Keys)
    {
        const bool isLetGo = keyboard.m_IsPhysicallyDown && !keyboard.m_IsPhysicallyDown(key.m_Code);
        key = {.m_Code = key.m_Code, .m_WentUp = isLetGo, .m_IsDown = !isLetGo};
        if (isLetGo)
            Note(cKeyEvent::eKind::Release, key.m_Code);
    }
}

void ClearKeyStates()
{
    cKeyboard::Get().m_Keys.clear();
    cKeyboard::Get().m_Events.clear();
    cKeyboard::Get().m_TypedCharacters.Empty();
}

void SetPhysicalKeyQuery(std::function<bool(int)> isDown)
{
    cKeyboard::Get().m_IsPhysicallyDown = std::move(isDown);
}

CString GetCharacterIndexPath(const CString& language)
{
    return "Game_Inf/GameText/" + language + "/Indexlist.dat";
}

void LoadCharacterIndex(const CString& fileName)
{
    try
    {
        cKeyboard::Get().m_CharacterIndex = ReadCharacterIndex(fileName);
    }
    catch (const cFileException&)
    {
        // A language whose characters all fit a byte has no index.
        cKeyboard::Get().m_CharacterIndex.clear();
    }
}
