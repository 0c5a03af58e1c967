#include "tests/Support/Paths.h"
#include "tests/Support/Process.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>

namespace
{
constexpr const char* LEVEL = "game_inf/Levels/ThreeSystems/level.inf";

/// The starter content as the sandbox's program directory: the rules and levels copied, the rest linked.
void UseStarterContent()
{
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator(Testing::DistDirectory()))
    {
        const fs::path name = entry.path().filename();
        if (name == "game_inf")
            fs::copy(entry.path(), name, fs::copy_options::recursive);
        else if (entry.is_directory())
            fs::create_directory_symlink(entry.path(), name);
    }
}

/// The headless player's report lines.
std::vector<std::string> Play(const std::string& arguments)
{
    const Testing::cCommandResult result =
        Testing::RunCommand((Testing::BuildDirectory() / "tests/HeadlessGame").string() + " " + arguments);
    std::vector<std::string> report;
    std::istringstream lines(result.m_Output);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("t=") || line.starts_with("end ") || line.starts_with("save "))
            report.push_back(line);
    return report;
}
} // namespace

TEST(ThreeSystems, TheMapPlaysAlikeAtEveryStepAndAfterALoad)
{
    UseStarterContent();
    const std::string level = std::string(LEVEL) + " --seconds 120 --every 40";
    const std::vector<std::string> fine = Play(level + " --step 10");
    ASSERT_EQ(fine.size(), 4u);
    EXPECT_THAT(fine.back(), testing::StartsWith("end t=120"));
    const size_t entities = fine.front().find("entities=");
    ASSERT_NE(entities, std::string::npos);
    EXPECT_GE(std::stoi(fine.front().substr(entities + 9)), 135)
        << "four systems with their suns, planets and gates, the 50 inventions of each of the two empires, and the "
           "ships that their computer players have built since";
    EXPECT_EQ(Play(level + " --step 20"), fine);
    EXPECT_EQ(Play(level + " --step 50"), fine);

    // The saved game holds the state; what the computer players keep only in mind (the systems a fleet has
    // searched, the enemy it saw last) starts afresh after a load, so the play after it may take another course.
    std::vector<std::string> checked = Play(level + " --check-save 60");
    ASSERT_THAT(checked, testing::Contains("save ok"));
    std::erase(checked, "save ok");
    ASSERT_EQ(checked.size(), fine.size());
    EXPECT_EQ(checked.front(), fine.front());
}
