#include "tests/Support/Sandbox.h"
#include "tests/game/GameLogic/Support/StarterContent.h"
#include "tests/game/Script/Support/ScriptTexts.h"
#include "tests/tools/Quillmere/Support/ScriptedEditor.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>

using namespace ScriptTexts;
using testing::HasSubstr;

namespace
{
constexpr const char* LEVEL = "game_inf/Levels/TestScript/level.inf";
constexpr const char* FOLDER = "game_inf/Levels/TestScript/";

std::vector<std::string> Sorted(std::vector<std::string> lines)
{
    std::ranges::sort(lines);
    return lines;
}

std::vector<std::string> GameLines()
{
    std::vector<std::string> lines;
    std::istringstream log(Testing::LogText());
    for (std::string line; std::getline(log, line);)
    {
        if (line.ends_with('\r'))
            line.pop_back();
        lines.push_back(line);
    }
    return Sorted(lines);
}

/// "caption: text" of each box of the check, but the last, which ends it.
std::vector<std::string> EditorBoxes(const std::string& script)
{
    cScriptedEditor editor;
    EXPECT_TRUE(editor.Open(FOLDER + script));
    editor.m_Messages.clear();
    editor.m_SyntaxCheck.OnSyntaxCheck();
    EXPECT_EQ(editor.m_Messages.back(), "Quillmere: End of checking...");
    editor.m_Messages.pop_back();
    return editor.m_Messages;
}

/// The line of the game's that each box tells, at the include that leads there.
std::vector<std::string> ToldLines(const std::vector<std::string>& boxes)
{
    std::vector<std::string> lines;
    for (const std::string& box : boxes)
    {
        constexpr std::string_view CAPTION = "Warning!: ";
        EXPECT_TRUE(box.starts_with(CAPTION)) << box;
        lines.push_back(box.substr(CAPTION.size(), box.find("  : parts/") - CAPTION.size()));
    }
    return Sorted(lines);
}

std::string Command(const std::string& name, const std::string& parameters)
{
    return Element("Command", name + parameters);
}
} // namespace

// A mission split into included files: the game builds and runs their elements as the main script's, and ScriptLog
// names each fault at the included file and its line. The check of the main script tells exactly those lines.
TEST(IncludeFindings, TheCheckTellsWhatTheGameFindsInsideIncludedFilesAtTheirLines)
{
    Testing::UseStarterContentWithScriptLog();
    Testing::WriteFile(LEVEL, "Script = \"main.scp\"\n" + Testing::ReadFile(LEVEL));
    WriteScript(FOLDER + std::string("main.scp"),
                "\n" + Element("Include", "parts/inc.scp") + "\n" + Element("Include", "parts/waves.scp") + "\n");
    // A misspelt type, a misspelt parameter, an unknown command, a division by zero, a condition that reads a variable
    // that nothing sets, a script that is not there to start and, last, since the game's walk stops at it, a function
    // given too few arguments.
    WriteScript(FOLDER + std::string("parts/inc.scp"),
                "\n" + Set("%a", "COUNTTYPE('azure', 'Corvete')") + "\n" +
                    Command("AddMoney", Parameter("EmpireID", "'Azure'") + Parameter("Valeu", "5")) + "\n" +
                    Command("Sett", Parameter("Variable", "%b") + Parameter("Value", "1")) + "\n" + Set("%c", "1 / 0") +
                    "\n" + Element("Commands", Condition("%unset > 0") + Set("%e", "1")) + "\n" +
                    Element("RunScript", "game_inf/missing.scp") + "\n" + Set("%d", "COUNTTYPE('azure')") + "\n");
    // Standing two levels below the script's root, 255 blocks take the last element beyond what the game builds.
    WriteScript(FOLDER + std::string("parts/waves.scp"),
                "\n" + Repeated("<Commands>", 254) + "\n<Commands>" + Set("%e", "1") + Repeated("</Commands>", 255));
    Testing::RunHeadlessGame(std::string(LEVEL) + " --seconds 3");

    const std::vector<std::string> game = GameLines();
    const std::string inc = "game_inf/Levels/TestScript/parts/inc.scp, line ";
    EXPECT_THAT(game, testing::IsSupersetOf(std::vector<std::string>{
                          inc + "2: COUNTTYPE: no type has the TypeName 'corvete', so none is counted",
                          inc + "3: ADDMONEY takes no parameter 'valeu'; it is left out",
                          inc + "4: Script command not found: Sett; the element is left out",
                          inc + "5: Division by zero; the result is no finite number", inc + "6: Syntax error. ???",
                          inc + "7: game_inf/missing.scp is missing; the script does not start",
                          inc + "8: $ERRORTEXT=\"Syntaxerror Function --> COUNTTYPE <-- number or type of parameters "
                                "are wrong. (Set)\" ",
                          "game_inf/Levels/TestScript/parts/waves.scp, line 3: The element is nested too deeply: "
                          "more than 256 levels; the element is left out"}));
    EXPECT_EQ(ToldLines(EditorBoxes("main.scp")), game);

    // Opened alone, the included file is checked as a script of its level, whose empires it knows.
    const std::vector<std::string> alone = EditorBoxes("parts/inc.scp");
    EXPECT_THAT(alone, testing::Each(testing::Not(HasSubstr("'azure' not found"))));
    for (const std::string told :
         {" Entity is not defined!: Item 'SETT' not found", "Warning!: COUNTTYPE: no type has the TypeName 'corvete'",
          "Warning!: ADDMONEY takes no parameter 'valeu'", "Warning!: Division by zero"})
        EXPECT_THAT(alone, testing::Contains(testing::StartsWith(told)));
}
