#include "COMMON/System/Logs.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Script/Support/ScriptTexts.h"
#include "tests/game/Script/Support/TestWorld.h"
#include "tests/tools/Quillmere/Support/ScriptedEditor.h"

#include <gmock/gmock.h>

#include <filesystem>

using namespace ScriptTexts;
using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
/// What the game writes to ScriptLog as it starts the script and runs it for a few seconds.
std::vector<std::string> GameLines(const std::string& script)
{
    const cLogCapture log(ScriptLog);
    cTestWorld world;
    world.Run(script);
    world.Tick(3);
    return log.GetLines();
}

/// The boxes of the editor's syntax check of the same file.
std::vector<std::string> EditorBoxes()
{
    cScriptedEditor editor;
    EXPECT_TRUE(editor.Open("main.scp"));
    editor.m_Messages.clear();
    editor.m_SyntaxCheck.OnSyntaxCheck();
    return editor.m_Messages;
}
} // namespace

// Each of these the game runs all the same, or leaves out, with a line in ScriptLog; the editor's check finds the same.
TEST(GameFindings, TheSyntaxCheckFindsWhatTheGameTellsOfAStatementInItsWords)
{
    std::filesystem::create_directory("game_inf"); // so that the editor knows the program directory
    // The level's one empire, which the editor knows from the file beside the script.
    Testing::WriteFile("level.inf", "[Level]\n{\n    [earthlings]\n    {\n        Base = \"empire\"\n    }\n}\n");
    WriteScript("big.scp", "\n" + Element("Commands", std::string(4 << 20, 'x')));
    Testing::WriteFile("packed.scz",
                       Compressed(Element("Script", "\n" + Element("Commands", std::string(4 << 20, 'x')))));
    WriteScript("../outside.scp", Set("%b", "1"));
    const std::string empire = Parameter("EmpireID", "'earthlings'");
    const std::pair<std::string, std::string> cases[] = {
        {Set("%a", "1 / 0"), "Division by zero; the result is no finite number"},
        {Element("Commands", Condition("%a + 1 / (2 - 2) < 0") + Set("%b", "1")),
         "Division by zero; the result is no finite number"},
        {Element("Command", "AddMoney" + empire),
         "ADDMONEY is given no parameter 'value', which it needs; it runs with 0 for it"},
        {Element("Command", "Set" + Parameter("Variable", "%a") + Parameter("Value", "1") + Parameter("Amount", "2")),
         "SET takes no parameter 'amount'; it is left out"},
        {Element("Select", Parameter("SelectTyp", "'planet'") + Set("%b", "1")),
         "Select takes no parameter 'selecttyp'; it is left out"},
        {Element("Include", "missing.scp"), "The included file missing.scp is missing; the element is left out"},
        {Element("Include", "main.scp"), "The file includes itself: main.scp; the element is left out"},
        {Element("Include", "..\\outside.scp"),
         "The included file ..\\outside.scp is outside the program directory; the element is left out"},
        {Element("Include", "big.scp"),
         "The included file cannot be parsed: big.scp, line 2: A text is too long to read (about 1 MiB at most, less "
         "with many line breaks); the element is left out"},
        {Element("Include", "packed.scz"),
         "The included file cannot be parsed: packed.scz, line 2: A text is too long to read (about 1 MiB at most, "
         "less with many line breaks); the element is left out"},
        {Element("CallScript", "missing.scp"), "missing.scp is missing; the script does not start"},
        {Element("RunScript", "game_inf/missing.scp"), "game_inf/missing.scp is missing; the script does not start"}};
    for (const auto& [element, finding] : cases)
    {
        SCOPED_TRACE(element.substr(0, 200));
        // The statement stands on line 3, after one that sets the variable that some of them read.
        const std::string script = "\n" + Set("%a", "1") + "\n" + element + "\n";
        EXPECT_THAT(GameLines(script), ElementsAre("main.scp, line 3: " + finding));
        EXPECT_THAT(EditorBoxes(), ElementsAre(AllOf(testing::StartsWith("Warning!: " + finding + "  : "),
                                                     HasSubstr("Line 3, column")),
                                               "Quillmere: End of checking..."));
    }
}

// The game drops such a script whole, and the editor does not open it; both name the line and the cause.
TEST(GameFindings, AScriptWithATextTooLongToReadIsNeitherRunNorOpened)
{
    const std::string cause = "line 3: A comment is too long to read (about 1 MiB at most, less with many line breaks)";
    const std::string script = "\n" + Set("%a", "1") + "\n<!--" + std::string(4 << 20, 'x') + "-->\n";
    EXPECT_THAT(GameLines(script),
                ElementsAre("main.scp, " + cause + "; the script cannot be parsed, and none of it runs"));

    cScriptedEditor editor;
    EXPECT_FALSE(editor.Open("main.scp"));
    EXPECT_THAT(editor.m_Messages, ElementsAre(HasSubstr("L" + cause.substr(1))));
}

// A script opened from a folder that holds no game data is checked as far as its own folder goes, and a name that
// climbs above it is not read, whatever lies there.
TEST(GameFindings, OutsideAProgramDirectoryTheCheckReadsNothingAboveTheScript)
{
    Testing::WriteFile("../broken.scp", "<Script><Command>Log</Parameter>");
    Testing::WriteFile("broken.scp", "<Script><Command>Log</Parameter>");
    WriteScript("main.scp", "\n" + Element("Include", "broken.scp") + "\n" + Element("Include", "../broken.scp") +
                                "\n" + Element("RunScript", "missing.scp") + "\n");

    const std::vector<std::string> boxes = EditorBoxes();
    ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes);
    EXPECT_THAT(boxes[0], AllOf(testing::StartsWith("Warning!: The included file cannot be parsed: broken.scp"),
                                HasSubstr("Line 2, column")));
}
