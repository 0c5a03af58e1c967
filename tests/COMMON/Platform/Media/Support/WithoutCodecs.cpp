#include "tests/COMMON/Platform/Media/Support/WithoutCodecs.h"

#include "COMMON/Platform/Media/CodecLibrary.h"
#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstdlib>

namespace Testing
{
namespace
{
/// Set in the copy.
constexpr const char* IN_COPY = "BRELLOMONT_TEST_WITHOUT_CODECS";
} // namespace

void ExpectWithoutCodecs(const std::function<bool()>& body)
{
    if (std::getenv(IN_COPY))
    {
        EXPECT_TRUE(body());
        return;
    }

    // Empty files of their names, found first, fail to load. The loader reads the variable when a
    // program starts, hence the copy.
    const std::filesystem::path folder = std::filesystem::absolute("decoys");
    for (const std::string& name : cCodecLibrary::GetFileNames())
        WriteFile(folder / name, "");

    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const cCommandResult copy = RunCommand(
        fmt::format("{}=1 LD_LIBRARY_PATH='{}' '{}' --gtest_filter='{}.{}'", IN_COPY, folder.native(),
                    std::filesystem::read_symlink("/proc/self/exe").native(), test.test_suite_name(), test.name()));
    EXPECT_EQ(copy.m_Status, 0) << copy.m_Output;
    EXPECT_THAT(copy.m_Output, testing::HasSubstr("Sound and video cannot be decoded: " +
                                                  (folder / cCodecLibrary::GetFileNames().front()).native()));
}
} // namespace Testing
