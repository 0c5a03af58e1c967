#include "COMMON/Datatypes/Array.h"
#include "game/Entities/Empire/Empire.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/ScriptCommands/ScriptGeneralMessage.h"
#include "game/GameLogic/World.h"
#include "game/Script/Script.h"
#include "game/Script/ScriptFunctions.h"
#include "tests/game/Entities/Support/SpaceWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
using testing::ElementsAre;
using testing::Pair;

/// A level whose player leads "Azure"; "Crimson" is another's. The interface notes the lines that scripts ask for.
class GeneralMessageCommand : public testing::Test
{
protected:
    GeneralMessageCommand()
    {
        SetGameUI(&m_UI);
        m_Level.GetWorld().SetOwnEmpire(&m_Level.AddEmpire("Azure", 2));
        m_Level.AddEmpire("Crimson", 3);
    }
    ~GeneralMessageCommand() override { SetGameUI(nullptr); }

    cBaseScriptFunction& Command() { return m_Level.GetWorld().GetMainScript()->GetRegistry().Find("GENERALMESSAGE"); }

    /// The statement form with these name and expression pairs.
    void Run(std::initializer_list<const char*> pairs)
    {
        cScriptParameters parameters;
        // Expressions here write a string between single quotes; the language has double ones.
        for (std::string text : pairs)
        {
            std::replace(text.begin(), text.end(), '\'', '"');
            parameters.Add(CString(text));
        }
        Command().Execute(parameters);
    }

    static std::vector<CString> Params(std::initializer_list<const char*> first)
    {
        std::vector<CString> all(first.begin(), first.end());
        all.resize(cScriptGeneralMessage::PARAMETER_COUNT);
        return all;
    }

    cNullGameUI m_UI;
    Testing::cSpaceWorld m_Level;
};

TEST_F(GeneralMessageCommand, TheStatementShowsItsLineOnTheNamedEmpiresMachineOnly)
{
    Run({"messageid", "'Pirates'", "param0", "'-* Elhagyhato *-'", "param5", "'-* Elhagyhato *-'", "PARAM2", "'two'"});
    Run({"messageid", "'Pirates'", "empireid", "'Azure'"});
    Run({"empireid", "'Crimson'", "messageid", "'Never'"});
    Run({"messageid", "'Elsewhere'", "empireid", "'Nobody'"});

    EXPECT_THAT(m_UI.GetScriptMessages(),
                ElementsAre(Pair("Pirates", Params({"-* Elhagyhato *-", "", "two"})), Pair("Pirates", Params({}))));
}

TEST_F(GeneralMessageCommand, TheFunctionFormTakesNineParametersAsTheyStand)
{
    cScriptEvaluator& evaluator = m_Level.GetWorld().GetMainScript()->GetEvaluator();
    evaluator.Exec(R"(GENERALMESSAGE("Pirates", "a", "-* Elhagyhato *-", "", "", "", "", "", "", "i", "never"))");
    evaluator.Exec(R"(GENERALMESSAGE("", "", "", "", "", "", "", "", "", "", ""))");

    EXPECT_THAT(m_UI.GetScriptMessages(),
                ElementsAre(Pair("Pirates", Params({"a", "-* Elhagyhato *-", "", "", "", "", "", "", "i"})),
                            Pair("", Params({}))));
}
} // namespace
