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
