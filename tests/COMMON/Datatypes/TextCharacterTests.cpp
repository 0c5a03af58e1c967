#include "COMMON/Datatypes/TextCharacter.h"

#include <gtest/gtest.h>

TEST(TextFromUtf8, LettersBecomeTheCharactersOfGameTextsAndWhatCannotBeHeldOneMark)
{
    const struct
    {
        const char* m_Utf8;
        std::string m_Text;
    } CASES[] = {
        {"Zo\xC3\xAB", "Zo\xEB"}, // a letter of the first 256
        {"plain", "plain"},       // as it was
        {"\xC5\x81\xC3\xB3\x64\xC5\xBA", "\xFF\xC1\x82\xF3"
                                         "d\xFF\xFA\x82"}, // wide characters, as game texts hold them
        {"\xC3\xBF", "\xFF\xFF\x81"},                      // the wide mark itself is written wide
        {"a\xF0\x9F\x9A\x80z", "a?z"},                     // beyond 14 bits
        {"\xC3", "?"},                                     // cut off
        {"\x80x", "?x"},                                   // a continuation without a lead
        {"\xC0\xAF", "??"},                                // overlong
        {"\xED\xA0\x80", "???"},                           // a surrogate
    };
    for (const auto& test : CASES)
        EXPECT_EQ(TextFromUtf8(test.m_Utf8), test.m_Text) << test.m_Utf8;

    // What it writes reads back as the same characters.
    const std::string wide = TextFromUtf8("\xC5\x81");
    EXPECT_EQ(DecodeTextCharacter(wide).m_Code, 0x141);
    EXPECT_EQ(DecodeTextCharacter(wide).m_Length, WIDE_CHARACTER_LENGTH);
}

TEST(Utf8FromText, GivesBackWhatTextFromUtf8Took)
{
    for (const char* utf8 : {"plain", "Zo\xC3\xAB", "\xC5\x81\xC3\xB3\x64\xC5\xBA", "\xC3\xBF", "a#cred#b"})
        EXPECT_EQ(Utf8FromText(TextFromUtf8(utf8)), utf8) << utf8;
    EXPECT_EQ(Utf8FromText("Zo\xEB"), "Zo\xC3\xAB"); // a byte of a typed text is its letter
    EXPECT_EQ(Utf8FromText("a\xFF"), "a\xC3\xBF");   // a cut off wide mark
}

TEST(LiteralText, MarksBecomeCharactersThatNoEscapeBeginsWith)
{
    const std::string literal = LiteralText("#cred#Zo\xEB#iC_START_02#");
    EXPECT_EQ(literal.find('#'), std::string::npos);
    std::string codes;
    for (std::string_view rest = literal; !rest.empty();)
    {
        const cTextCharacter character = DecodeTextCharacter(rest);
        codes += static_cast<char>(character.m_Code);
        rest.remove_prefix(character.m_Length);
    }
    EXPECT_EQ(codes, "#cred#Zo\xEB#iC_START_02#");
    EXPECT_EQ(LiteralText(literal), literal);
    EXPECT_EQ(TypedText(literal), "#cred#Zo\xEB#iC_START_02#") << "as it was typed";
    EXPECT_EQ(TypedText(TextFromUtf8("\xC5\x81\xC3\xB3\x64\xC5\xBA")), TextFromUtf8("\xC5\x81\xC3\xB3\x64\xC5\xBA"));
    EXPECT_EQ(ShownAsTyped("a#b"), LiteralText("a#b"));
}

TEST(CutUtf8, KeepsWhatFitsAndNeverHalfALetter)
{
    const struct
    {
        const char* utf8;
        size_t bytes;
        const char* kept;
    } cases[] = {
        {"short", 9, "short"},
        {"abc", 2, "ab"},
        {"a\xC3\xAB", 2, "a"},                           // two-byte letter cut after its first byte
        {"a\xC3\xAB", 3, "a\xC3\xAB"},                   // fits exactly
        {"a\xE2\x82\xAC", 3, "a"},                       // three-byte letter cut inside
        {"\xF0\x9F\x98\x80z", 3, ""},                    // four-byte letter at the start
        {"ab\x80\x80\x80\x80\x80", 5, "ab\x80\x80\x80"}, // stray following bytes are no letter to keep whole
    };
    for (const auto& [utf8, bytes, kept] : cases)
        EXPECT_EQ(CutUtf8(utf8, bytes), kept) << utf8 << " " << bytes;
}
