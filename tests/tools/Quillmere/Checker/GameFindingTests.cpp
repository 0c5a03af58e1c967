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

/// The game's lines for a script whose main.scp is already written.
std::vector<std::string> GameLinesOfFile()
{
    const cLogCapture log(ScriptLog);
    cTestWorld world;
    world.Main().RunScript("main.scp");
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
         "The included file ../outside.scp is outside the program directory; the element is left out"},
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

// What the game finds in the files that an include brings in, or in the script's file as a whole, the check tells in
// a box of its own for each line of the game's: at the element of the script that leads there, where the game names a
// line of the script.
TEST(GameFindings, EachLineThatTheGameWritesOfTheScriptsFilesIsABoxOfTheCheck)
{
    std::filesystem::create_directory("game_inf");
    const std::string byteOrderMark = "\xEF\xBB\xBF";
    const std::string unreadable = "; a plain script must begin with <Script, and this one has a byte-order mark or "
                                   "blanks before it, so it is read as packed, and none of it runs";
    WriteScript("ring.scp", "\n" + Element("Include", "main.scp"));
    WriteScript("a.scp", "\n" + Set("%c", "1") + "\n" + Element("Include", "b.scp"));
    WriteScript("b.scp", "\n" + Element("Include", "A.scp"));
    Testing::WriteFile("marked.scp", byteOrderMark + Element("Script", Set("%c", "1")));
    const std::string deep = Repeated("<Commands>", 300) + Set("%b", "1") + Repeated("</Commands>", 300);
    const std::string line3 = "\n" + Set("%a", "1") + "\n";
    const struct
    {
        std::string m_File;
        std::vector<std::string> m_Lines;
    } cases[] = {
        {Element("Script", line3 + Element("Include", "ring.scp")),
         {"ring.scp, line 2: The file includes itself: main.scp; the element is left out"}},
        {Element("Script", line3 + Element("Include", "a.scp")),
         {"b.scp, line 2: The file includes itself: a.scp; the element is left out"}},
        {Element("Script", line3 + Element("Include", "marked.scp")),
         {"ZLib Error: -5 Script: marked.scp" + unreadable,
          "main.scp, line 3: The included file marked.scp cannot be read; the element is left out"}},
        {byteOrderMark + Element("Script", line3 + Set("%b", "1")), {"ZLib Error: -5 Script: main.scp" + unreadable}},
        {Element("Script", line3 + deep + Set("%c", "%a")),
         {"main.scp, line 3: The element is nested too deeply: more than 256 levels; the element is left out"}}};
    for (const auto& [file, lines] : cases)
    {
        SCOPED_TRACE(file.substr(0, 200));
        Testing::WriteFile("main.scp", file);
        EXPECT_EQ(GameLinesOfFile(), lines);

        std::vector<testing::Matcher<std::string>> boxes;
        for (const std::string& line : lines)
        {
            constexpr std::string_view OWN_LINE = "main.scp, line 3: ";
            if (line.starts_with(OWN_LINE))
                boxes.push_back(AllOf(testing::StartsWith("Warning!: " + line.substr(OWN_LINE.size()) + "  : "),
                                      HasSubstr("Line 3, column")));
            else
                boxes.push_back(testing::StartsWith("Warning!: " + line));
        }
        boxes.push_back(testing::Eq("Quillmere: End of checking..."));
        EXPECT_THAT(EditorBoxes(), testing::ElementsAreArray(boxes));
    }
}

// The game drops such a script whole, and the editor does not open it; both name the line and the cause.
TEST(GameFindings, AScriptThatTheGameCannotParseIsNeitherRunNorOpened)
{
    const std::pair<std::string, std::string> cases[] = {
        {"\n" + Set("%a", "1") + "\n<!--" + std::string(4 << 20, 'x') + "-->\n",
         "line 3: A comment is too long to read (about 1 MiB at most, less with many line breaks)"},
        {"\n" + Set("%a", "1") + "\n" + Element("Command", "Log" + Parameter("Value", "'caf\xE9'")) + "\n",
         "line 3: Not well-formed (invalid token)"}};
    for (const auto& [script, cause] : cases)
    {
        SCOPED_TRACE(cause);
        EXPECT_THAT(GameLines(script),
                    ElementsAre("main.scp, " + cause + "; the script cannot be parsed, and none of it runs"));

        cScriptedEditor editor;
        EXPECT_FALSE(editor.Open("main.scp"));
        EXPECT_THAT(editor.m_Messages, ElementsAre(HasSubstr("L" + cause.substr(1))));
    }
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

// A level's script may stand in a folder below the level's, whose file names it as its Script: it knows the names that
// the level defines there, and a name that the level does not define is still found.
TEST(GameFindings, AScriptInAFolderBelowItsLevelKnowsTheNamesThatTheLevelDefines)
{
    std::filesystem::create_directory("game_inf");
    Testing::WriteFile("Levels/Tarn/level.inf", "Script = \"scripts\\\\Main.scp\"\n"
                                                "[Empires]\n{\n    [earthlings]\n    {\n        Base = \"empire\"\n"
                                                "    }\n}\n");
    const auto grant = [](const std::string& empire) {
        return Element("Command", "AddMoney" + Parameter("EmpireID", "'" + empire + "'") + Parameter("Value", "5"));
    };
    WriteScript("Levels/Tarn/scripts/main.scp", "\n" + grant("earthlings") + "\n" + grant("earthling") + "\n");

    cScriptedEditor editor;
    ASSERT_TRUE(editor.Open("Levels/Tarn/scripts/main.scp"));
    editor.m_Messages.clear();
    editor.m_SyntaxCheck.OnSyntaxCheck();
    EXPECT_THAT(editor.m_Messages,
                ElementsAre(AllOf(testing::StartsWith(" Entity is not defined!: Item 'earthling' not found"),
                                  HasSubstr("Line 3, column")),
                            "Quillmere: End of checking..."));
}
