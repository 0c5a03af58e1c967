#include "tests/Support/Paths.h"
#include "tests/Support/Sandbox.h"
#include "tests/tools/Quillmere/Support/ScriptedEditor.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace
{
namespace fs = std::filesystem;

/// The scripts of the starter content: those of its levels, and the samples.
std::vector<fs::path> ShippedScripts()
{
    std::vector<fs::path> scripts;
    for (const char* folder : {"content/game_inf/Levels", "content/scripts"})
    {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Testing::SourceDirectory() / folder))
        {
            if (entry.path().extension() == ".scp")
                scripts.push_back(entry.path());
        }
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
    const std::vector<fs::path> scripts = ShippedScripts();
    ASSERT_GE(scripts.size(), 4u);
    for (const fs::path& script : scripts)
        EXPECT_THAT(Check(script), testing::ElementsAre("Quillmere: End of checking...")) << script;
}

TEST(TestScriptCheck, AMisspeltEntityIsTheOneFindingWithItsLine)
{
    // The level beside its game folder, as the starter content has them.
    const fs::path content = Testing::SourceDirectory() / "content";
    fs::create_directories("game_inf/Levels");
    fs::copy(content / "game_inf/Levels/TestScriptsAF", "game_inf/Levels/TestScriptsAF", fs::copy_options::recursive);
    fs::copy(content / "game_inf/messages", "game_inf/messages", fs::copy_options::recursive);
    fs::copy(content / "game_inf/Inventions", "game_inf/Inventions", fs::copy_options::recursive);

    const fs::path script = "game_inf/Levels/TestScriptsAF/story.scp";
    std::string text = Testing::ReadFile(script);
    const size_t at = text.find("\"Vanguard\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 10, "\"Vangaurd\"");
    Testing::WriteFile(script.string(), text);
    // The finding points at the command that holds the parameter.
    const auto command = static_cast<std::ptrdiff_t>(text.rfind("<Command", at));
    const int line = static_cast<int>(std::count(text.begin(), text.begin() + command, '\n')) + 1;

    EXPECT_THAT(Check(fs::absolute(script)),
                testing::ElementsAre(testing::AllOf(testing::HasSubstr("Item 'vangaurd' not found int HashMap"),
                                                    testing::HasSubstr("Line " + std::to_string(line) + ",")),
                                     "Quillmere: End of checking..."));
}
