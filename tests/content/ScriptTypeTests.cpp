#include "COMMON/Datatypes/StringHelper.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

namespace
{
namespace fs = std::filesystem;

std::vector<fs::path> FilesBelow(const fs::path& folder, const std::string& extension)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    {
        if (entry.path().extension() == extension)
            files.push_back(entry.path());
    }
    return files;
}

/// The matches of the first group of the pattern, in lower case, in each file.
std::set<std::string> Gather(const std::vector<fs::path>& files, const std::regex& pattern)
{
    std::set<std::string> found;
    for (const fs::path& file : files)
    {
        const std::string text = Testing::ReadFile(file);
        for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator();
             ++match)
            found.insert(StringToLower((*match)[1].str()).Str());
    }
    return found;
}
} // namespace

// A type that no definition names is never met: a condition that asks for it can never hold.
TEST(StarterScriptTypes, EveryTypeThatAShippedScriptAsksForIsTheTypeNameOfAShippedType)
{
    const fs::path content = Testing::SourceDirectory() / "content";
    const std::set<std::string> typeNames =
        Gather(FilesBelow(content / "game_inf/bases", ".inf"), std::regex(R"(TypeName\s*=\s*"([^"]*)\")"));

    std::vector<fs::path> scripts = FilesBelow(content / "game_inf/Levels", ".scp");
    const std::vector<fs::path> samples = FilesBelow(content / "scripts", ".scp");
    scripts.insert(scripts.end(), samples.begin(), samples.end());
    const std::set<std::string> asked =
        Gather(scripts,
               std::regex(R"re((?:GETENTITYTYPE\([^)]*\)\s*=\s*|(?:COUNTTYPE|TYPEDESTROYED)\("[^"]*",\s*)"([^"]+)\")re",
                          std::regex::icase));
    ASSERT_GE(asked.size(), 3u);
    for (const std::string& type : asked)
    {
        // Wrecks are counted by their class.
        if (type != "wreckage")
        {
            EXPECT_TRUE(typeNames.contains(type)) << type;
        }
    }
}
