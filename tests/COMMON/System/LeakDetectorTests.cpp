#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/System/LeakDetector.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

TEST(LeakDetector, ReportsEachDamagedGuardWordAndStillReleases)
{
    Testing::ContinueAfterErrors();
    const cLogCapture errors(ErrorLog);
    auto* block = static_cast<char*>(LeakDetectorAlloc(5, __FILE__, __LINE__));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0U);

    std::fill_n(block, 5, 0);
    LeakDetectorFree(nullptr);
    LeakDetectorFree(std::malloc(1));
    LeakDetectorCheckAll();
    EXPECT_EQ(errors.GetText(), "");

    block[5] = 0;
    LeakDetectorCheckAll();
    EXPECT_THAT(errors.GetLines(), testing::ElementsAre(testing::EndsWith("\n(*(p++)==0x0DF0ADBA)")));

    block[-1] = 0;
    LeakDetectorFree(block);
    EXPECT_EQ(errors.GetLines().size(), 3U);
    EXPECT_EQ(LeakDetectorGetCounters().m_BlockCount, 0U);
}

TEST(LeakDetector, TheExitReportComesLastAndKeepsTheStatus)
{
    const auto result = Testing::RunCommand(Testing::BuildDirectory() / "tests/LeakingProgram");
    const std::string rule(59, '-');

    EXPECT_EQ(result.m_Status, 3);
    EXPECT_EQ(result.m_Output, "----- M E M O R Y   L E A K S -----\n"
                               "src/Bar.cpp(9) : 7 bytes\n"
                               "src\\Foo.cpp(42) : 100 bytes\n" +
                                   rule + "\nTotal Unfreed: 107 bytes in 2 blocks\n");
    EXPECT_EQ(Testing::ReadFile(Os::LogDirectory() / "leaks.txt"),
              "Bar.cpp        : Line:     9,      7 bytes unfreed\r\n"
              "Foo.cpp        : Line:    42,    100 bytes unfreed\r\n" +
                  rule + "\r\nTotal Unfreed: 107 bytes in 2 blocks\r\n" + rule + "\r\n");
    EXPECT_EQ(Testing::ReadFile(Os::LogDirectory() / "memory_log.txt"), "Maximum used memory (with new): 500");
}
