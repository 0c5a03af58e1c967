#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/game/Script/Support/ScriptTexts.h"
#include "tests/game/Script/Support/TestWorld.h"

#include <gmock/gmock.h>

using namespace ScriptTexts;

namespace
{
/// Every kind gets the same objects, so that only its rules decide.
void Populate(cTestWorld& world)
{
    for (int kind = 0; kind <= static_cast<int>(eSelectKind::Empire); ++kind)
    {
        const auto add = [&](const char* name) -> cSelectCandidate& {
            return world.Add(static_cast<eSelectKind>(kind), name) = {name, "Scout", "Red", "Sol", {6, 8, 0}};
        };
        add("plain");
        add("large").m_Size = 1;
        add("dead").m_Status = 1;
        add("hidden").m_Hidden = true;
        add("main").m_MainHero = true;
        world.Add(static_cast<eSelectKind>(kind), "bare");
    }
}

std::string Kind(const std::string& keyword)
{
    return Parameter("SelectType", "'" + keyword + "'");
}
} // namespace

TEST(Selection, EachKindAppliesItsOwnFilters)
{
    const std::string near = Parameter("position", "[0,0,0]") + Parameter("distance", "10");
    const std::string visible = Parameter("hidden", "FALSE");
    const std::string red = Parameter("ownerid", "'RED'");
    const std::pair<std::string, const char*> cases[] = {
        {"", "plain large hidden main bare"},
        {visible, "plain large main bare"},
        {Parameter("typeid", "'other'") + Parameter("typeid", "'scout'"), "bare"},
        {red, "plain large hidden main"},
        {near, "plain large hidden main bare"},
        {Kind("SpaceEntity") + near + Parameter("solarsystem", "'sol'"), "plain hidden main"},
        {Kind("planet") + visible + red + Parameter("typeid", "'SCOUT'"), "plain large dead hidden main"},
        {Kind("jumpnode") + Parameter("solarsystem", "'nowhere'"), ""},
        {Kind("hero") + Parameter("typeid", "'other'"), "plain large dead hidden bare"},
        {Kind("hero") + Parameter("mainhero", "TRUE") + red, "plain large dead hidden main"},
        {Kind("invention"), ""},
        {Kind("invention") + red, "plain large dead hidden main"},
        {Kind("empire") + red, "plain large dead hidden main bare"},
        {Kind("solarsystem") + Condition("%SelectItemNr = 3"), "dead"},
        {Kind("squads"), ""}};
    for (const auto& [parameters, expected] : cases)
    {
        cTestWorld world;
        Populate(world);
        world.Run(Element("Select", parameters + Log("$SelectEntityID")));
        EXPECT_EQ(world.Tick(2), expected + std::string("|")) << parameters;
    }
}

TEST(Selection, TellsEachParameterFromTheLastAndEachObjectItLooksAtInTheRunLog)
{
    cTestWorld world;
    Populate(world);
    const cLogCapture runLog(ScriptRunLog);
    world.Run(Element("Select", Kind("Squad") + Parameter("typeid", "'Scout'") + Parameter("ownerid", "'RED'") +
                                    Parameter("solarsystem", "'Sol'") + Parameter("entityidvariable", "'Who'") +
                                    Parameter("entitynrvariable", "'Count'") + Parameter("position", "[0, 0, 0]") +
                                    Parameter("distance", "5 * 2") + Parameter("hidden", "1 > 2") +
                                    Parameter("mainhero", "TRUE") + Say("body")) +
              Element("Select", Kind("hero") + Condition("$SelectEntityID = 'bare'") + Say("hero")));
    EXPECT_EQ(world.Tick(), "body body hero");

    std::vector<std::string> selectLines;
    std::ranges::copy_if(runLog.GetLines(), std::back_inserter(selectLines),
                         [](const std::string& line) { return line.starts_with("Select "); });
    EXPECT_THAT(selectLines,
                testing::ElementsAre(
                    "Select Param MainHero: TRUE ", "Select Param hidden: 1 > 2 ", "Select Param distance: 10.000000 ",
                    "Select Param position: [0, 0, 0] ", "Select Param entitynrvariable: Count ",
                    "Select Param entityidvariable: Who ", "Select Param solarsystem: sol ",
                    "Select Param ownerid: red ", "Select Param typeid: scout ", "Select Param selecttype: squad ",
                    "Select Checking Group: plain ", "Select Selected: plain ", "Select Checking Group: large ",
                    "Select Checking Group: dead ", "Select Checking Group: hidden ", "Select Checking Group: main ",
                    "Select Selected: main ", "Select Checking Group: bare ", "Select Param selecttype: hero ",
                    "Select All Hero Selected: plain ", "Select All Hero Selected: large ",
                    "Select All Hero Selected: dead ", "Select All Hero Selected: hidden ",
                    "Select All Hero Selected: bare ", "Select Selected: bare "));
}

TEST(Selection, WaitsForAnObjectAndSetsItsVariablesWithoutRunningTheirTexts)
{
    cTestWorld world;
    world.Run(Element("Select", Parameter("EntityIDVariable", "'who'") + Parameter("EntityNrVariable", "'n'") +
                                    Log("$who + STR(%n) + $SelectEntityTypeName")));
    EXPECT_EQ(world.Tick(), "");
    EXPECT_EQ(world.Variable("$who"), "");

    world.Add(eSelectKind::Squad, "a\" + STR(7) + \"").m_TypeName = "Scout";
    world.Add(eSelectKind::Squad, "b");
    EXPECT_EQ(world.Tick(2), "a\" + STR(7) + \"1Scout b2|");

    world.Restart();
    world.Run(Element("Select", Parameter("EntityIDVariable", "'a = STR(1) + $b'") + Say("no")));
    EXPECT_EQ(world.Tick(), "");
    EXPECT_THAT(world.Variable("$ERRORTEXT"), testing::StartsWith("Syntaxerror Syntax error."));
}

TEST(Selection, CallInsideIsWarnedOfButStillMade)
{
    WriteScript("sub.scp", Say("sub") + "<Return/>");
    cTestWorld world;
    world.Add(eSelectKind::Squad, "a");
    world.Run(Element("Select", "<CallScript>sub.scp</CallScript>" + Say("body")) + Say("after"));

    EXPECT_EQ(world.Tick(2), "body sub|after");
    EXPECT_THAT(world.m_Messages, testing::ElementsAre("CallScript (sub.scp) not alloved in SELECT"));
}

TEST(Events, EachRunsItsHandlersWithItsVariableOnceTheScriptHasTicked)
{
    const std::tuple<void (CScript::*)(CString), std::string, std::string> events[] = {
        {&CScript::OnDeath, "OnDeath", "$OnDeathGroupID"},
        {&CScript::OnJumpToSignaller, "OnJumpToSignaller", "$OnJumpGroupID"},
        {&CScript::OnJumpStart, "OnJumpStart", "$OnJumpGroupID"},
        {&CScript::OnJumpEnd, "OnJumpEnd", "$OnJumpGroupID"},
        {&CScript::OnDestinationReached, "OnDestinationReached", "$OnDestinationReachedGroupID"},
        {&CScript::OnProductionFinished, "OnProductionFinished", "$OnNewGroupID"}};
    std::string script;
    for (const auto& [report, element, variable] : events)
        script += Element(element, Log("'" + element + " ' + " + variable));
    cTestWorld world;
    world.Run(script);
    world.Main().OnDeath("early");
    EXPECT_EQ(world.Tick(), "");

    for (const auto& [report, element, variable] : events)
    {
        (world.Main().*report)(element + "\"");
        EXPECT_EQ(world.TakeLog(), element + " " + element + "\"");
    }
    world.Main().Stop();
    world.Main().OnDeath("late");
    EXPECT_EQ(world.TakeLog(), "");
}

TEST(Events, SearchGoesLevelByLevelThenThroughSubScriptsFromTheNewest)
{
    const auto handler = [](const std::string& content) { return Element("OnJumpStart", content); };
    WriteScript("a.scp", handler(Say("a")));
    WriteScript("b.scp", handler(Say("b")) + "<Return/>");
    cTestWorld world;
    world.Run(Element("Commands", Condition("FALSE") + handler(Say("closed"))) +
              handler(Say("outer") + handler(Say("inner"))) + handler(Condition("FALSE") + Say("no")) +
              handler(Say("second")) + "<RunScript>a.scp</RunScript><RunScript>b.scp</RunScript>");
    world.Tick();

    world.Main().OnJumpStart("g");
    EXPECT_EQ(world.TakeLog(), "outer second closed inner b a");
}

TEST(Events, DeathHandlersMatchByNameAndHideThoseBelowThem)
{
    cTestWorld world;
    world.Run(
        Element("Commands", Element("OnDeath", Say("below"))) + Element("OnDeath", Expression("'Alpha'") + Say("one")) +
        Element("OnDeath", Expression("'al' + 'pha'") + Say("two")) + Element("OnDeath", "$missing" + Say("broken")));
    world.Tick();

    world.Main().OnDeath("alpha");
    EXPECT_EQ(world.TakeLog(), "one two");
    world.Main().OnDeath("beta");
    EXPECT_EQ(world.TakeLog(), "below");
}
