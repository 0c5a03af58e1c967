#include "COMMON/Nomfc/CString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>

TEST(CString, NullTextCountsAsEmpty)
{
    const char* none = nullptr;
    CString text = none;
    text += none;
    EXPECT_EQ(none + text + none, "");
    EXPECT_EQ(CStringFormat("[%s]", none), "[]");
}

TEST(CString, ExtractionClampsItsArguments)
{
    const CString text = "abcdef";
    const std::pair<CString, const char*> cases[] = {{text.Mid(-3, 2), "ab"},
                                                     {text.Mid(4, INT_MAX), "ef"},
                                                     {text.Mid(7, 1), ""},
                                                     {text.Mid(2, -1), ""},
                                                     {text.Mid(2), "cdef"},
                                                     {text.Left(-1), ""},
                                                     {text.Right(2), "ef"},
                                                     {text.Right(99), "abcdef"},
                                                     {text.Right(INT_MIN), ""},
                                                     {CString('x', -2), ""},
                                                     {text.SpanIncluding("ba"), "ab"},
                                                     {text.SpanExcluding("xd"), "abc"}};
    for (const auto& [result, expected] : cases)
        EXPECT_EQ(result, expected);

    EXPECT_EQ(text.Find("b", 10), -1);
    EXPECT_EQ(text.Find("de", 3), 3);
    EXPECT_EQ(text.FindOneOf("fc"), 2);
    EXPECT_EQ(CString("a.b.c").ReverseFind('.'), 3);
}

TEST(CString, ReplaceGoesLeftToRightAndNeverRescans)
{
    CString text = "aaaaa";
    EXPECT_EQ(text.Replace("aa", "baa"), 2);
    EXPECT_EQ(text, "baabaaa");
    EXPECT_EQ(text.Replace("", "x"), 0);
    EXPECT_EQ(text.Replace('a', 'a'), 0);
    EXPECT_EQ(text.Replace('a', 'c'), 5);

    CString withNul("x\0x", 3);
    EXPECT_EQ(withNul.Replace("x", withNul), 2);
    EXPECT_EQ(withNul, CString("x\0x\0x\0x", 7));
}

TEST(CString, CaseAndWhiteSpaceFollowOneFixedTable)
{
    EXPECT_EQ(CString("z\xE9\xF7\x9A\xDF").MakeUpper(), "Z\xC9\xF7\x8A\xDF");
    EXPECT_EQ(CString("Z\xD6\xD7\xDE").MakeLower(), "z\xF6\xD7\xFE");
    EXPECT_EQ(CString("\v a b \t\r\n").Trim(), "a b");
    EXPECT_EQ(CString("a\xA0").Trim(), "a\xA0");
    EXPECT_EQ(CString(" \t").TrimRight(), "");
}

TEST(CString, BufferKeepsTheTextAndTakesItsLengthBack)
{
    CString text = "ab";
    std::strcat(text.GetBuffer(40), "cd");
    text.ReleaseBuffer();
    EXPECT_EQ(text, "abcd");
}

namespace
{
template <class... Args> void ExpectAsTheCLibrary(const char* format, Args... arguments)
{
    char expected[512];
    std::snprintf(expected, sizeof expected, format, arguments...);
    EXPECT_EQ(CStringFormat(format, arguments...), expected) << format;
}
} // namespace

TEST(Format, AgreesWithTheCLibrary)
{
    ExpectAsTheCLibrary("%d|%5d|%-5d|%05d|%+d|% d|%.3d|%i", INT_MIN, 42, 42, -42, 42, 42, 7, -1);
    ExpectAsTheCLibrary("%u|%x|%08X|%#x|%o|%d|%zu", -1, -1, 0xBEEF, 255, 8, UINT_MAX, SIZE_MAX);
    ExpectAsTheCLibrary("%f|%.0f|%.0f|%.7f|%.25f|%8.2f|%-8.1f|%06.2f", 0.1f, 0.5, 1.5, -2.25f, 0.1f, 3.14159, 2.0,
                        -1.5);
    ExpectAsTheCLibrary("%f|%e|%E|%g|%g", 1e300, 1234.5, 0.001, 0.5, 1e20);
    ExpectAsTheCLibrary("%10.3s|%-6s|%-4s|%.1s|%c%3c|100%%", "abcdef", "ab", "\xC3\xA9", "\xC3\xA9", 'a', 98);
    ExpectAsTheCLibrary("%*d|%*d|%.*f", 4, 1, -4, 2, 1, 0.26);
}

TEST(Format, MayBeHandedItsOwnText)
{
    CString text = "[%s] is long enough to live on the heap";
    text.Format(text, text.Left(4));
    EXPECT_EQ(text, "[[%s]] is long enough to live on the heap");
    text.Format("%.4s%.4s", text, text);
    EXPECT_EQ(text, "[[%s[[%s");
}

TEST(Format, FaultyFormatsDoNoHarm)
{
    EXPECT_EQ(CStringFormat("%d %s %s", 1), "1 %s %s");
    EXPECT_EQ(CStringFormat("%d %s", "text", 5), "%d 5");
    EXPECT_EQ(CStringFormat("%d %.1f %lx", 2.9f, 3, -1), "2 3.0 ffffffff");
    EXPECT_EQ(CStringFormat("%n%d 50%", 1), "%n1 50%");
    EXPECT_LT(CStringFormat("%99999999999d", 1).GetLength(), 100'000);
}
