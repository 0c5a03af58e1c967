#include "tools/Quillmere/Checker/ScriptChecker.h"

#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

namespace
{
using cParameters = std::vector<std::pair<const char*, const char*>>;

CString NotFound(const CString& name)
{
    return "Item '" + name + "' not found int HashMap";
}

/// The text of what the check throws, or nothing.
CString FaultOf(const std::function<void()>& check)
{
    try
    {
        check();
        return {};
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
}

class ScriptChecker : public testing::Test
{
protected:
    ScriptChecker() { m_Checker.GetRegistry().Declare("Player"); }

    cXmlElement MakeElement(std::string_view text, const cParameters& parameters)
    {
        const cXmlElement element = m_Document.GetRoot().AppendChild("Command", text);
        for (const auto& [name, value] : parameters)
            element.AppendChild("Parameter", name).SetAttribute("Value", value);
        return element;
    }

    CString CheckCommand(std::string_view name, const cParameters& parameters = {})
    {
        return FaultOf([&] { m_Checker.CheckCommand(MakeElement(name, parameters)); });
    }

    CString CheckSelect(const cParameters& parameters = {})
    {
        return FaultOf([&] { m_Checker.CheckSelect(MakeElement("", parameters)); });
    }

    cXmlDocument m_Document{"Script"};
    cScriptChecker m_Checker;
    cScriptEvaluator& m_Evaluator = m_Checker.GetEvaluator();
};
} // namespace

TEST(CommandTable, NamesAreUniqueAndInTheCaseThatLookupsUse)
{
    std::string_view previous;
    for (const cCommandRow& row : GetCommandTable())
    {
        EXPECT_LT(std::exchange(previous, row.m_Name), row.m_Name);
        EXPECT_EQ(StringToUpper(row.m_Name), row.m_Name);
        for (const cParameterRow& parameter : row.m_Parameters)
            EXPECT_EQ(StringToLower(parameter.m_Name), parameter.m_Name);
    }
    EXPECT_EQ(GetCommandTable().size(), 270u);
}

TEST_F(ScriptChecker, CommandReportsItsFirstFault)
{
    const std::tuple<const char*, cParameters, CString> cases[] = {
        {"addMoney", {{"EmpireID", "\"PLAYER\""}, {"value", "1 + 2"}, {"unknown", "+"}}, ""},
        {"Fly", {}, NotFound("FLY")},
        {"AICONTROLON", {}, NotFound("")},
        {"AICONTROLON", {{"entityid", "\"a\""}, {"entityid", "\"player\""}}, ""},
        {"ADDMONEY", {{"empireid", "\"a\""}, {"value", "+"}}, "Syntax error. +"},
        {"ADDPOPULATION", {{"planetid", "\"B\""}, {"empireid", "\"A\""}}, NotFound("a")},
        {"COLONIZE", {{"entityid", "\"a\""}, {"planetid", "\"b\""}}, NotFound("b")},
        {"HEROMESSAGE", {}, ""},
        {"HEROMESSAGE", {{"heroid", "\"a\""}, {"param9", "+"}}, NotFound("a")},
        {"HEROMESSAGE", {{"heroid", "\"\""}}, NotFound("")},
        {"WIN", {{"message", "\"\""}}, ""},
        {"WIN", {{"message", "\"a\""}}, NotFound("a")},
        {"DETECTED", {{"entityid", "\"a\""}}, ""},
        {"BEEP", {{"value", "+"}}, ""},
        {"FCAMSETPOS", {{"position", "[1,2,3]"}, {"instant", "1 < 2"}}, ""},
        {"CREATEENTITY", {{"solarsystem", "\"\""}}, ""},
        {"CREATEENTITY", {{"solarsystem", "\"a\""}}, NotFound("a")},
        {"CREATEENTITY", {{"ownerid", "\"Late\""}, {"id", "\"Late\""}}, NotFound("late")},
        {"CREATEENTITY", {{"id", "\"Ship1\""}, {"ownerid", "\"ship1\""}}, ""},
        {"DESTRUCT", {{"entityid", "\"SHIP1\""}}, ""},
    };
    for (const auto& [name, parameters, fault] : cases)
        EXPECT_EQ(CheckCommand(name, parameters), fault) << name << testing::PrintToString(parameters);
}

// What the game would tell of an element is told with it alone, also after the check of the one before failed.
TEST_F(ScriptChecker, AnElementGivesOnlyItsOwnNotices)
{
    const cScriptFiles files("");
    const auto check = [&](const cParameters& parameters) {
        return m_Checker.CheckElement(MakeElement("ADDMONEY", parameters), files);
    };
    EXPECT_EQ(FaultOf([&] { check({{"value", "1 / 0"}, {"empireid", "\"a\""}}); }), NotFound("a"));
    EXPECT_THAT(check({{"empireid", "\"player\""}, {"value", "1"}}), testing::IsEmpty());
    EXPECT_THAT(check({{"empireid", "\"player\""}, {"value", "2 / 0"}}),
                testing::ElementsAre("Division by zero; the result is no finite number"));
}

TEST_F(ScriptChecker, NothingAfterAParametersElementIsRead)
{
    const auto document = cXmlDocument::Parse(R"(<Command>SETMUSICLEVEL<Other/>
        <PARAMETERS><parameter Value="1">level</parameter></PARAMETERS><Parameter Value="+">level</Parameter></Command>)");
    EXPECT_NO_THROW(m_Checker.CheckCommand(document.GetRoot()));

    document.GetRoot().FindAll("parameter").at(0).RemoveAttribute("Value");
    EXPECT_THROW(m_Checker.CheckCommand(document.GetRoot()), cSyntaxError);
}

TEST_F(ScriptChecker, FunctionsGiveResultsThatExpressionsCanGoOnWith)
{
    for (const char* truth :
         {R"(ISEQ("Abc", "aBC"))", R"(ISEQ(MID("abcdef", 1.9, 2), "bc"))", R"(ISEQ(STR(-2.5), "-2"))",
          "RANDOM(5, 1) = 5", R"(GETSHIPSPEED("player", TRUE) < 0)", R"(GETORECONTENT("player") = 0)",
          R"(DISTANCEPOS(GETPOS(GETENTITYSYSTEM("Player")), CAMERAGETPOS()) = 0)", R"(FIND("player"))",
          R"(TYPEDESTROYED("player", "fighter"))", R"(ISEQ(MID("abc", 5, 1) + MID("abc", -1, 2), "ab"))"})
        EXPECT_TRUE(m_Evaluator.EvalBool(truth)) << truth;
    EXPECT_FALSE(m_Evaluator.EvalBool(R"(ISEQ("abc", "abd"))"));

    EXPECT_EQ(FaultOf([&] { m_Evaluator.EvalBool(R"(DETECTED("player", "B"))"); }), NotFound("b"));
    EXPECT_EQ(FaultOf([&] { m_Evaluator.EvalNumber("RANDOM(1)"); }),
              "Function --> RANDOM <-- number or type of parameters are wrong.");
    EXPECT_NO_THROW(m_Evaluator.Exec(R"(CREATEENTITY("", "", "", "", [0,0,0], "", 0, TRUE, TRUE, TRUE, "", "", 0, 0,
                                                     [0,0,0], 0, [0,0,0], TRUE, 0, 0, TRUE, 0, "", FALSE, TRUE, FALSE,
                                                     ""))"));
}

TEST_F(ScriptChecker, AssignmentsAndTimersOutliveTheirCommands)
{
    EXPECT_EQ(CheckCommand("SET", {{"value", "1 + 2"}, {"variable", "%a"}}), "");
    m_Evaluator.Exec(R"(SETGLOBAL("%b", "%a * 2"))");
    EXPECT_EQ(m_Evaluator.EvalNumber("%b"), 6);

    CheckCommand("STARTTIMER", {{"timerid", "\"Raid\""}, {"maxvalue", "5"}});
    CheckCommand("STARTTIMER", {{"timerid", "\"RAID\""}});
    CheckCommand("STOPTIMER", {{"timerid", "\"Raid\""}});
    const auto& timers = m_Checker.GetRegistry().GetTimers();
    ASSERT_EQ(timers.GetCount(), 1);
    EXPECT_EQ(timers.Get("raid").m_Limit, 5);
    EXPECT_TRUE(timers.Get("raid").m_IsStopped);
}

TEST_F(ScriptChecker, SelectDefinesItsVariablesEvenWithNoNameDeclared)
{
    m_Checker.GetRegistry().ClearDeclared();
    EXPECT_EQ(CheckSelect(), "");
    EXPECT_EQ(m_Evaluator.EvalString("$selectentityid + $selectentitytypename + STR(%selectitemnr)"), "playerfighter1");

    EXPECT_EQ(CheckSelect({{"EntityIdVariable", "\"MyShip\""}, {"entitynrvariable", "\"n\""}}), "");
    EXPECT_EQ(m_Evaluator.EvalString("$MyShip + STR(%n)"), "player1");

    EXPECT_EQ(CheckSelect({{"ownerid", "\"Player\""}}), NotFound("player"));
    EXPECT_EQ(CheckSelect({{"position", "1"}}), "Syntax error. 1");
}

TEST_F(ScriptChecker, OwnScriptIsOptionalAndMayBeDamaged)
{
    m_Checker.Open("own.scp");
    EXPECT_FALSE(m_Checker.IsLoaded());

    Testing::WriteFile("own.scp", "<Script><a><b Lifetime=''/></a><b Lifetime='3'/></Script>");
    m_Checker.Open("own.scp");
    const std::vector<cXmlElement> elements = m_Checker.GetRoot().FindAll("b");
    EXPECT_EQ(elements.at(0).GetAttribute("Lifetime") + elements.at(1).GetAttribute("Lifetime"), "13");
    m_Checker.Close();

    Testing::WriteFile("own.scp", "<Script>");
    m_Checker.Open("own.scp");
    EXPECT_FALSE(m_Checker.GetRoot());
}
