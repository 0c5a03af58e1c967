#include "COMMON/Datatypes/Exception.h"
#include "tests/Support/Texts.h"
#include "tools/Paramscope/ParamParser.h"
#include "tools/Paramscope/ParamText.h"
#include "tools/Paramscope/Texts.h"

#include <gmock/gmock.h>

using Testing::Repeated;

namespace
{
/// The tree as the explorer would show it, or the error.
CString Reformat(const CString& text)
try
{
    cIASection root;
    cParamParser(ToParserLineEnds(text)).ParseAll(root);
    return ToPaneLineEnds(WriteParamText(root));
}
catch (const cSyntaxError& error)
{
    return error.GetText();
}

} // namespace

TEST(ParamParser, ReadsWhatIsWellFormed)
{
    const std::pair<CString, CString> cases[] = {
        {"", ""},
        {" \t\nx=1 \t\n\n  ", "x = 1\n"},
        {"  max  speed\t= 1 0, 1-2e, ., -.5E1\n", "max  speed = 10, 1, 0, -5\n"},
        {"a = \" [x], {y} = \" , \"\"\n", "a = \" [x], {y} = \", \"\"\n"},
        {"a = \"\x05\x01\xFF\"\n", "a = \"\x05\x01\xFF\"\n"},
        {"a = 1\rb = 2\ra = 3\r", "a = 1\nb = 2\na = 3\n"},
        {"[ A \"b\xFF ]\n{\n[T]\n{\nd=2\n}\nc=1\n}\nz=3\n",
         "z = 3\n[ A \"b\xFF ]\n{\n\tc = 1\n\t[T]\n\t{\n\t\td = 2\n\t}\n}\n"},
        {"a = 1234567, 0.1, 1000000, 0.123456789, 16777216\n", "a = 1234567, 0.1, 1e+06, 0.12345679, 16777216\n"},
        {CString('k', 259) + "=1\n", CString('k', 259) + " = 1\n"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(Reformat(text), shown) << text;
}

TEST(ParamParser, NamesTheFirstFaultAndItsLine)
{
    const std::tuple<CString, const char*, int> cases[] = {
        {"a = \"x\nb\"\n", Texts::QUOTE_EXPECTED, 1},
        {"a = \"x", Texts::QUOTE_EXPECTED, 0},
        {"a = 1\nb = x\n", Texts::INVALID_NUMBER, 1},
        {"a = 1", Texts::INVALID_NUMBER, 0},
        {"a = 1\x08"
         "2\n",
         Texts::INVALID_NUMBER, 0},
        {"a = 1,,2\n", Texts::NUMBER_EXPECTED, 0},
        {"[S]\n{\nx =\n", Texts::NUMBER_EXPECTED, 3},
        {"a = \"x\"", Texts::COMMA_EXPECTED, 0},
        {"#define X 1\n", Texts::ASSIGNMENT_EXPECTED, 1},
        {"[S\n", Texts::BRACKET_EXPECTED, 1},
        {"[S", Texts::BRACKET_EXPECTED, 0},
        {"[S]\n\n{\n}\n", Texts::LEFT_BRACE_EXPECTED, 2},
        {"[S] {\n}\n", Texts::TEXT_AFTER_BRACKET, 0},
        {"[S]\n{\n", Texts::RIGHT_BRACE_EXPECTED, 2},
        {"[S]\n{ a = 1\n}\n", Texts::TEXT_AFTER_LEFT_BRACE, 1},
        {"[S]\n{\n}", Texts::TEXT_AFTER_RIGHT_BRACE, 2},
        {"}\n", Texts::UNSUPPORTED_KEY, 0},
        {"a\x06"
         "1\n",
         Texts::UNSUPPORTED_KEY, 0},
        {"a = 1\n\xFF = 2\n", Texts::UNSUPPORTED_KEY, 1},
        {"a = \"" + CString('x', 260) + "\"\n", Texts::TEXT_TOO_LONG, 0},
        {Repeated("[S]\n{\n", 100'000), Texts::NESTED_TOO_DEEPLY, 2000},
    };
    for (const auto& [text, error, line] : cases)
        EXPECT_EQ(Reformat(text), error + CString(line)) << text.Left(40);
}
