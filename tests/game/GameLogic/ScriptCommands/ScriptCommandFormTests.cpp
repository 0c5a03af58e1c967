#include "COMMON/Datatypes/Exception.h"
#include "game/Entities/Empire/Empire.h"
#include "game/GameLogic/ScriptCommands/GameScriptCommands.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/game/Entities/Support/SpaceWorld.h"
#include "tests/game/GameLogic/ScriptCommands/ScriptCommandStage.h"
#include "tools/Quillmere/Checker/CommandTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace
{
using enum eScriptType;
using testing::ElementsAre;

/// A registered name, its signature (the result, then the arguments) and the statement's parameter names.
struct cNamedSignature
{
    const char* m_Name;
    std::vector<eScriptType> m_Signature;
    std::vector<std::string> m_Parameters;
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
        {"ADDHEROSKILL", {None, String, Number}, {"heroid", "skill"}},
        {"ADDHEROXP", {None, String, Number}, {"heroid", "xpamount"}},
        {"ADDMONEY", {None, String, Number}, {"empireid", "value"}},
        {"ADDPOPULATION", {None, String, String, Number}, {"empireid", "planetid", "value"}},
        {"ADDRESEARCHPOINTS", {None, String, Number}, {"empireid", "points"}},
        {"ADDXP", {None, String, Number}, {"entityid", "xp"}},
        {"AIADDPATROLPOS", {None, String, Vector}, {"entityid", "pos"}},
        {"AICONTROLOFF", {None, String}, {"entityid"}},
        {"AICONTROLON", {None, String}, {"entityid"}},
        {"AISETDISTANCE", {None, String, Number}, {"entityid", "distance"}},
        {"AISETMODE", {None, String, Number, String}, {"entityid", "mode", "targetentityid"}},
        {"ALLDESTROYED", {Bool, String}, {}},
        {"ALLUNITDESTROYED", {Bool, String}, {}},
        {"ANIMMODEOFF", {None}, {}},
        {"ANIMMODEON", {None}, {}},
        {"ANYDETECTED", {Bool, String, String, String}, {}},
        {"ASSIGNHERO", {None, String, String}, {"heroid", "targetentityid"}},
        {"ATTACKENEMYIN", {None, String, Number}, {"entityid", "distance"}},
        {"ATTACKENTITY", {None, String, String}, {"entityid", "targetentityid", "weapontarget"}},
        {"BEEP", {None}, {}},
        {"CAMERAFOLLOWPOS", {None, String, Vector, Bool}, {"entityid", "offset", "instant"}},
        {"CAMERAFOLLOWPOSINSTANT", {None, String, Vector}, {"entityid", "offset"}},
        {"CAMERAFOLLOWROT", {None, String, Number, Bool}, {"entityid", "rotate", "instant"}},
        {"CAMERAGETPOS", {Vector}, {}},
        {"CAMERAPLAY", {None, String}, {"filename"}},
        {"CAMERAPLAYK", {None, String}, {"filename"}},
        {"CAMERAPOSSET", {None, Vector, Bool}, {"position", "instant"}},
        {"CAMERAPOSSETINSTANT", {None, Vector}, {"position"}},
        {"CAMERAPOSSETRELATIVE", {None, String, Vector, Bool}, {"entityid", "position", "instant"}},
        {"CAMERAPOSSETRELATIVEINSTANT", {None, String, Vector}, {"entityid", "position"}},
        {"CAMERAREC", {None, String}, {"filename"}},
        {"CAMERASETDIST", {None, Number, Bool}, {"distance", "instant"}},
        {"CAMERASETDISTINSTANT", {None, Number}, {"distance"}},
        {"CAMERASETPITCH", {None, Number, Bool}, {"pitch", "instant"}},
        {"CAMERASETPITCHINSTANT", {None, Number}, {"pitch"}},
        {"CAMERASETROT", {None, Number, Bool}, {"rotate", "instant"}},
        {"CAMERASETROTINSTANT", {None, Number}, {"rotate"}},
        {"CAMERASPEEDROT", {None, Number, Bool}, {"speed", "instant"}},
        {"CANREVERSETERRAFORM", {Bool, String}, {}},
        {"CANTERRAFORM", {Bool, String}, {}},
        {"CHANGEOBJECTIVE", {None, String}, {"messageid"}},
        {"CHEATRESEARCHINVENTIONS", {None, String, Number}, {"empireid", "points"}},
        {"COLONIZE", {None, String, String}, {"entityid", "planetid"}},
        {"COUNTTYPE", {Number, String, String}, {}},
        {"CREATEENTITY",
         CreateEntitySignature(),
         {"id",
          "baseid",
          "ownerid",
          "name",
          "startpos",
          "formation",
          "needednrofships",
          "disableaicontrol",
          "hidden",
          "pathfinding",
          "solarsystem",
          "raceid",
          "rank",
          "xp",
          "startrot",
          "startrotangle",
          "startscale",
          "visible",
          "upkeepmultiplier",
          "herotype",
          "searchfreepos",
          "heroface",
          "script",
          "canrefill",
          "isforai",
          "mainhero",
          "herohead"}},
        {"DAMAGED", {Bool, String, Number}, {}},
        {"DAMAGEENTITY",
         {None, String, Number, Number, Bool, Number},
         {"entityid", "percent", "shipnr", "witheffekt", "target"}},
        {"DEPLOYDRONE", {None, String, Vector}, {"entityid", "position"}},
        {"DEPLOYENTITY", {None, String, String}, {"entityid", "targetentityid"}},
        {"DEPLOYENTITYINSTANT", {None, String}, {"entityid"}},
        {"DEPLOYMINE", {None, String, Vector}, {"entityid", "position"}},
        {"DESTROYED", {Bool, String, Number}, {}},
        {"DESTRUCT", {None, String, Bool, Bool}, {"entityid", "detonation", "wreckcreate"}},
        {"DETECTED", {Bool, String, String}, {}},
        {"DISABLEWORMHOLE", {None, String}, {"wormholeid"}},
        {"DISTANCE", {Number, String, String}, {"entityid", "targetentityid"}},
        {"DISTANCEPOS", {Number, Vector, Vector}, {"source", "target"}},
        {"EMPIREAICONTROLOFF", {None, String}, {"empireid"}},
        {"EMPIREAICONTROLON", {None, String}, {"empireid"}},
        {"ENABLEDEMOMODELOGOS", {None}, {}},
        {"ENABLESPYINFO", {None, Bool}, {"value"}},
        {"ENABLEWORMHOLE", {None, String}, {"wormholeid"}},
        {"ENTITYSETSIGNEDOFF", {None, String}, {"entityid"}},
        {"ENTITYSETSIGNEDON", {None, String}, {"entityid"}},
        {"FCAMFOLLOW", {None, String, Bool, Number}, {"entityid", "rotlock", "speed"}},
        {"FCAMFOLLOWOFF", {None}, {}},
        {"FCAMSETPITCH", {None, Number, Number, Bool}, {"pitch", "speed", "instant"}},
        {"FCAMSETPITCHREL", {None, Number, Number, Bool}, {"pitch", "speed", "instant"}},
        {"FCAMSETPOS", {None, Vector, Number, Bool}, {"position", "speed", "instant"}},
        {"FCAMSETPOSREL", {None, Vector, Number, Bool}, {"position", "speed", "instant"}},
        {"FCAMSETROT", {None, Number, Number, Bool}, {"rotation", "speed", "instant"}},
        {"FCAMSETROTREL", {None, Number, Number, Bool}, {"rotation", "speed", "instant"}},
        {"FIND", {Bool, String}, {}},
        {"FINDHERO", {Bool, String}, {}},
        {"FINDSHIP", {Bool, String}, {}},
        {"FOLLOW", {None, String, String}, {"entityid", "targetentityid"}},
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

TEST_F(ScriptCommandForm, EachStatementReadsItsOwnParameterNamesAndNoOthers)
{
    // A parameter that the command reads is evaluated, and an expression that is none stops it there.
    for (const cNamedSignature& row : CommandsAToF())
    {
        SCOPED_TRACE(row.m_Name);
        for (const std::string& parameter : row.m_Parameters)
            EXPECT_THROW(m_Script.Statement(row.m_Name, {parameter.c_str(), "((("}), cSyntaxError) << parameter;
        EXPECT_NO_THROW(m_Script.Statement(row.m_Name, {"nosuchparameter", "((("}));
    }
}

TEST_F(ScriptCommandForm, TheScriptEditorsTableKnowsTheseCommandsAsTheGameDoes)
{
    const std::span<const cCommandRow> table = GetCommandTable();
    for (const cNamedSignature& command : CommandsAToF())
    {
        SCOPED_TRACE(command.m_Name);
        const auto row = std::ranges::find(table, std::string_view(command.m_Name), &cCommandRow::m_Name);
        ASSERT_NE(row, table.end());
        std::vector<eScriptType> signature = {row->m_Result};
        for (const eOperand operand : row->m_Arguments)
            signature.push_back(GetOperandType(operand));
        EXPECT_EQ(signature, command.m_Signature);
        std::vector<std::string> names;
        for (const cParameterRow& parameter : row->m_Parameters)
            names.emplace_back(parameter.m_Name);
        EXPECT_THAT(names, testing::UnorderedElementsAreArray(command.m_Parameters));
    }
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
    EXPECT_FALSE(m_Script.Bool("FIND('Nobody')"));

    EXPECT_THAT(run.GetLines(), ElementsAre("Script FIND TERRA *****************  TALALT  SpaceEntity ************** ",
                                            "Script FIND terra *****************  NEM TALALT  ************** ",
                                            "Script FIND earthlings *****************  NEM TALALT  ************** ",
                                            "Script FIND Nobody *****************  NEM TALALT  ************** "));
    // A planet that the level lacks can be neither terraformed nor given back.
    EXPECT_FALSE(m_Script.Bool("CANTERRAFORM('Nowhere') OR CANREVERSETERRAFORM('Nowhere')"));
}
} // namespace
