#include "COMMON/Platform/Os/Terminal.h"

#include "COMMON/Platform/Os/Descriptor.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace
{
/// Puts a descriptor in the place of standard error for as long as it lives.
class cErrorStreamSwap
{
public:
    explicit cErrorStreamSwap(int replacement) : m_Saved(dup(STDERR_FILENO)) { dup2(replacement, STDERR_FILENO); }
    ~cErrorStreamSwap() { dup2(m_Saved.Get(), STDERR_FILENO); }

private:
    Os::cDescriptor m_Saved;
};
} // namespace

TEST(Terminal, TellsATerminalFromAPipe)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const Os::cDescriptor reading(ends[0]), writing(ends[1]);
    {
        const cErrorStreamSwap swap(writing.Get());
        EXPECT_FALSE(Os::IsTerminal(Os::eStandardStream::Error));
    }

    const Os::cDescriptor master(posix_openpt(O_RDWR | O_NOCTTY));
    ASSERT_TRUE(master && grantpt(master.Get()) == 0 && unlockpt(master.Get()) == 0);
    const Os::cDescriptor slave(open(ptsname(master.Get()), O_RDWR | O_NOCTTY));
    ASSERT_TRUE(slave);
    const cErrorStreamSwap swap(slave.Get());
    EXPECT_TRUE(Os::IsTerminal(Os::eStandardStream::Error));
}

TEST(Terminal, PrintsNoByteThatATerminalWouldObey)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"a = 1\tb\r\n", "a = 1\tb\r\n"},
        {"\x1B[31mred\x07\r\x7F", "\\x1B[31mred\\x07\\x0D\\x7F"},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x80", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x80"},
        {"Caf\xE9", "Caf\\xE9"},
        {"\xC2\x9B"
         "2J",
         "\\xC2\\x9B"
         "2J"},
        {"\xE2\x82", "\\xE2\\x82"},
        {std::string_view("\0a", 2), "\\x00a"},
        // Longer forms than a character needs, of an escape and of a control sequence introducer.
        {"\xE0\x80\x9B[2J", "\\xE0\\x80\\x9B[2J"},
        {"\xE0\x82\x9B"
         "2J",
         "\\xE0\\x82\\x9B"
         "2J"},
        {"\xC1\x9B \xF0\x80\x80\x9B", "\\xC1\\x9B \\xF0\\x80\\x80\\x9B"},
        // Surrogates, on either side of the edge of the range, and code points beyond U+10FFFF beside the last one.
        {"\xED\xA0\x80 \xED\xBF\xBF \xED\x9F\xBF", "\\xED\\xA0\\x80 \\xED\\xBF\\xBF \xED\x9F\xBF"},
        {"\xF4\x90\x80\x80 \xF5\x80\x80\x80 \xF4\x8F\xBF\xBD",
         "\\xF4\\x90\\x80\\x80 \\xF5\\x80\\x80\\x80 \xF4\x8F\xBF\xBD"},
    };
    for (const auto& [text, printed] : cases)
        EXPECT_EQ(Os::ToPrintable(text), printed) << text;
}
