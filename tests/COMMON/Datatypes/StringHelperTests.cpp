#include "COMMON/Datatypes/CodePage1252.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Datatypes/StringTokenizer.h"
#include "COMMON/Datatypes/TextCharacter.h"

#include <gmock/gmock.h>

#include <climits>

using testing::ElementsAre;

TEST(StringHelper, TextToTextFunctions)
{
    const struct
    {
        CString (*m_Function)(std::string_view);
        const char* m_Input;
        const char* m_Expected;
    } cases[] = {
        {StringTrim, "\x01 a b\xA0\t", "a b\xA0"},
        {StringTrim, " \t", ""},
        {StringToUpper, "az{\xE9", "AZ{\xE9"},
        {StringToLower, "@AZ[\xC9", "@az[\xC9"},
        {StringGetFileName, "a/b\\c.d", "c.d"},
        {StringGetFileName, "a/", ""},
        {StringGetPath, "a\\b/c", "a\\b"},
        {StringGetPath, "name", "."},
        {StringGetPath, "/name", ""},
        {StringGetExtension, "a.b.c", "c"},
        {StringGetExtension, "name", "name"},
        {StringRemoveExtension, "a.b.c", "a.b"},
        {StringRemoveExtension, "name", ""},
        {StringTrimZeros, "1.500", "1.5"},
        {StringTrimZeros, "20.000", "20"},
        {StringTrimZeros, "0.000", "0"},
        {StringTrimZeros, "100", "1"},
        {StringTrimZeros, "000", ""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.m_Function(test.m_Input), test.m_Expected) << test.m_Input;

    EXPECT_TRUE(StringBeginsWith("abc", "ab"));
    EXPECT_FALSE(StringBeginsWith("ab", "ab"));
}

TEST(StringHelper, SplitsWordsAndFields)
{
    EXPECT_THAT(StringSplitWords(" a  b\"c d\"\"\"e\tf \"g h"), ElementsAre("a", "b", "c d", "", "e\tf", "g h"));
    EXPECT_THAT(StringSplitFields("a;none; c"), ElementsAre("a", "", "c", ""));
    EXPECT_THAT(StringSplitFields(" a ; b ; None ; d;e "), ElementsAre(" a ", "b ", "None ", "d;e"));

    CString text = " a ; NoNe ;b";
    EXPECT_EQ(StringPopField(text), "a");
    EXPECT_EQ(StringPopField(text), "");
    EXPECT_EQ(StringPopField(text), "b");
    EXPECT_EQ(text, "");
}

TEST(StringHelper, ReadsUntilHashWithoutLimit)
{
    const CString run('x', 5000);
    int hash = -7;
    EXPECT_EQ(StringReadUntilHash("#" + run, 0, hash), "");
    EXPECT_EQ(hash, -7);
    EXPECT_EQ(StringReadUntilHash("a#" + run + "#b#", 1, hash), run);
    EXPECT_EQ(hash, 5002);
}

TEST(StringHelper, ReadsLeadingNumbers)
{
    // The last column: whether the text begins with a number that a float holds, as an editor's field wants one.
    const std::tuple<const char*, int, double, bool> cases[] = {{" \t-12.5e1kg", -12, -125, true},
                                                                {"+7", 7, 7, true},
                                                                {".5", 0, 0.5, true},
                                                                {"1,5", 1, 1, true},
                                                                {"--1", 0, 0, false},
                                                                {"nan", 0, 0, false},
                                                                {"", 0, 0, false},
                                                                {".", 0, 0, false},
                                                                {"-1e39", -1, -1e39, false},
                                                                {"99999999999", INT_MAX, 99999999999.0, true},
                                                                {"-2147483648", INT_MIN, INT_MIN, true}};
    for (const auto& [text, whole, real, isFloat] : cases)
    {
        EXPECT_EQ(StringToInt(text), whole) << text;
        EXPECT_EQ(StringToDouble(text), real) << text;
        EXPECT_EQ(StringStartsWithFloat(text), isFloat) << text;
    }
}

TEST(StringHelper, AWholeTextReadsAsANumberOnlyWhenNothingElseStandsInIt)
{
    const std::tuple<const char*, eFloatText, float> cases[] = {
        {" -12.5 ", eFloatText::Number, -12.5f}, {"1e-50", eFloatText::Number, 0},
        {"1e-400", eFloatText::Number, 0},       {"12abc", eFloatText::NotANumber, 0},
        {"abc", eFloatText::NotANumber, 0},      {"", eFloatText::NotANumber, 0},
        {"1e", eFloatText::NotANumber, 0},       {"1 2", eFloatText::NotANumber, 0},
        {"inf", eFloatText::NotANumber, 0},      {"0x1p200", eFloatText::NotDecimal, 0},
        {"-0X10", eFloatText::NotDecimal, 0},    {"1e39", eFloatText::TooLarge, 0},
        {"-1e39", eFloatText::TooLarge, 0},      {"1e400", eFloatText::TooLarge, 0},
        {"3.4e38", eFloatText::Number, 3.4e38f},
    };
    for (const auto& [text, kind, value] : cases)
    {
        const sFloatText read = ReadWholeFloat(text);
        EXPECT_EQ(read.m_Kind, kind) << text;
        EXPECT_EQ(read.m_Value, value) << text;
    }
}

TEST(StringTokenizer, ReportsAnEmptyFieldAsTheEnd)
{
    cStringTokenizer tokenizer("a;,b", ",;");
    CString token;
    EXPECT_TRUE(tokenizer.NextToken(token));
    EXPECT_EQ(token, "a");
    EXPECT_EQ(tokenizer.GetLastDelimiter(), ';');
    EXPECT_FALSE(tokenizer.NextToken(token));
    EXPECT_TRUE(tokenizer.NextToken(token));
    EXPECT_EQ(token, "b");
    EXPECT_EQ(tokenizer.GetLastDelimiter(), 0);
    EXPECT_FALSE(tokenizer.NextToken(token));
    EXPECT_EQ(token, "");
}

TEST(TextCharacter, DecodesPlainWideAndCutOffCharacters)
{
    const std::tuple<const char*, int, int> cases[] = {
        {"\xE9z", 0xE9, 1}, {"\xFF\x85\x82z", 2 * 128 + 5, 3}, {"\xFF\x85", 0xFF, 1}, {"", 0, 0}};
    for (const auto& [text, code, length] : cases)
    {
        EXPECT_EQ(DecodeTextCharacter(text).m_Code, code);
        EXPECT_EQ(DecodeTextCharacter(text).m_Length, length);
    }
}

TEST(CodePage1252, EveryByteComesBackAndOnlyItsCharactersHaveOne)
{
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(UnicodeToCodePage1252(CodePage1252ToUnicode(byte)), byte);

    EXPECT_EQ(CodePage1252ToUnicode(0x80), u'€');
    EXPECT_EQ(CodePage1252ToUnicode(0x9F), u'Ÿ');
    EXPECT_EQ(CodePage1252ToUnicode(0x81), 0x81); // Undefined, so it stands for itself.
    EXPECT_EQ(CodePage1252ToUnicode(0xE9), u'é');
    EXPECT_EQ(UnicodeToCodePage1252(u'€'), 0x80);
    EXPECT_EQ(UnicodeToCodePage1252(0x80), std::nullopt); // Its byte stands for the euro sign.
    EXPECT_EQ(UnicodeToCodePage1252(u'Ā'), std::nullopt);
}
