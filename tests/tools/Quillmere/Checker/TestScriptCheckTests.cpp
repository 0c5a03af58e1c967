#include "COMMON/Datatypes/StringHelper.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Sandbox.h"
#include "tests/tools/Quillmere/Support/ScriptedEditor.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace
{
namespace fs = std::filesystem;

/// The scripts in a folder and below it.
std::vector<fs::path> ShippedScripts(const fs::path& folder)
{
    std::vector<fs::path> scripts;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    {
        if (entry.path().extension() == ".scp")
            scripts.push_back(entry.path());
    }
    std::ranges::sort(scripts);
    return scripts;
}

/// The syntax check's boxes, the last of which ends every check.
std::vector<std::string> Check(const fs::path& script)
{
    cScriptedEditor editor;
    EXPECT_TRUE(editor.Open(script.string())) << script;
    editor.m_Messages.clear();
    editor.m_SyntaxCheck.OnSyntaxCheck();
    return editor.m_Messages;
}
} // namespace

TEST(TestScriptCheck, EveryShippedScriptChecksCleanWithItsLevelsNames)
{
    // Those of the starter content's levels, and the samples.
    std::vector<fs::path> scripts = ShippedScripts(Testing::SourceDirectory() / "content/game_inf/Levels");
    std::ranges::copy(ShippedScripts(Testing::SourceDirectory() / "content/scripts"), std::back_inserter(scripts));
    ASSERT_GE(scripts.size(), 4u);
    for (const fs::path& script : scripts)
        EXPECT_THAT(Check(script), testing::ElementsAre("Quillmere: End of checking...")) << script;
}

TEST(TestScriptCheck, AMisspeltEntityIsTheOneFindingWithItsLine)
{
    // Each level beside its game folder, as the starter content has them; in each script the first object that a
    // command names is misspelt.
    const fs::path content = Testing::SourceDirectory() / "content";
    fs::create_directories("game_inf/Levels");
    fs::copy(content / "game_inf/messages", "game_inf/messages", fs::copy_options::recursive);
    fs::copy(content / "game_inf/Inventions", "game_inf/Inventions", fs::copy_options::recursive);
    // The files that levels include.
    for (const fs::directory_entry& entry : fs::directory_iterator(content / "game_inf"))
    {
        if (entry.is_regular_file())
            fs::copy(entry.path(), "game_inf" / entry.path().filename());
    }
    for (const char* level :
         {"TestScript", "TestScriptsAF", "TestScriptsGL", "Episode1 Earth1", "Episode1 Earth2", "Episode1 Earth3"})
    {
        const fs::path folder = fs::path("game_inf/Levels") / level;
        fs::copy(content / folder, folder, fs::copy_options::recursive);
        for (const fs::path& script : ShippedScripts(folder))
        {
            std::string text = Testing::ReadFile(script);
            const size_t at = text.find("\"'>EntityID");
            ASSERT_NE(at, std::string::npos) << script;
            text.insert(at, "q");
            const size_t name = text.rfind('"', at - 1) + 1;
            Testing::WriteFile(script.string(), text);
            // The finding points at the command that holds the parameter.
            const auto command = static_cast<std::ptrdiff_t>(text.rfind("<Command", at));
            const int line = static_cast<int>(std::count(text.begin(), text.begin() + command, '\n')) + 1;
            const std::string misspelt = StringToLower(text.substr(name, at + 1 - name)).Str();

            EXPECT_THAT(
                Check(fs::absolute(script)),
                testing::ElementsAre(testing::AllOf(testing::HasSubstr("Item '" + misspelt + "' not found int HashMap"),
                                                    testing::HasSubstr("Line " + std::to_string(line) + ",")),
                                     "Quillmere: End of checking..."))
                << script;
        }
    }
}

TEST(TestScriptCheck, AScriptOpenedAfterOneOfAnotherLevelKnowsOnlyTheObjectsOfItsOwn)
{
    const fs::path levels = Testing::SourceDirectory() / "content/game_inf/Levels";
    fs::create_directories("game_inf/Levels/Empty");
    Testing::WriteFile("game_inf/Levels/Empty/level.inf", "LevelName = \"Empty\"\n");
    const fs::path script = fs::absolute("game_inf/Levels/Empty/story.scp");
    Testing::WriteFile(script.string(),
                       "<Script>\n  <Command>ADDXP\n    <Parameter Value='\"Vanguard\"'>EntityID</Parameter>\n"
                       "    <Parameter Value=\"1\">XP</Parameter>\n  </Command>\n</Script>\n");

    cScriptedEditor editor;
    ASSERT_TRUE(editor.Open((levels / "TestScriptsAF/story.scp").string()));
    ASSERT_TRUE(editor.Open(script.string()));
    editor.m_Messages.clear();
    editor.m_SyntaxCheck.OnSyntaxCheck();
    EXPECT_THAT(editor.m_Messages, testing::ElementsAre(testing::HasSubstr("Item 'vanguard' not found int HashMap"),
                                                        "Quillmere: End of checking..."));
}
