#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Expression/CompiledExpression.h"
#include "COMMON/Expression/ScriptElements.h"
#include "tests/COMMON/Expression/Support/SampleCommands.h"
#include "tests/Support/Texts.h"

#include <gmock/gmock.h>

#include <cmath>

using Testing::Repeated;
using namespace std::literals;
using enum eScriptType;

namespace
{
const std::string SYNTAX = "Syntax error.";

std::string WrongCall(const std::string& name)
{
    return "Function --> " + name + " <-- number or type of parameters are wrong.";
}

/// The result or the error as a text. A statement gives the variable %R.
CString Evaluate(cScriptEvaluator& evaluator, eScriptType type, const CString& text)
{
    try
    {
        if (type == None)
            evaluator.Exec(text);
        if (type == String)
            return evaluator.EvalString(text);
        if (type == Bool)
            return cScriptValue(evaluator.EvalBool(text)).GetString();
        if (type != Vector)
            return CStringFormat("%.9g", evaluator.EvalNumber(type == None ? "%r" : text));
        const tVec3<float> vector = evaluator.EvalVector(text);
        return CStringFormat("%g %g %g", vector.x, vector.y, vector.z);
    }
    catch (const cScriptLimitError&)
    {
        return "limit";
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
}

struct cCase
{
    eScriptType m_Type;
    std::string m_Text; ///< A single quote stands for a double one.
    std::string m_Expected;
};

const cCase CASES[] = {
    {Number, "1 + 2 * 3", "7"},
    {Number, "10 - 2 - 3", "5"},
    {Number, "12 / 2 / 3 * 4", "8"},
    {Number, "2 * -3 - -%N", "-2"},
    {Number, "(1 +\t2)\r\n* %n", "12"},
    {Number, "16777216 + 1 + 1", "16777218"},
    {Number, "1.2.3 * 0 + 5.25", "5.25"},
    {Number, "-1/0", "-inf"},
    {Number, "0" + Repeated("+1", 200000), "200000"},
    {Number, "sum(1, Sum(2, 3)) * 2", "12"},
    {Number, "EVAL('2 + 3') * 10 + 1", "51"},
    {Number, "WIDE(" + Repeated("0,", 26) + "9)", "9"},
    {Number, "", SYNTAX},
    {Number, "-(1)", SYNTAX},
    {Number, "-COUNT()", SYNTAX},
    {Number, ".5", SYNTAX},
    {Number, "5. ", SYNTAX},
    {Number, "1 2", SYNTAX},
    {Number, "%n_1", SYNTAX},
    {Number, "%text", SYNTAX},
    {Number, "$s", SYNTAX},
    {Number, Repeated("1 ", 600), SYNTAX},
    {Number, "%missing", "--> %MISSING <-- variable is not defined."},
    {Number, "EVAL('%inner')", "--> %INNER <-- variable is not defined."},
    {Number, "nothing(1)", "Item 'NOTHING' not found int HashMap"},
    {Number, "sum(1)", WrongCall("SUM")},
    {Number, "SUM(1, 2, nothing())", WrongCall("SUM")},
    {Number, "STR(1)", WrongCall("STR")},
    {Number, "SUM(1,)", SYNTAX},

    {String, "'a' + $S + STR(2)", "aText2.000000"},
    {String, "'" + Repeated("x", 255) + "'", Repeated("x", 255)},
    {String, "'" + Repeated("x", 256) + "'", SYNTAX},
    {String, "'open", SYNTAX},
    {String, "('a')", SYNTAX},
    {String, "'a' + 1", SYNTAX},

    {Vector, "[1, 2, 3] * 2", "2 4 6"},
    {Vector, "[9, 9, 9] - !v - [1, 1, 1]", "7 6 5"},
    {Vector, "(!v + TWICE(!v)) * 1 + 1", "6 12 18"},
    {Vector, "[1, 1, 1] + !v * 2", "3 5 7"},
    {Vector, "[1, 2]", SYNTAX},

    {Bool, "%n > 1 AND %n <= 4 and %n >= 4", "True"},
    {Bool, "not %n < 1", "True"},
    {Bool, "TRUE OR TRUE AND FALSE", "True"},
    {Bool, "(TRUE OR TRUE) AND NOT ^b", "False"},
    {Bool, "(%n + 1) > 4", "True"},
    {Bool, "$s = 'TEXT' AND '\xC9' = '\xE9'", "True"},
    {Bool, "'abc' = 'abc '", "False"},
    {Bool, "!v = [1, 2, 3] AND NOT (!v = [1, 2, 4])", "True"},
    {Bool, "0/0 = 0/0", "False"},
    {Bool, "FLAG(%n = 4)", "True"},
    {Bool, "(TRUE OR COUNT() = 0) AND COUNT() = 2", "True"},
    {Bool, "STR(COUNT()) = '3.000000'", "True"}, // Each reading that fails has evaluated the argument.
    {Bool, "TRUE = FALSE", SYNTAX},
    {Bool, "(^b = ^b)", SYNTAX},
    {Bool, "'a' < 'b'", SYNTAX},
    {Bool, "1 < 2 < 3", SYNTAX},
    {Bool, "%missing > 1", SYNTAX},
    {Bool, "BROKEN()", WrongCall("BROKEN")},
    {Bool, Repeated("(", 100) + "1" + Repeated(")", 100), SYNTAX},

    {None, "%R = %n * 2", "8"},
    {None, "run('%r = 3')", "3"},
    {None, "%r = $s", SYNTAX},
    {None, "$a = 'x' + $b", "--> $B <-- variable is not defined."},
    {None, "COUNT()", WrongCall("COUNT")},
    {None, "5", SYNTAX},

    {Number, Repeated("(", 256) + "1" + Repeated(")", 256), "1"},
    {Number, Repeated("(", 257) + "1" + Repeated(")", 257), "limit"},
    {Bool, Repeated("NOT ", 100000) + "TRUE", "limit"},
    {None, "RUN($loop)", "limit"},
    {String, "$long + $long", "limit"},
};
} // namespace

TEST(Expression, EveryCaseGivesItsValueOrItsError)
{
    for (const cCase& test : CASES)
    {
        cSampleCommands commands;
        for (const char* assignment :
             {"%n = 4", "$s = \"Text\"", "!v = [1,2,3]", "^b = TRUE", "$loop = \"RUN($loop)\""})
            commands.m_Evaluator.Exec(assignment);
        commands.m_Evaluator.GetVariables().Set("%text", cScriptValue("5"));
        commands.m_Evaluator.GetVariables().Set("$long", cScriptValue(CString('x', 600000)));

        CString text = test.m_Text;
        text.Replace('\'', '"');
        const CString expected = test.m_Expected == SYNTAX ? CString(SYNTAX + " " + text).Left(1023) : test.m_Expected;
        EXPECT_EQ(Evaluate(commands.m_Evaluator, test.m_Type, text), expected) << text.Left(80);
    }
}

TEST(Expression, AssignmentHappensBeforeTheRestIsRefusedButNotAfterAFailure)
{
    cSampleCommands commands;
    EXPECT_THROW(commands.m_Evaluator.Exec("%a = 1)"), cSyntaxError);
    EXPECT_THROW(commands.m_Evaluator.Exec("%a = 2 + %b + COUNT()"), cSyntaxError);

    EXPECT_EQ(commands.m_Evaluator.EvalNumber("%a"), 1);
    EXPECT_EQ(commands.m_Count, 0);
}

// The value stays what the language gives; the notice says whether the text itself divides by zero.
TEST(Expression, ADivisionByZeroIsToldWithWhetherTheTextWritesIt)
{
    const std::pair<const char*, std::vector<bool>> cases[] = {{"1 / 0", {true}},
                                                               {"%n / -0", {true}},
                                                               {"2 * 3 / (1 - 1) / 0", {true, true}},
                                                               {"1 / %zero", {false}},
                                                               {"1 / (%zero * 2)", {false}},
                                                               {"0 / 1 * 0", {}},
                                                               {"1 / 0 = 1 / 0", {true, true}}};
    for (const auto& [text, expected] : cases)
    {
        cSampleCommands commands;
        commands.m_Evaluator.Exec("%zero = 0");
        commands.m_Evaluator.Exec("%n = 4");
        std::vector<bool> told;
        commands.m_Evaluator.SetNoticeHandler([&](const CString& notice, bool isWritten) {
            EXPECT_EQ(notice, "Division by zero; the result is no finite number");
            told.push_back(isWritten);
        });
        if (std::string_view(text).find('=') != std::string_view::npos)
            EXPECT_TRUE(commands.m_Evaluator.EvalBool(text)) << "infinity equals itself";
        else
            EXPECT_EQ(std::isfinite(commands.m_Evaluator.EvalNumber(text)), expected.empty()) << text;
        EXPECT_EQ(told, expected) << text;
    }
}

TEST(Expression, CompiledFormEndsAtALexicalErrorAndHidesItsText)
{
    cSampleCommands commands;
    cCompiledExpression cut("COUNT() = 2 # AND FALSE", commands.m_Evaluator.GetBudget());
    cCompiledExpression wrong("1 +", commands.m_Evaluator.GetBudget());

    EXPECT_FALSE(commands.m_Evaluator.EvalBoolTokens(cut));
    EXPECT_TRUE(commands.m_Evaluator.EvalBoolTokens(cut));
    EXPECT_THAT([&] { commands.m_Evaluator.EvalBoolTokens(wrong); },
                testing::ThrowsMessage<cSyntaxError>(testing::StrEq("Syntax error. ???")));
}

TEST(ScriptValue, EveryKindHasEveryForm)
{
    const std::pair<cScriptValue, const char*> cases[] = {
        {{}, "0 0 '' 0 0,0,0"},
        {cScriptValue(-0.5f), "1 -0.5 '-0.500000' 1 -0.5,0,0"},
        {cScriptValue("7"), "2 7 '7' 0 7,7,7"},
        {cScriptValue(" 3,4x"), "2 3 ' 3,4x' 0 3,4,4"},
        {cScriptValue("[1,2,3]"), "2 0 '[1,2,3]' 0 0,2,3"},
        {cScriptValue(true), "3 1 'True' 1 0,0,0"},
        {cScriptValue(tVec3<float>(1, 2, 3)), "4 1 '[1.000000,2.000000,3.000000]' 0 1,2,3"},
        {cScriptValue(cEntityRef{9}), "4 0 '' 0 0,0,0"}};
    for (const auto& [value, expected] : cases)
    {
        const tVec3<float> vector = value.GetVector();
        EXPECT_EQ(CStringFormat("%i %g '%s' %i %g,%g,%g", value.GetType(), value.GetNumber(), value.GetText(),
                                value.GetBool(), vector.x, vector.y, vector.z),
                  expected);
    }
}

TEST(ScriptVariables, ComeBackFromASaveInTheirOrderButWithoutEntities)
{
    cSampleCommands saved;
    for (const char* text : {"$text = \"\"", "%zz = 1.5", "^flag = TRUE", "!v = [1,2,3]", "@a = UNIT(7)", "@b = @a"})
        saved.m_Evaluator.Exec(text);
    EXPECT_EQ(saved.m_Evaluator.GetVariables().Find("@B")->GetEntity(), cEntityRef{7});
    cByteWriter writer;
    saved.m_Evaluator.SaveVariables(writer);

    cSampleCommands loaded;
    loaded.m_Evaluator.Exec("%old = 1");
    cByteReader reader(writer.GetBytes(), "save");
    loaded.m_Evaluator.LoadVariables(reader);

    EXPECT_EQ(loaded.m_Evaluator.DumpVariables(), saved.m_Evaluator.DumpVariables());
    EXPECT_THAT(loaded.m_Evaluator.DumpVariables(), testing::Contains("^FLAG                          = TRUE"));
    EXPECT_EQ(loaded.m_Evaluator.GetVariables().Find("@B")->GetEntity(), cEntityRef{});
    EXPECT_THAT(AsText(writer.GetBytes()), testing::HasSubstr("%ZZ\0\1\0\0\0\0\0\xC0\x3F"s));
}

TEST(ScriptVariables, ShareABoundOnMemoryAndGiveItBack)
{
    cSampleCommands commands;
    cScriptQuota& memory = commands.m_Evaluator.GetBudget().m_Memory;
    const cScriptQuota::cShare others(memory, cScriptBudget::MAX_MEMORY - 10000);
    cScriptVariables& variables = commands.m_Evaluator.GetVariables();
    const cScriptValue large(CString('x', 6000));

    variables.Set("$a", large);
    variables.Set("$a", large);
    EXPECT_THROW(variables.Set("$b", large), cScriptLimitError);
    commands.m_Evaluator.ResetVariables();
    EXPECT_EQ(memory.GetRemaining(), 10000u);
}

TEST(BaseScriptFunction, ReadsEachKnownParameterByTheTypeOfItsLocal)
{
    struct cCommand : cBaseScriptFunction
    {
        using cBaseScriptFunction::cBaseScriptFunction;

        void Execute(const cScriptParameters& parameters) override
        {
            ReadParameters(parameters, {{"count", m_Count}, {"name", m_Name}, {"on", m_IsOn}, {"kept", m_Kept}});
        }

        int m_Count = 0;
        CString m_Name;
        bool m_IsOn = false;
        float m_Kept = 5;
    };
    cSampleCommands commands;
    cCommand command(commands.m_Evaluator, "Test", {None});

    command.Execute({"count", "1", "NAME", "\"x\"", "other", "((", "on", "1 < 2", "count", "-2.9"});

    EXPECT_EQ(std::tie(command.m_Count, command.m_Name, command.m_IsOn, command.m_Kept),
              std::tuple(-2, "x", true, 5.f));
}

/// The debugger is told the codes, so each name keeps its place; the reserved ones are named but build nothing.
TEST(ScriptElements, EachCodeNamesItsElementAndOnlyThoseBeforeTheReservedOnesAreFound)
{
    const std::tuple<int, std::string_view, bool> cases[] = {{0, "script", true},
                                                             {1, "STEPTHRU", true},
                                                             {14, "ondeath", true},
                                                             {15, "initvariables", true},
                                                             {16, "onjumptosignaller", true},
                                                             {21, "onkeypressed", true},
                                                             {22, "initunitscript", true},
                                                             {23, "onabortanim", true},
                                                             {24, "expressionplusz", false},
                                                             {36, "ExpressionConst", false},
                                                             {38, "expressionfunction", false},
                                                             {39, "if", false}};
    for (const auto& [code, name, isFound] : cases)
    {
        const auto kind = static_cast<eScriptElement>(code);
        EXPECT_TRUE(StringEqualsNoCase(ScriptElementName(kind), name)) << name;
        EXPECT_EQ(FindScriptElement(name), isFound ? std::optional(kind) : std::nullopt) << name;
    }
    EXPECT_EQ(ScriptElementName(static_cast<eScriptElement>(40)), "");
}
