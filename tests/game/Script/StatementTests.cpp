#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Script/Support/ScriptTexts.h"
#include "tests/game/Script/Support/TestWorld.h"

#include <gmock/gmock.h>

using namespace ScriptTexts;
using testing::ElementsAre;

namespace
{
std::string Block(const std::string& content)
{
    return Element("Commands", content);
}

std::string Call(const std::string& file)
{
    return Element("CallScript", file);
}

const std::string COUNT_TICKS = Set("%t", "0") + Set("%t", "%t + 1", 0);

struct cCase
{
    const char* m_What;
    std::string m_Script;
    const char* m_Log; ///< Of five ticks.
};

const cCase CASES[] = {
    {"lifetimes", Say("a") + Say("b", 3) + Say("c", 0) + Say("d", -4), "a b c d|b c|b c|c|c"},
    {"a block waits", COUNT_TICKS + Block(Say("a") + Condition("%t > 2") + Say("b", 2)), "||a b|b|"},
    {"alternatives and nested conditions",
     COUNT_TICKS +
         Block(Condition("%t > 1", Condition("%t = 3") + Condition("%t = 4")) + Condition("%t = 1") + Say("a", 0)),
     "a||a|a|"},
    {"a failing condition is false",
     Block(Condition("TRUE", Condition("FALSE")) + Condition("%x = 1") + Say("a")) + Say("b"), "b||||"},
    {"the root has conditions too", Condition("FALSE") + Say("a"), "||||"},
    {"a switch enters every true branch, and its commands stay",
     COUNT_TICKS + Element("Switch", Condition("%t < 4") + Block(Condition("%t > 1") + Say("a")) + Block(Say("b"))) +
         Say("c"),
     "b c|a b|a b||"},
    {"an error ends the walk until its cause is gone",
     COUNT_TICKS + Block(Condition("%t = 3") + Set("$x", "'a'")) + Log("$x") + Say("b"), "||a b||"},
    {"an error in a switch does not make later commands stay",
     COUNT_TICKS + Block(Condition("%t = 2") + Set("$x", "'a'")) + Element("Switch", Log("$x")) + Say("b"),
     "|a b|a|a|a"},
    {"return", Say("a", 0) + "<Return/>" + Say("b"), "a||||"},
    {"a started script runs beside its starter", Element("RunScript", "Sub\\Two.scp") + Say("a", 2), "a 2|a 2|||"},
    {"a caller resumes after the call", Say("a", 0) + Block(Call("sub/two.scp") + Say("b")) + Say("c"),
     "a 2|2|b c|a|a"},
    {"a last call resumes at the root", Say("a", 0) + Element("Switch", Call("sub/two.scp")) + Say("b"),
     "a 2|2|a b|a|a"},
    {"a missing file is waited for", Say("a", 0) + Call("none.scp") + Say("b"), "a||||"},
    {"includes are relative to the running script", Element("RunScript", "sub/outer.scp"),
     "inner last|last|last|last|last"},
    {"remarks, unknown elements and unknown commands",
     Element("Commands Rem='1'", Say("a")) + Element("COMMANDS Rem=' 1' rem='1'", Say("b")) + Element("If", Say("c")) +
         Element("Conditions", Say("d")) + "<Command>Nothing</Command>" + Element("expressionConst", Say("f")) +
         Say("e"),
     "b e||||"},
    {"text in pieces, and parameters in a list",
     "<command Lifetime=''>\n <![CDATA[L]]>" + Element("Parameters", Parameter("TEXT", "'a'")) + "og\n" +
         Parameter("text", "'b'") + "</command>",
     "a|a|a|a|a"},
    {"texts are in the game's code page, and its accented letters have a case",
     Block(Condition("'\xC3\x89t\xC3\xA9' = '\xC3\xA9T\xC3\x89'") + Log("'\xC3\xA9\xE2\x82\xAC\xE2\x98\xBA'")),
     "\xE9\x80?||||"},
    {"timers", StartTimer("Up", 3) + Log("STR(GETTIMER('UP')) + STR(GETTIMERREMAINING('up')) + STR(GETTIMER('x'))", 0),
     "03-1|12-1|21-1|30-1|30-1"},
    {"a restart without a limit keeps the old one",
     COUNT_TICKS + StartTimer("t", 1) + Block(Condition("%t = 3") + StartTimer("T", 0)) + Log("STR(GETTIMER('t'))", 0),
     "0|1|0|1|1"},
    {"a stopped timer keeps its count",
     StartTimer("t", 0) + Log("STR(GETTIMERREMAINING('t'))", 0) +
         Block(Condition("GETTIMER('t') = 2") + Element("Command", "StopTimer" + Parameter("timerid", "'T'"))),
     "0|1|2|2|2"},
    {"timers stand still during a call", StartTimer("t", 0) + Call("sub/two.scp") + Log("STR(GETTIMER('t'))", 0),
     "2|2|1|2|3"},
};

void WriteSubScripts()
{
    WriteScript("sub/two.scp", COUNT_TICKS + Say("2", 0) + Block(Condition("%t = 2") + "<Return/>"));
    WriteScript("sub/outer.scp",
                "<Include>deep/inner.scp</Include><Include>outer.scp</Include><Include>none</Include>");
    WriteScript("sub/deep/inner.scp", Element("Command Lifetime=''", "Log" + Parameter("text", "'inner'")) +
                                          "<Include>last.scp</Include><Include>deep/inner.scp</Include>");
    WriteScript("sub/last.scp", Say("last", 0));
}
} // namespace

TEST(Statements, ScriptsRunAlikePlainAndCompressed)
{
    WriteSubScripts();
    for (const cCase& test : CASES)
    {
        const std::string xml = Element("sCRIPT", test.m_Script);
        for (const std::string& file : {xml, Compressed("<?xml version='1.0'?>" + xml)})
        {
            cTestWorld world;
            Testing::WriteFile("main.scp", file);
            world.Main().RunScript("MAIN.scp");
            EXPECT_EQ(world.Tick(5), test.m_Log) << test.m_What;
        }
    }
}

TEST(Statements, ErrorsBecomeErrorText)
{
    const std::string sum = Repeated("1+", 120);
    const std::string longName = "NOSUCH" + Repeated("X", 230);
    const std::pair<std::string, std::string> cases[] = {
        {Log("'a' 1"), "Syntaxerror Syntax error.  a  1 (Log)"},
        {Log("Nosuch()"), "ItemNotFound Item 'NOSUCH' not found int HashMap (Log)"},
        {Condition("$a = 'b'") + Say("a"), "Syntaxerror Syntax error. ??? ($a =  b )"},
        {Set("%a", sum), "Unhandled Syntaxerror Exception! (Set)"},
        {Log(longName + "()"), "Unhandled ItemNotFound Exception! (Log)"},
        {Condition(sum) + Say("a"), ("Syntaxerror Unhandled Exception! (" + sum).substr(0, 255)},
        {Element("Select", Log(longName + "()")), "ItemNotFound Unhandled Exception! (Log) "},
        {Log("STR(" + Repeated("(", 300)), "Unhandled Exception! (Log) "}};
    for (const auto& [script, expected] : cases)
    {
        cTestWorld world;
        world.Add(eSelectKind::Squad, "a");
        world.Run(script);
        world.Tick();
        EXPECT_EQ(world.Variable("$ErrorText"), expected);
    }
}

TEST(Statements, ErrorsAreLoggedOrWithoutTheDebuggerThatWasAskedForEndTheProgram)
{
    const cLogCapture log(ScriptLog);
    cTestWorld world;
    world.Run(Block(Condition("1") + Say("a")) + Log("$x"));

    world.Tick();
    EXPECT_THAT(log.GetLines(),
                ElementsAre("main.scp, line 1: Syntax error. ???",
                            "main.scp, line 1: $ERRORTEXT=\"Syntaxerror --> $X <-- variable is not defined. (Log)\" "));
    world.m_BreaksOnError = true;
    EXPECT_THROW(world.Main().Refresh(), cFatalError);
}

TEST(Statements, KeyAndAbortHandlersRunWhenAskedForAndTakeOneBranch)
{
    cTestWorld world;
    const std::string branches =
        Say("x") + Block(Condition("FALSE") + Say("no")) + Block(Say("first")) + Block(Say("second"));
    world.Run(Set("^ready", "FALSE") +
              Element("OnKeyPressed", "256 + 65" + Element("Switch", branches) + "<Return/>" + Say("end")) +
              Element("OnAbortAnim", Condition("^ready") + Say("abort")));
    world.Main().m_AbortAnimationRequested = true;
    EXPECT_EQ(world.Tick(), "");

    for (int press = 0; press < 2; ++press)
    {
        world.m_KeysDown = {65};
        EXPECT_EQ(world.Tick(2), "x first end|");
    }
    world.Main().GetEvaluator().Exec("^ready = TRUE");
    EXPECT_EQ(world.Tick(2), "abort|");
}

TEST(Statements, GroupScriptKnowsItsUnitAndHandsItsSubScriptsToTheMainScript)
{
    WriteSubScripts();
    WriteScript("group.scp", "<InitUnitScript Lifetime='0'/>" + Log("$self") + Call("sub/two.scp") +
                                 Set("$self", "'b'") + Log("$self", 0));
    cTestWorld world;
    CScript group(world);
    group.SetUnit([] { return "say \"hi\""; });
    group.RunScript("group.scp");

    EXPECT_EQ(world.Tick(), "say \"hi\" 2");
    ASSERT_EQ(world.Main().GetSubScripts().size(), 1u);
    EXPECT_EQ(world.Main().GetSubScripts()[0]->GetCaller(), &group);
    EXPECT_EQ(world.Tick(3), "2|b|b");
}

TEST(Lifecycle, StartingAgainAndReloading)
{
    cTestWorld world;
    world.Run(Element("InitVariables", Set("%n", "0") + StartTimer("t", 0)) + Set("%n", "%n + 1") +
              Log("STR(%n) + STR(GETTIMER('t'))"));
    EXPECT_EQ(world.Tick(2), "10|");

    WriteScript("other.scp", Say("other"));
    world.Main().RunScript("other.scp");
    EXPECT_EQ(world.Tick(), "");

    world.Main().Reload();
    EXPECT_EQ(world.Tick(2), "23|");

    world.Main().Stop();
    EXPECT_EQ(world.Tick(), "");
    world.Main().RunScript("other.scp");
    EXPECT_EQ(world.Tick(2), "other|");
    EXPECT_EQ(world.Variable("%n"), "undefined");
}

TEST(Lifecycle, MainScriptCollectsFinishedScriptsAndStopsTheRest)
{
    WriteSubScripts();
    cTestWorld world;
    world.Run("<RunScript>sub/two.scp</RunScript><RunScript>sub/last.scp</RunScript><RunScript>none</RunScript>");

    world.Tick(3);
    EXPECT_EQ(world.Main().GetSubScripts().size(), 1u);
    EXPECT_THAT(world.m_Messages, ElementsAre("Script not found: none"));
    world.Main().Stop();
    EXPECT_EQ(world.Tick(), "");
}
