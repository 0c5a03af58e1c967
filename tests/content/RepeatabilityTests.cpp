#include "content/Generator/Jobs.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(Generator, MakesTheSameBytesAgainInAnotherOrder)
{
    std::vector<cJob> jobs = AllJobs();
    std::ranges::move(InterfaceJobs((Testing::SourceDirectory() / "content/interface").string()),
                      std::back_inserter(jobs));
    std::ranges::reverse(jobs);
    for (const cJobResult& result : RunJobs(jobs, cOutput(".")))
        EXPECT_EQ(result.m_Error, std::nullopt) << result.m_Name;

    ASSERT_FALSE(std::filesystem::is_empty("."));
    for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
    {
        if (entry.is_regular_file())
        {
            EXPECT_TRUE(Testing::ReadFile(entry) == Testing::ReadFile(Testing::DistDirectory() / entry)) << entry;
        }
    }
}
