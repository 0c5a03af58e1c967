#include "COMMON/Expression/ScriptEvaluator.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "game/Script/Script.h"
#include "game/Script/ScriptFunctions.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/game/Entities/Support/SpaceWorld.h"
#include "tools/Quillmere/Checker/CommandTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

/// A level whose player leads "Azure", and nothing else of note: every name that the queries get is missing.
class QueryCommands : public testing::Test
{
protected:
    QueryCommands() { m_Level.GetWorld().SetOwnEmpire(&m_Level.AddEmpire("Azure", 2)); }

    CScriptFunctions& Registry() { return m_Level.GetWorld().GetMainScript()->GetRegistry(); }
    cScriptEvaluator& Evaluator() { return m_Level.GetWorld().GetMainScript()->GetEvaluator(); }

    /// The text of what an expression gives, by the type it is asked as.
    std::string Ask(char type, const std::string& expression)
    {
        switch (type)
        {
        case 'N':
            return std::to_string(Evaluator().EvalNumber(expression));
        case 'B':
            return Evaluator().EvalBool(expression) ? "true" : "false";
        case 'V':
        {
            const tVec3<float> vector = Evaluator().EvalVector(expression);
            return std::to_string(vector.x) + "," + std::to_string(vector.y) + "," + std::to_string(vector.z);
        }
        default:
            return Evaluator().EvalString(expression).Str();
        }
    }

    Testing::cSpaceWorld m_Level;
};

/// A command's name and signature, by the letters N number, S string, B bool, V vector and - none.
struct cSignatureCase
{
    const char* m_Name;
    const char* m_Signature;
};

constexpr cSignatureCase SIGNATURES[] = {
    {"GENERALMESSAGE", "-SSSSSSSSSSS"},
    {"GENERATENAME", "SSN"},
    {"GETHEROASSIGNEDTO", "SS"},
    {"GETHEROASSIGNEDTOTYPE", "NS"},
    {"GETHEROLIMIT", "BS"},
    {"GETHEROSKILL", "SS"},
    {"GETHEROTYPE", "NS"},
    {"GETMAINHERORANK", "N"},
    {"GETRANDOMHEROESSTATE", "B"},
    {"GETACCESSIBLEINVENTION", "SSS"},
    {"GETINVENTIONPERCENTAGE", "NSS"},
    {"GETINVENTIONRPCOST", "NSS"},
    {"GETINVENTIONSTATUS", "NSS"},
    {"GETRESEARCHINGINVENTION", "SS"},
    {"GETCOLLISIONPOS", "VSS"},
    {"GETCURRENTHP", "NS"},
    {"GETCURRENTHPPERCENT", "NS"},
    {"GETDEPLOYEDTO", "SS"},
    {"GETENTITYNAME", "SS"},
    {"GETENTITYOWNER", "SS"},
    {"GETENTITYSYSTEM", "SS"},
    {"GETENTITYTYPE", "SS"},
    {"GETLASTKILLERENTITY", "SS"},
    {"GETPITCHENTITY", "NS"},
    {"GETPOS", "VS"},
    {"GETROTENTITY", "NS"},
    {"GETSHIPSPEED", "NSB"},
    {"GETSQUADNUMBER", "NS"},
    {"GETTRADERCASHINMISSION", "NS"},
    {"GETACTSOLARSYSTEM", "S"},
    {"GETCAMPAIGNMODE", "N"},
    {"GETDIFFICULTLEVEL", "N"},
    {"GETLEVELNR", "N"},
    {"GETMTIME", "N"},
    {"GETRNDEVENTPROBABILITY", "N"},
    {"GETSKIPANIMATION", "N"},
    {"GETVALUE2DIFFICULTY", "NNNN"},
    {"GETTIMER", "NS"},
    {"GETTIMERREMAINING", "NS"},
    {"GETCONTINOUSINCOME", "NS"},
    {"GETEMPIRERACE", "SS"},
    {"GETEMPIRERELATION", "SSS"},
    {"GETMONEY", "NS"},
    {"GETMULTIPLAYERRESEARCHLIMIT", "N"},
    {"GETPLAYEREMPIREID", "S"},
    {"GETRESEARCHPOINTS", "NS"},
    {"GETSPENTRESEARCHPOINTS", "NS"},
    {"GETSTOLENTECHNOLOGIESNUMBER", "NS"},
    {"GETTECHLEVEL", "NS"},
    {"GETUPKEEP", "NS"},
    {"GETALLCOLONIES", "NS"},
    {"GETSYSTEMCOLONIES", "NSS"},
    {"GETPOPSYSTEM", "NSS"},
    {"GETLARGESTCOLONY", "SSS"},
    {"GETSMALLESTCOLONY", "SSS"},
    {"GETPOPPLANET", "NSS"},
    {"GETMORPLANET", "NSS"},
    {"GETDISEASETIME", "NS"},
    {"GETPLANETRADIUS", "NS"},
    {"GETPRODUCTIONCAPACITY", "NS"},
    {"GETORECONTENT", "NS"},
    {"GETOREMINED", "NS"},
    {"HEROMESSAGE", "-SSSSSSSSSSS"},
    {"ISMESSAGEINPUFFER", "BS"},
    {"LOSE", "-SS"},
    {"LOG", "-SS"},
    {"ISCAMERASTOPT", "B"},
    {"ISCAMERAROTSTOPT", "B"},
    {"LINEARCAMERAON", "-"},
    {"LINEARCAMERAOFF", "-"},
    {"JUMP", "-SS"},
    {"ISMAXPOPULATION", "BS"},
    {"ISENABLEWORMHOLE", "BS"},
    {"LOADVARIABLE", "-S"},
    {"LOADSYSTEM", "-SN"},
    {"ISDEPLOYED", "BS"},
    {"ISSELECTED", "BS"},
    {"ISSIGNED", "BS"},
    {"ISSIGNEDALL", "BS"},
    {"ISUNDERPRODUCTION", "BS"},
    {"ISINBATTLE", "BS"},
    {"ISTRAVELLING", "BS"},
    {"ISTRAVELLINGIN", "BSS"},
    {"ISENEMYDETECTEDIN", "BSN"},
    {"ISENTITYDETECTEDIN", "BVNSS"},
    {"ISATTACKEDBYSPY", "BS"},
    {"ISPLAYEREMPIRE", "BS"},
    {"ISREALEMPIRE", "BS"},
    {"ISRANDOMEMPIRE", "BS"},
    {"ISPRODUCTABLE", "BNS"},
    {"ISMULTIPLAYER", "B"},
    {"ISSCREENACTIVE", "BS"},
    {"ISEQ", "BSS"},
};

std::string SignatureLetters(std::span<const eScriptType> signature)
{
    std::string letters;
    for (const eScriptType type : signature)
        letters += "NSBVE-"[static_cast<int>(type)];
    return letters;
}

/// A query given names of nothing: its answer, and the log line that it writes, if any.
struct cDefaultCase
{
    char m_Type;
    const char* m_Expression;
    const char* m_Answer;
    const char* m_ScriptLog; ///< Empty for none.
    const char* m_RunLog;    ///< Empty for none.
};

const cDefaultCase DEFAULTS[] = {
    // Heroes.
    {'S', "GETHEROASSIGNEDTO(\"x\")", "", "Entity not found: \"x\" in Command Script/ScriptGetHeroAssignedTo", ""},
    {'N', "GETHEROASSIGNEDTOTYPE(\"x\")", "-1.000000", "", ""},
    {'B', "GETHEROLIMIT(\"x\")", "false", "Entity Not Found: \"x\" Script/ScriptGetHeroLimit", ""},
    {'S', "GETHEROSKILL(\"x\")", "", "Entity Not Found: \"x\" Script/ScriptGetHeroSkill", ""},
    {'N', "GETHEROTYPE(\"x\")", "0.000000", "Entity Not Found: \"x\" Script/ScriptGetHeroType", ""},
    // Inventions.
    {'S', "GETACCESSIBLEINVENTION(\"x\", \"Azure\")", "", "Entity Not Found: \"x\" Script/ScriptGetAccessibleInvention",
     ""},
    {'S', "GETACCESSIBLEINVENTION(\"Azure\", \"x\")", "", "Entity Not Found: \"x\" Script/ScriptGetAccessibleInvention",
     ""},
    {'N', "GETINVENTIONPERCENTAGE(\"x\", \"drive\")", "0.000000",
     "Entity Not Found: \"x\" Script/ScriptGetInventionPercentage", ""},
    {'N', "GETINVENTIONPERCENTAGE(\"Azure\", \"x\")", "0.000000", "", ""},
    {'N', "GETINVENTIONRPCOST(\"Azure\", \"x\")", "0.000000", "Entity Not Found: \"x\" Script/ScriptGetInventionRPCost",
     ""},
    {'N', "GETINVENTIONSTATUS(\"x\", \"drive\")", "0.000000", "Empire Not Found: \"x\" Script/ScriptGetInventionStatus",
     ""},
    {'N', "GETINVENTIONSTATUS(\"Azure\", \"x\")", "0.000000",
     "Invention Not Found: \"x\" Script/ScriptGetInventionStatus", ""},
    {'S', "GETRESEARCHINGINVENTION(\"x\")", "", "", ""},
    // Entities.
    {'V', "GETCOLLISIONPOS(\"x\", \"p\")", "0.000000,0.000000,0.000000",
     "Asteroida Not Found: \"x\" Script/ScriptGetCollisionPos", ""},
    {'N', "GETCURRENTHP(\"x\")", "0.000000", "", ""},
    {'N', "GETCURRENTHPPERCENT(\"x\")", "0.000000", "", ""},
    {'S', "GetDeployedTo(\"x\")", "", "Entity Not Found: \"x\" Script/ScriptGetDeployedTo", ""},
    {'S', "GETENTITYNAME(\"x\")", "", "", ""},
    {'S', "GETENTITYOWNER(\"x\")", "", "Entity Not Found \"x\" in Command Script/ScriptGetEntityOwner", ""},
    {'S', "GETENTITYSYSTEM(\"x\")", "", "Entity Not Found: \"x\" Script/ScriptGetEntitySystem", ""},
    {'S', "GETENTITYTYPE(\"x\")", "", "Entity Not Found: \"x\" Script/ScriptGetEntityType", ""},
    {'S', "GETLASTKILLERENTITY(\"x\")", "", "", ""},
    {'N', "GETPITCHENTITY(\"x\")", "0.000000", "Entity Not Found: \"x\" Script/ScriptGetPitchEntity", ""},
    {'V', "GETPOS(\"X\")", "0.000000,0.000000,0.000000", "Entity \"x\" Not Found: Script/ScriptGetPos", ""},
    {'N', "GETROTENTITY(\"x\")", "0.000000", "Entity Not Found: \"x\" Script/ScriptGetRotEntity", ""},
    {'N', "GETSHIPSPEED(\"x\", TRUE)", "-1.000000", "Entity Not Found: \"x\" Script/ScriptGetShipSpeed", ""},
    {'N', "GETSQUADNUMBER(\"x\")", "0.000000", "", ""},
    {'N', "GETTRADERCASHINMISSION(\"x\")", "0.000000", "Entity Not Found: \"x\" Script/ScriptGetTraderCashInMission",
     ""},
    // Empires.
    {'N', "GETCONTINOUSINCOME(\"x\")", "0.000000", "", ""},
    {'S', "GETEMPIRERACE(\"x\")", "", "", ""},
    {'S', "GETEMPIRERELATION(\"x\", \"Azure\")", "", "", ""},
    {'S', "GETEMPIRERELATION(\"Azure\", \"azure\")", "", "", ""},
    {'N', "GETMONEY(\"x\")", "0.000000", "", ""},
    {'N', "GETRESEARCHPOINTS(\"x\")", "0.000000", "Entity Not Found: \"x\" Script/ScriptGetResearchPoints", ""},
    {'N', "GETSPENTRESEARCHPOINTS(\"x\")", "0.000000", "Entity Not Found: \"x\" Script/ScriptGetSpentResearchPoints",
     ""},
    {'N', "GETSTOLENTECHNOLOGIESNUMBER(\"x\")", "0.000000",
     "Entity Not Found: \"x\" Script/ScriptGetStolenTechnologiesNumber", ""},
    {'N', "GETTECHLEVEL(\"x\")", "0.000000", "Entity Not Found: \"x\" Script/ScriptGetTechLevel", ""},
    {'N', "GETUPKEEP(\"x\")", "0.000000", "Entity Not Found: \"x\" Script/ScriptGetUpkeep", ""},
    // Planets.
    {'N', "GETALLCOLONIES(\"x\")", "0.000000", "", ""},
    {'N', "GETSYSTEMCOLONIES(\"Azure\", \"x\")", "0.000000", "Entity Not Found: \"x\" Script/ScriptGetSystemColonies",
     ""},
    {'N', "GETPOPSYSTEM(\"Azure\", \"x\")", "0.000000", "Entity Not Found: \"x\" Script/ScriptGetPopSystem", ""},
    {'S', "GETLARGESTCOLONY(\"Azure\", \"x\")", "", "Entity Not Found: \"x\" Script/ScriptGetLargestColony", ""},
    {'S', "GETSMALLESTCOLONY(\"Azure\", \"x\")", "", "Entity Not Found: \"x\" Script/ScriptGetSmallestColony", ""},
    {'N', "GETPOPPLANET(\"x\", \"p\")", "0.000000", "Entity Not Found: \"x\" Script/ScriptGetPopulation", ""},
    {'N', "GETPOPPLANET(\"Azure\", \"x\")", "0.000000", "Entity Not Found: \"x\" Script/ScriptGetPopulation", ""},
    {'N', "GETMORPLANET(\"Azure\", \"x\")", "0.000000", "", "Entity Not Found: \"x\" Script/ScriptGetMorPlanet"},
    {'N', "GETDISEASETIME(\"x\")", "0.000000", "Entity Not Found: \"x\" Script/ScriptGetDiseaseTime", ""},
    {'N', "GETPLANETRADIUS(\"x\")", "0.000000", "Entity Not Found: \"x\" Script/ScriptGetPlanetRadius", ""},
    {'N', "GETPRODUCTIONCAPACITY(\"x\")", "0.000000", "Entity Not Found: \"x\" Script/ScriptGetProductionCapacity", ""},
    {'N', "GETORECONTENT(\"x\")", "0.000000", "", ""},
    {'N', "GETOREMINED(\"x\")", "0.000000", "", ""},
    // The game.
    {'N', "GETSKIPANIMATION() + GETLEVELNR()", "1.000000", "", ""},
    // Timers.
    {'N', "GETTIMER(\"x\")", "-1.000000", "", ""},
    {'N', "GETTIMERREMAINING(\"x\")", "-1.000000", "", ""},
    // Tests.
    {'B', "ISMAXPOPULATION(\"x\")", "false", "Planet Not Found: \"x\" Script\\ScriptIsMaxPopulation", ""},
    {'B', "ISENABLEWORMHOLE(\"x\")", "false", "", ""},
    {'B', "ISDEPLOYED(\"x\")", "false", "", ""},
    {'B', "ISSELECTED(\"x\")", "false", "", ""},
    {'B', "ISSIGNED(\"x\")", "false", "", ""},
    {'B', "ISSIGNEDALL(\"x\")", "false", "", ""},
    {'B', "ISUNDERPRODUCTION(\"x\")", "false", "", ""},
    {'B', "ISINBATTLE(\"x\")", "false", "Entity Not Found: \"x\" Script\\ScriptIsInBattle", ""},
    {'B', "ISTRAVELLING(\"x\")", "false", "", ""},
    {'B', "ISTRAVELLINGIN(\"x\", \"y\")", "false", "", ""},
    {'B', "ISENEMYDETECTEDIN(\"x\", 100)", "false", "Entity Not Found: \"x\" Script\\ScriptIsEnemyDetectedIn", ""},
    {'B', "ISENTITYDETECTEDIN([0, 0, 0], 100, \"Azure\", \"x\")", "false",
     "Entity Not Found: \"x\" Script\\ScriptIsEntityDetectedIn", ""},
    {'B', "ISATTACKEDBYSPY(\"x\")", "false", "Entity Not Found: \"x\" Script\\ScriptIsAttackedBySpy", ""},
    {'B', "ISPLAYEREMPIRE(\"x\")", "false", "", ""},
    {'B', "ISREALEMPIRE(\"x\")", "false", "", ""},
    {'B', "ISRANDOMEMPIRE(\"x\")", "false", "", ""},
    {'B', "ISPRODUCTABLE(0, \"x\")", "false", "", ""},
    {'B', "ISSCREENACTIVE(\"x\")", "false", "", ""},
    {'B', "ISMESSAGEINPUFFER(\"x\")", "false", "", ""},
};
} // namespace

TEST_F(QueryCommands, EachCommandIsFoundInAnyCaseWithItsSignature)
{
    for (const cSignatureCase& command : SIGNATURES)
    {
        std::string mixed = command.m_Name;
        for (size_t i = 0; i < mixed.size(); i += 2)
            mixed[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(mixed[i])));
        const cBaseScriptFunction& found = Registry().Find(mixed);
        EXPECT_EQ(found.GetName(), command.m_Name);
        EXPECT_EQ(SignatureLetters(found.GetSignature()), command.m_Signature) << command.m_Name;
    }
    EXPECT_EQ(Registry().Find("GetDeployedTo").GetName(), "GETDEPLOYEDTO");
}

TEST_F(QueryCommands, NamesOfNothingGiveTheDefaultsAndTheirLines)
{
    for (const cDefaultCase& query : DEFAULTS)
    {
        cLogCapture scriptLog(ScriptLog);
        cLogCapture runLog(ScriptRunLog);
        EXPECT_EQ(Ask(query.m_Type, query.m_Expression), query.m_Answer) << query.m_Expression;
        const auto lines = [](const char* line) {
            return *line ? std::vector<std::string>{line} : std::vector<std::string>{};
        };
        EXPECT_EQ(scriptLog.GetLines(), lines(query.m_ScriptLog)) << query.m_Expression;
        EXPECT_EQ(runLog.GetLines(), lines(query.m_RunLog)) << query.m_Expression;
    }
}

TEST_F(QueryCommands, TheScriptEditorsTableKnowsTheseCommandsAsTheGameDoes)
{
    const std::span<const cCommandRow> table = GetCommandTable();
    for (const cSignatureCase& command : SIGNATURES)
    {
        const auto row = std::ranges::find(table, std::string_view(command.m_Name), &cCommandRow::m_Name);
        ASSERT_NE(row, table.end()) << command.m_Name;
        std::vector<eScriptType> signature = {row->m_Result};
        for (const eOperand operand : row->m_Arguments)
            signature.push_back(GetOperandType(operand));
        EXPECT_EQ(SignatureLetters(signature), SignatureLetters(Registry().Find(command.m_Name).GetSignature()))
            << command.m_Name;
    }
}
