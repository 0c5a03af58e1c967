#include "COMMON/Datatypes/StringHelper.h"
#include "game/AI/AIEmpire.h"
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

// The computer player tells its traders and diplomats from its other ships by their TypeName: a shipped one that it
// does not know is drawn like a warship, and built with a single planet, where it waits for a second.
TEST(StarterShipTypes, TheComputerPlayerKnowsEveryShippedTraderAndDiplomatByItsTypeName)
{
    const std::regex traderOrDiplomat(R"(ClassID\s*=\s*(52|54)\b)");
    const std::regex typeName(R"(TypeName\s*=\s*"([^"]*)\")");
    int checked = 0;
    for (const fs::path& file : FilesBelow(Testing::SourceDirectory() / "content/game_inf/bases", ".inf"))
    {
        const std::string text = Testing::ReadFile(file);
        std::smatch kind;
        if (!std::regex_search(text, kind, traderOrDiplomat))
            continue;
        std::smatch name;
        const CString type = std::regex_search(text, name, typeName) ? CString(name[1].str().c_str()) : CString();
        EXPECT_TRUE(kind[1] == "52" ? cAIEmpire::IsMerchantType(type) : cAIEmpire::IsDiplomatType(type))
            << file.filename() << " TypeName \"" << type.Str() << '"';
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}
