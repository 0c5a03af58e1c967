#include "COMMON/Velloc/KeyStates.h"

#include "COMMON/Datatypes/Bytes.h"
#include "COMMON/Datatypes/TextCharacter.h"
#include "tests/Support/Sandbox.h"

#include <gtest/gtest.h>

namespace
{
/// Each key with "+" if it went down and "-" if it went up.
std::string DescribeKeys()
{
    std::string text;
    for (const cKeyState& key : GetKeyStates())
        text += static_cast<char>(key.m_Code) + std::string(key.m_WentDown, '+') + std::string(key.m_WentUp, '-');
    return text;
}

CString Compose(uint16_t character)
{
    ClearKeyStates();
    OnImeComposition(character);
    return GetTypedCharacters();
}
} // namespace

TEST(KeyStates, AgeAtTheEndOfEachFrameAndFollowThePhysicalKeys)
{
    bool isADown = true;
    SetPhysicalKeyQuery([&](int) { return isADown; });
    OnKeyDown('A');
    OnKeyDown('B');
    OnKeyUp('B');
    OnKeyUp('C');
    OnChar('a');
    EXPECT_EQ(DescribeKeys(), "A+B+-C-");
    EXPECT_TRUE(IsKeyDown('C'));

    UpdateKeyStates();
    EXPECT_EQ(DescribeKeys(), "A");
    EXPECT_EQ(GetTypedCharacters(), "");

    isADown = false;
    UpdateKeyStates();
    EXPECT_EQ(DescribeKeys(), "A-");
    UpdateKeyStates();
    EXPECT_EQ(DescribeKeys(), "");
}

TEST(KeyStates, KeepEveryStrokeOfAFrameInTheOrderItCame)
{
    using enum cKeyEvent::eKind;
    bool isADown = true;
    SetPhysicalKeyQuery([&](int keyCode) { return keyCode == 'A' && isADown; });
    OnKeyDown('A');
    OnKeyUp('A');
    OnKeyDown('A');
    OnChar('a');
    OnKeyDown('A');
    EXPECT_EQ(GetKeyEvents(),
              (std::vector<cKeyEvent>{{Press, 'A'}, {Release, 'A'}, {Press, 'A'}, {Character, 'a'}, {Press, 'A'}}));

    UpdateKeyStates();
    EXPECT_EQ(DescribeKeys(), "A") << "pressed again after it went up, so it is still down";
    EXPECT_TRUE(GetKeyEvents().empty());

    isADown = false;
    UpdateKeyStates();
    EXPECT_EQ(GetKeyEvents(), (std::vector<cKeyEvent>{{Release, 'A'}})) << "a release that nobody told of";
    OnKeyUp('A');
    EXPECT_EQ(GetKeyEvents(), (std::vector<cKeyEvent>{{Release, 'A'}})) << "told of late, it is still one release";
    OnKeyDown('A');
    OnKeyUp('A');
    OnKeyUp('A');
    EXPECT_EQ(GetKeyEvents(), (std::vector<cKeyEvent>{{Release, 'A'}, {Press, 'A'}, {Release, 'A'}}));
    SetPhysicalKeyQuery({});
    ClearKeyStates();
}

TEST(KeyStates, CharacterIndexEncodesWhatItHoldsWhateverCountItClaims)
{
    std::vector<uint32_t> words(1 + 0x152, 0xFFFFFFFF);
    words[0] = 0xFFFFFFF0;
    words[1 + 'a'] = 5;
    words[1 + 0x151] = 16383 - 130;
    Testing::WriteFile("Game_Inf/GameText/Magyar/Indexlist.dat",
                       std::string(AsText(std::as_bytes(std::span(words)))) + std::string(2, '\0'));

    LoadCharacterIndex(GetCharacterIndexPath("Magyar"));
    EXPECT_EQ(Compose(0x151), "\xFF\xFD\xFE");
    EXPECT_EQ(DecodeTextCharacter(Compose(0x151)).m_Code, 16383 - 130);
    EXPECT_EQ(Compose('a'), "a");
    // What the index does not name is held as game texts hold it, not cut to its low byte.
    EXPECT_EQ(Compose(0x150), "\xFF\xD0\x82");
    EXPECT_EQ(Compose(0x152), "\xFF\xD2\x82");

    LoadCharacterIndex(GetCharacterIndexPath("English"));
    EXPECT_EQ(Compose(0x151), TextFromUtf8("\xC5\x91"));
    EXPECT_EQ(Compose(0xEB), "\xEB");
    EXPECT_EQ(Compose(0xFF), "\xFF\xFF\x81"); // the wide mark itself, which a field would take for a mark alone
}
