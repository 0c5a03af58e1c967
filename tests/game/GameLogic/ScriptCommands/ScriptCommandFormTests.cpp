#include "COMMON/Datatypes/Exception.h"
#include "game/Entities/Empire/Empire.h"
#include "game/GameLogic/ScriptCommands/GameScriptCommands.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/game/Entities/Support/SpaceWorld.h"
#include "tests/game/GameLogic/ScriptCommands/ScriptCommandStage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace
{
using enum eScriptType;
using testing::ElementsAre;

/// A registered name and its signature: the result, then the arguments.
struct cNamedSignature
{
    const char* m_Name;
    std::vector<eScriptType> m_Signature;
};

/// Texts, a vector, a text, a number, three flags, two texts, two numbers, a vector, a number, a vector, a flag, two
/// numbers, a flag, a number, a text, three flags and a text.
std::vector<eScriptType> CreateEntitySignature()
{
    return {None,   String, String, String, String, Vector, String, Number, Bool, Bool,
            Bool,   String, String, Number, Number, Vector, Number, Vector, Bool, Number,
            Number, Bool,   Number, String, Bool,   Bool,   Bool,   String};
}

/// The commands from ADDHEROSKILL to FOLLOW.
const std::vector<cNamedSignature>& CommandsAToF()
{
    static const std::vector<cNamedSignature> table = {
        {"ADDHEROSKILL", {None, String, Number}},
        {"ADDHEROXP", {None, String, Number}},
        {"ADDMONEY", {None, String, Number}},
        {"ADDPOPULATION", {None, String, String, Number}},
        {"ADDRESEARCHPOINTS", {None, String, Number}},
        {"ADDXP", {None, String, Number}},
        {"AIADDPATROLPOS", {None, String, Vector}},
        {"AICONTROLOFF", {None, String}},
        {"AICONTROLON", {None, String}},
        {"AISETDISTANCE", {None, String, Number}},
        {"AISETMODE", {None, String, Number, String}},
        {"ALLDESTROYED", {Bool, String}},
        {"ALLUNITDESTROYED", {Bool, String}},
        {"ANIMMODEOFF", {None}},
        {"ANIMMODEON", {None}},
        {"ANYDETECTED", {Bool, String, String, String}},
        {"ASSIGNHERO", {None, String, String}},
        {"ATTACKENEMYIN", {None, String, Number}},
        {"ATTACKENTITY", {None, String, String}},
        {"BEEP", {None}},
        {"CAMERAFOLLOWPOS", {None, String, Vector, Bool}},
        {"CAMERAFOLLOWPOSINSTANT", {None, String, Vector}},
        {"CAMERAFOLLOWROT", {None, String, Number, Bool}},
        {"CAMERAGETPOS", {Vector}},
        {"CAMERAPLAY", {None, String}},
        {"CAMERAPLAYK", {None, String}},
        {"CAMERAPOSSET", {None, Vector, Bool}},
        {"CAMERAPOSSETINSTANT", {None, Vector}},
        {"CAMERAPOSSETRELATIVE", {None, String, Vector, Bool}},
        {"CAMERAPOSSETRELATIVEINSTANT", {None, String, Vector}},
        {"CAMERAREC", {None, String}},
        {"CAMERASETDIST", {None, Number, Bool}},
        {"CAMERASETDISTINSTANT", {None, Number}},
        {"CAMERASETPITCH", {None, Number, Bool}},
        {"CAMERASETPITCHINSTANT", {None, Number}},
        {"CAMERASETROT", {None, Number, Bool}},
        {"CAMERASETROTINSTANT", {None, Number}},
        {"CAMERASPEEDROT", {None, Number, Bool}},
        {"CANREVERSETERRAFORM", {Bool, String}},
        {"CANTERRAFORM", {Bool, String}},
        {"CHANGEOBJECTIVE", {None, String}},
        {"CHEATRESEARCHINVENTIONS", {None, String, Number}},
        {"COLONIZE", {None, String, String}},
        {"COUNTTYPE", {Number, String, String}},
        {"CREATEENTITY", CreateEntitySignature()},
        {"DAMAGED", {Bool, String, Number}},
        {"DAMAGEENTITY", {None, String, Number, Number, Bool, Number}},
        {"DEPLOYDRONE", {None, String, Vector}},
        {"DEPLOYENTITY", {None, String, String}},
        {"DEPLOYENTITYINSTANT", {None, String}},
        {"DEPLOYMINE", {None, String, Vector}},
        {"DESTROYED", {Bool, String, Number}},
        {"DESTRUCT", {None, String, Bool, Bool}},
        {"DETECTED", {Bool, String, String}},
        {"DISABLEWORMHOLE", {None, String}},
        {"DISTANCE", {Number, String, String}},
        {"DISTANCEPOS", {Number, Vector, Vector}},
        {"EMPIREAICONTROLOFF", {None, String}},
        {"EMPIREAICONTROLON", {None, String}},
        {"ENABLEDEMOMODELOGOS", {None}},
        {"ENABLESPYINFO", {None, Bool}},
        {"ENABLEWORMHOLE", {None, String}},
        {"ENTITYSETSIGNEDOFF", {None, String}},
        {"ENTITYSETSIGNEDON", {None, String}},
        {"FCAMFOLLOW", {None, String, Bool, Number}},
        {"FCAMFOLLOWOFF", {None}},
        {"FCAMSETPITCH", {None, Number, Number, Bool}},
        {"FCAMSETPITCHREL", {None, Number, Number, Bool}},
        {"FCAMSETPOS", {None, Vector, Number, Bool}},
        {"FCAMSETPOSREL", {None, Vector, Number, Bool}},
        {"FCAMSETROT", {None, Number, Number, Bool}},
        {"FCAMSETROTREL", {None, Number, Number, Bool}},
        {"FIND", {Bool, String}},
        {"FINDHERO", {Bool, String}},
        {"FINDSHIP", {Bool, String}},
        {"FOLLOW", {None, String, String}},
    };
    return table;
}

/// "AddMoney" from "ADDMONEY": the first letter kept, the rest lower.
std::string MixedCase(const char* name)
{
    std::string mixed(name);
    for (size_t i = 1; i < mixed.size(); ++i)
        mixed[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(mixed[i])));
    return mixed;
}

class ScriptCommandForm : public testing::Test
{
protected:
    ScriptCommandForm()
    {
        m_Earth = &m_Level.AddEmpire("Earthlings", 2);
        m_Earth->m_Money = 1000;
    }

    Testing::cSpaceWorld m_Level;
    Testing::cScriptCommandStage m_Script{m_Level.GetWorld()};
    cEmpire* m_Earth = nullptr;
};

TEST_F(ScriptCommandForm, EveryCommandIsFoundInAnyCaseWithItsSignature)
{
    for (const cNamedSignature& row : CommandsAToF())
    {
        SCOPED_TRACE(row.m_Name);
        for (const std::string& spelling : {std::string(row.m_Name), MixedCase(row.m_Name)})
        {
            cBaseScriptFunction& command = m_Script.Command(spelling.c_str());
            EXPECT_EQ(command.GetName(), row.m_Name);
            EXPECT_THAT(command.GetSignature(), testing::ElementsAreArray(row.m_Signature));
        }
    }
    EXPECT_EQ(CommandsAToF().size(), 76U);
    EXPECT_GE(GameScriptCommands().GetCount(), static_cast<int>(CommandsAToF().size()));
}

TEST_F(ScriptCommandForm, TheStatementMatchesNamesInAnyCaseTakesTheLaterOfTwoAndSkipsUnknownOnesUnread)
{
    m_Script.Statement("AddMoney", {"EmpireID", "'earthlings'", "VALUE", "10", "value", "20"});
    EXPECT_EQ(m_Earth->m_Money, 1020);

    m_Script.Statement("ADDMONEY", {"colour", "((( not an expression", "empireid", "'Earthlings'", "value", "5"});
    EXPECT_EQ(m_Earth->m_Money, 1025);

    m_Script.Statement("ADDMONEY", {"empireid", "'earthlings'"});
    EXPECT_EQ(m_Earth->m_Money, 1025) << "an absent value is 0";
}

TEST_F(ScriptCommandForm, ABadValueTextLeavesBeforeAnythingChanges)
{
    // The amount comes first and is good; the identifier after it is not an expression.
    EXPECT_THROW(m_Script.Statement("ADDMONEY", {"value", "100", "empireid", "'earthlings"}), cSyntaxError);
    EXPECT_EQ(m_Earth->m_Money, 1000);
}

TEST_F(ScriptCommandForm, TheFunctionFormIsCheckedAgainstTheSignatureBeforeTheCall)
{
    m_Script.Call("AddMoney('earthlings', -300)");
    EXPECT_EQ(m_Earth->m_Money, 700) << "a negative amount takes money away";

    for (const char* wrong : {"ADDMONEY('earthlings')", "ADDMONEY('earthlings', 1, 2)"})
    {
        SCOPED_TRACE(wrong);
        EXPECT_THROW(m_Script.Call(wrong), cSyntaxError);
    }
    EXPECT_THROW(m_Script.Number("ADDMONEY('earthlings', 1)"), cSyntaxError) << "no number to give";
    EXPECT_THROW(m_Script.Number("FIND('earthlings')"), cSyntaxError) << "a bool is wanted as a bool";
    EXPECT_THROW(m_Script.Call("NOSUCHCOMMAND()"), cItemNotFoundException);
    EXPECT_EQ(m_Earth->m_Money, 700);
}

TEST_F(ScriptCommandForm, ANameThatFindsNothingIsLoggedWithTheCommandsUnitInTheStatementOnly)
{
    const cLogCapture log(ScriptLog);
    m_Script.Statement("ADDMONEY", {"empireid", "'Mars%s'", "value", "5"});
    m_Script.Call("ADDMONEY('Mars', 5)");

    EXPECT_THAT(log.GetLines(), ElementsAre(R"(Entity Not Found: "mars%s" Script/ScriptAddMoney)"));
}

TEST_F(ScriptCommandForm, SearchesAnswerInTheFunctionFormAndTheirStatementsDoNothing)
{
    m_Level.AddPlanetType("Rock", 50);
    m_Level.AddSolarSystem();
    m_Level.AddPlanet("Terra", "Rock");
    const cLogCapture run(ScriptRunLog);
    EXPECT_TRUE(m_Script.Bool("FIND('TERRA')"));
    EXPECT_FALSE(m_Script.Bool("FINDSHIP('terra')")) << "a planet is no group";
    m_Script.Statement("FIND", {"entityid", "'terra'"});
    EXPECT_FALSE(m_Script.Bool("FIND('earthlings')")) << "an empire is no object in space";

    EXPECT_THAT(run.GetLines(), ElementsAre("Script FIND TERRA *****************  TALALT  SpaceEntity ************** ",
                                            "Script FIND terra *****************  NEM TALALT  ************** ",
                                            "Script FIND earthlings *****************  NEM TALALT  ************** "));
}
} // namespace
