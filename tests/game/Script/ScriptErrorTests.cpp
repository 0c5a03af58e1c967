#include "game/Script/ScriptTree.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Script/Support/ScriptTexts.h"
#include "tests/game/Script/Support/TestWorld.h"

#include <gmock/gmock.h>

#include <chrono>

using namespace ScriptTexts;
using testing::ContainsRegex;

namespace
{
std::string Nested(const std::string& name, const std::string& content, int depth)
{
    return Repeated("<" + name + ">", depth) + content + Repeated("</" + name + ">", depth);
}

/// A script whose elements stand on lines of their own, the first on line 2.
std::string Lines(std::initializer_list<std::string> elements)
{
    std::string text = "\n";
    for (const std::string& element : elements)
        text += element + "\n";
    return text;
}

struct cBadScript
{
    std::string m_Script;
    const char* m_Line; ///< A regular expression for the one line in ScriptLog.
    bool m_PlaysOn = true;
};
} // namespace

TEST(ScriptErrors, AScriptThatCannotBeFoundSaysWhy)
{
    WriteScript("../outside.scp", Say("outside"));
    const std::string longName = std::string(5000, 'a') + ".scp";
    const std::pair<const char*, const char*> cases[] = {
        {"missing.scp", "missing.scp is missing; the script does not start"},
        {"../outside.scp", "../outside.scp is outside the program directory; the script does not start"},
        {longName.c_str(),
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa... is a name longer than 4096 characters; the script does not start"}};
    for (const auto& [name, line] : cases)
    {
        const cLogCapture log(ScriptLog);
        cTestWorld world;
        world.Main().RunScript(name);
        EXPECT_FALSE(world.Main().IsRunning());
        EXPECT_THAT(log.GetLines(), testing::ElementsAre(line));
    }
}

TEST(ScriptErrors, EachBadScriptGivesOneLineWithItsFileLineAndCause)
{
    WriteScript("ring1.scp", Lines({Element("Include", "ring2.scp")}));
    WriteScript("ring2.scp", Lines({Element("Include", "ring1.scp")}));
    WriteScript("broken.scp", "\n<Command>Log</Parameter>");
    WriteScript("../outside.scp", Say("outside"));
    WriteScript("runsmain.scp", Lines({Element("RunScript", "main.scp")}));
    const std::string tooDeep = Nested("Commands", Say("x"), cScriptTree::MAX_DEPTH);
    std::string unknown;
    for (int index = 0; index < 998; ++index)
        unknown += Parameter("p" + std::to_string(index), "1");
    const std::string setA = Parameter("Variable", "%a");
    const std::string alive = Say("alive");
    const cBadScript cases[] = {
        {Lines({alive, tooDeep}), "^main.scp, line 3: The element is nested too deeply: more than 256 levels"},
        {Lines({alive, Nested("Commands", "", 10000)}),
         "^main.scp, line 3: The elements are nested too deeply; the script cannot be parsed, and none of it runs$",
         false},
        {Lines({alive, Element("Include", "main.scp")}), "^main.scp, line 3: The file includes itself: main.scp"},
        {Lines({alive, Element("Include", "ring1.scp")}), "^ring2.scp, line 2: The file includes itself: ring1.scp"},
        {Lines({alive, Element("Include", "missing.scp")}),
         "^main.scp, line 3: The included file missing.scp is missing; the element is left out$"},
        {Lines({alive, Element("Include", "../outside.scp")}),
         "^main.scp, line 3: The included file \\.\\./outside.scp is outside the program directory"},
        {Lines({alive, Element("Include", "broken.scp")}),
         "^main.scp, line 3: The included file cannot be parsed: broken.scp, line 2: Mismatched tag"},
        {Lines({alive, "<Command>Log</Comand>"}),
         "^main.scp, line 3: Mismatched tag; the script cannot be parsed, and none of it runs$", false},
        {Lines({alive, Element("Commands", std::string(4 << 20, 'x'))}),
         "^main.scp, line 3: A text is too long to read \\(about 1 MiB at most, less with many line breaks\\); the "
         "script cannot be parsed, and none of it runs$",
         false},
        {Lines({alive, "<!--" + std::string(4 << 20, 'x') + "-->"}),
         "^main.scp, line 3: A comment is too long to read \\(about 1 MiB.*; the script cannot be parsed, and none "
         "of it runs$",
         false},
        {Lines({alive, Element("Command", "AddMoney" + Parameter("EmpireID", "'a'"))}),
         "^main.scp, line 3: ADDMONEY is given no parameter 'value', which it needs; it runs with 0 for it$"},
        {Lines({alive, Set("%a", "1 / 0")}), "^main.scp, line 3: Division by zero; the result is no finite number$"},
        {Lines({alive, Element("Commands", Condition("1 / (1 - 1) < 0") + Say("no"))}),
         "^main.scp, line 3: Division by zero; the result is no finite number$"},
        {Lines({alive, "<Command>NoSuchCommand</Command>"}),
         "^main.scp, line 3: Script command not found: NoSuchCommand; the element is left out$"},
        {Lines({alive, Set("%a", "1 +")}),
         "^main.scp, line 3: \\$ERRORTEXT=\"Syntaxerror Syntax error\\. %a = 1 \\+ \\(Set\\)\" $"},
        {Lines({alive, Set("%a", "STR(1, 2)")}),
         "^main.scp, line 3: .*Function --> STR <-- number or type of parameters are wrong\\."},
        {Lines({alive, Element("Commands", Condition("STR(1) = 'x' AND LOG()") + Say("no"))}),
         "^main.scp, line 3: Function --> LOG <-- number or type of parameters are wrong\\.$"},
        {Lines({alive, Element("Command", "Set" + setA + Parameter("Value", "1") + unknown)}),
         "^main.scp, line 3: SET takes no parameter 'p0', nor 997 more of the 1000 given; it is left out$"},
        {Lines({alive, Element("Command", "Set" + setA + Repeated(Parameter("Value", "1"), 999))}),
         "^main.scp, line 3: The parameter 'value' is given 999 times, and Set takes only one of them$"},
        {Lines(
             {alive, Element("Select", Parameter("SelectTyp", "'planet'") + Parameter("OwnerID", "'x'") + Say("no"))}),
         "^main.scp, line 3: Select takes no parameter 'selecttyp'; it is left out$"},
        {Lines({alive, Element("Select", Repeated(Parameter("OwnerID", "'x'"), 2) + Say("no"))}),
         "^main.scp, line 3: The parameter 'ownerid' is given 2 times, and Select takes only one of them$"},
        {Lines({alive, Element("Select", Parameter("SelectType", "'squads'") + Say("no"))}),
         "^main.scp, line 3: SelectType 'squads' is none of squad, .* and empire, so nothing is selected$"},
        {Lines({alive, Element("Select", Parameter("SelectType", "'invention'") + Say("no"))}),
         "^main.scp, line 3: Select Invention Kell Owner!$"},
        {Lines({alive, Element("Commands", Condition("CREATEENTITY(" + Repeated("'a', ", 999) + "'a')") + Say("no"))}),
         "^main.scp, line 3: Function --> CREATEENTITY <-- number or type of parameters are wrong\\.$"},
        {Lines({alive, Set("%a", Repeated("(", 300) + "1" + Repeated(")", 300))}),
         "^main.scp, line 3: .*Script limit: more than 256 nested expressions"},
        {Lines({alive, Element("RunScript", "main.scp")}),
         "^main.scp, line 3: The script starts its own file again, main.scp, so that is not started$"},
        {Lines({alive, Element("RunScript", "runsmain.scp")}),
         "^runsmain.scp, line 2: The script starts its own file again, main.scp, so that is not started$"}};
    for (const auto& [script, line, playsOn] : cases)
    {
        SCOPED_TRACE(line);
        const cLogCapture log(ScriptLog);
        const auto start = std::chrono::steady_clock::now();
        cTestWorld world;
        world.Run(script);
        EXPECT_EQ(world.Tick(3), playsOn ? "alive||" : "||");

        const std::vector<std::string> lines = log.GetLines();
        ASSERT_EQ(lines.size(), 1u) << log.GetText();
        EXPECT_THAT(lines[0], ContainsRegex(line));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
}

TEST(ScriptErrors, WhatACommandLogsNamesItsStatementOnce)
{
    WriteScript("part.scp", Lines({Element("Command Lifetime='0'", "Report" + Parameter("Text", "'included'"))}));
    const cLogCapture log(ScriptLog);
    cTestWorld world;
    world.Run(Lines({Element("Command Lifetime='0'", "Report" + Parameter("Text", "'statement'")),
                     Element("Commands", Condition("REPORT('a') AND REPORT('b') AND FALSE") + Say("no")),
                     Element("Include", "part.scp"), Element("RunScript", "missing.scp"),
                     Element("Command", "Report" + Parameter("Text", "'x' +"))}));
    world.Tick(3);

    EXPECT_THAT(log.GetLines(),
                testing::ElementsAre("main.scp, line 2: statement", "main.scp, line 3: a", "main.scp, line 3: b",
                                     "part.scp, line 2: included",
                                     "main.scp, line 5: missing.scp is missing; the script does not start",
                                     "main.scp, line 6: $ERRORTEXT=\"Syntaxerror Syntax error.  x  + (Report)\" "));
}
