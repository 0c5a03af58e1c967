#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "game/Entities/Empire/Empire.h"
#include "game/GameLogic/ScriptCommands/GameScriptCommands.h"
#include "game/GameLogic/World.h"
#include "game/Script/Script.h"
#include "tests/game/Entities/Support/SpaceWorld.h"
#include "tools/Quillmere/Checker/CommandTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
/// A command from MAKEACTIVE to WIN: its name, its signature by the letters N number, S string, B bool, V vector and
/// - none, the result first, and the names of its statement's parameters.
struct cCommandCase
{
    const char* m_Name;
    const char* m_Signature;
    std::vector<std::string> m_Parameters;
};

const std::vector<cCommandCase>& CommandsMToW()
{
    static const std::vector<cCommandCase> table = {
        {"LOADACTSOLARSYSTEM", "-", {}},
        {"MAKEACTIVE", "-S", {"entityid"}},
        {"MAKEINVULOFF", "-S", {"entityid"}},
        {"MAKEINVULON", "-S", {"entityid"}},
        {"MAKEPASSIVE", "-S", {"entityid"}},
        {"MESSAGE",
         "-SSSSSSSSSSS",
         {"messageid", "empireid", "param0", "param1", "param2", "param3", "param4", "param5", "param6", "param7",
          "param8", "param9"}},
        {"MID", "SSNN", {}},
        {"MINEASTEROID", "-SS", {"entityid", "targetentityid"}},
        {"MOVEENTITY", "-SV", {"entityid", "position", "speed"}},
        {"MOVEENTITYINSTANT", "-SV", {"entityid", "targetentityid", "position"}},
        {"MOVEENTITYRELATIVE", "-SSV", {"entityid", "targetentityid", "offset"}},
        {"MOVEHEROPOOL", "-S", {"heroid"}},
        {"PAUSE", "-", {}},
        {"POPTRANSPORT", "-SS", {"entityid", "planetid"}},
        {"RANDOM", "NNN", {}},
        {"RECONSYSTEM", "-SSN", {"empireid", "targetsystemid", "time"}},
        {"RESETSLOT", "-N", {"slotnumber"}},
        {"RESTARTLEVEL", "-", {}},
        {"REVERSETERRAFORM", "-S", {"entityid"}},
        {"RNDSELECT", "BN", {}},
        {"RNDSELECTINIT", "-", {}},
        {"SAVEACTSOLARSYSTEM", "-", {}},
        {"SAVEENTITY", "-SN", {"entityname", "slotnumber"}},
        {"SAVESYSTEM", "-SN", {"systemname", "slotnumber"}},
        {"SAVEVARIABLE", "-S", {"variable"}},
        {"SET", "-SS", {"variable", "value"}},
        {"SETACTSOLARSYSTEM", "-S", {"systemid"}},
        {"SETCONTINOUSINCOME", "-SN", {"empireid", "value"}},
        {"SETEMPIRERELATIONALLY", "-SS", {"empireid", "targetempireid"}},
        {"SETEMPIRERELATIONNEUTRAL", "-SS", {"empireid", "targetempireid"}},
        {"SETEMPIRERELATIONWAR", "-SS", {"empireid", "targetempireid"}},
        {"SETENTITYGUARDBYAIOFF", "-S", {"entityid"}},
        {"SETENTITYGUARDBYAION", "-S", {"entityid"}},
        {"SETENTITYMAXSPEED", "-SN", {"entityid", "speed"}},
        {"SETENTITYNAME", "-SS", {"entityid", "name"}},
        {"SETENTITYOWNER", "-SS", {"entityid", "empireid"}},
        {"SETGLOBAL", "-SS", {"variable", "value"}},
        {"SETHIDDENOFF", "-S", {"entityid"}},
        {"SETHIDDENON", "-S", {"entityid"}},
        {"SETINVENTIONPERCENTAGE", "-SSN", {"empireid", "inventionid", "value"}},
        {"SETINVENTIONSTATUS", "-SSN", {"empireid", "inventionid", "status"}},
        {"SETLANDING", "-SS", {"entityid", "planetid"}},
        {"SETMINEABUNDANCE", "-SN", {"entityid", "value"}},
        {"SETMONEY", "-SN", {"empireid", "value"}},
        {"SETMORAL", "-SN", {"planetid", "value"}},
        {"SETMUSICLEVEL", "-N", {"level"}},
        {"SETNEXTSCENARIO", "-S", {"scenarioid"}},
        {"SETPATHFINDINGOFF", "-S", {"entityid"}},
        {"SETPATHFINDINGON", "-S", {"entityid"}},
        {"SETPLANETOWNER", "-SS", {"empireid", "planetid"}},
        {"SETPLANETSURFACE", "-SS", {"surface", "planetid"}},
        {"SETPLANETTYPE", "-SSS", {"typeid", "modelid", "planetid"}},
        {"SETPOPGROWTHPLANET", "-SN", {"planetid", "value"}},
        {"SETPOPULATION", "-SSN", {"empireid", "planetid", "value"}},
        {"SETPRODBONUSPLANET", "-SN", {"planetid", "value"}},
        {"SETPRODUCTIONINFO", "-B", {"value"}},
        {"SETRADARRANGESOFF", "-S", {"systemid"}},
        {"SETRADARRANGESON", "-S", {"systemid"}},
        {"SETRESEARCHINFO", "-B", {"value"}},
        {"SETRESEARCHPOINTS", "-SN", {"empireid", "value"}},
        {"SETSKYTESSOREFFEKT", "-SS", {"entityid", "weaponid"}},
        {"SETTRACKTORBEAMOFF", "-S", {"entityid"}},
        {"SETTRACKTORBEAMON", "-SS", {"entityid", "targetentityid"}},
        {"SETTRADERCASHINMISSION", "-SN", {"empireid", "value"}},
        {"SETVISIBLEOFF", "-SS", {"entityid", "empireid"}},
        {"SETVISIBLEON", "-SS", {"entityid", "empireid"}},
        {"SETWORLDOFF", "-SVN", {"systemid", "distance", "position"}},
        {"SETWORLDON", "-", {}},
        {"SETWORMHOLEFAST", "-S", {"wormholeid"}},
        {"SETWORMHOLENORMAL", "-S", {"wormholeid"}},
        {"SETWORMHOLESLOW", "-S", {"wormholeid"}},
        {"SETWORMHOLETARGET", "-SS", {"wormholeid", "targetid"}},
        {"STARTSPYING", "-SSS", {"entityid", "action", "targetentityid"}},
        {"STARTTIMER", "-SN", {"timerid", "maxvalue"}},
        {"STOPENTITY", "-S", {"entityid"}},
        {"STOPTIMER", "-S", {"timerid"}},
        {"STR", "SN", {}},
        {"STRANDEDENTITYOFF", "-S", {"entityid"}},
        {"STRANDEDENTITYON", "-S", {"entityid"}},
        {"TCAMCONTROT", "-N", {"speed"}},
        {"TCAMCONTROTOFF", "-", {}},
        {"TCAMFOLLOW", "-SBNB", {"entityid", "rotlock", "speed", "instant"}},
        {"TCAMFOLLOWOFF", "-", {}},
        {"TCAMGETDIST", "N", {}},
        {"TCAMGETPITCH", "N", {}},
        {"TCAMGETROT", "N", {}},
        {"TCAMSETDIST", "-NNB", {"distance", "speed", "instant"}},
        {"TCAMSETDISTREL", "-NNB", {"distance", "speed", "instant"}},
        {"TCAMSETPITCH", "-NNB", {"pitch", "speed", "instant"}},
        {"TCAMSETPITCHENTITY", "-SNNB", {"entityid", "speed", "pitch", "instant"}},
        {"TCAMSETPITCHREL", "-NNB", {"pitch", "speed", "instant"}},
        {"TCAMSETPOS", "-VNB", {"position", "speed", "notinstant"}},
        {"TCAMSETPOSENTITY", "-SNB", {"entityid", "speed", "instant"}},
        {"TCAMSETPOSREL", "-VNB", {"position", "speed", "instant"}},
        {"TCAMSETROT", "-NNB", {"rotation", "speed", "instant"}},
        {"TCAMSETROTENTITY", "-SNNB", {"entityid", "speed", "rotation", "instant"}},
        {"TCAMSETROTREL", "-NNB", {"rotation", "speed", "instant"}},
        {"TCAMSTOPCONTROT", "-", {}},
        {"TERRAFORM", "-S", {"entityid"}},
        {"TYPEDESTROYED", "BSS", {}},
        {"WIN", "-SS", {"message", "empireid"}},
    };
    return table;
}

std::string Letters(std::span<const eScriptType> signature)
{
    std::string letters;
    for (const eScriptType type : signature)
        letters += type == eScriptType::Number   ? 'N'
                   : type == eScriptType::String ? 'S'
                   : type == eScriptType::Bool   ? 'B'
                   : type == eScriptType::Vector ? 'V'
                                                 : '-';
    return letters;
}

class ScriptCommandsMToW : public testing::Test
{
protected:
    CScriptFunctions& Registry() { return m_Level.GetWorld().GetMainScript()->GetRegistry(); }

    Testing::cSpaceWorld m_Level;
};

TEST_F(ScriptCommandsMToW, TheRegistryKnowsEveryNameInAnyCaseWithItsSignature)
{
    ASSERT_EQ(CommandsMToW().size(), 101u);
    for (const cCommandCase& command : CommandsMToW())
    {
        SCOPED_TRACE(command.m_Name);
        const std::string lower = StringToLower(command.m_Name).Str();
        cBaseScriptFunction& found = Registry().Find(lower);
        EXPECT_EQ(found.GetName(), command.m_Name);
        EXPECT_EQ(Letters(found.GetSignature()), command.m_Signature);
    }
    // The weapon command has one name only.
    for (const char* other : {"SETCLOUDSTEPEFFEKT", "SETRUZARAZEREFFEKT"})
        EXPECT_THROW(Registry().Find(other), cException) << other;
}

TEST_F(ScriptCommandsMToW, TheScriptEditorsTableKnowsThemAsTheGameDoes)
{
    const std::span<const cCommandRow> table = GetCommandTable();
    for (const cCommandCase& command : CommandsMToW())
    {
        SCOPED_TRACE(command.m_Name);
        const auto row = std::ranges::find(table, std::string_view(command.m_Name), &cCommandRow::m_Name);
        ASSERT_NE(row, table.end());
        std::vector<eScriptType> signature = {row->m_Result};
        for (const eOperand operand : row->m_Arguments)
            signature.push_back(GetOperandType(operand));
        EXPECT_EQ(Letters(signature), Letters(Registry().Find(command.m_Name).GetSignature()));
        std::set<std::string> parameters;
        for (const cParameterRow& parameter : row->m_Parameters)
            parameters.emplace(parameter.m_Name);
        EXPECT_EQ(parameters, std::set<std::string>(command.m_Parameters.begin(), command.m_Parameters.end()));
    }
    for (const char* other : {"SETCLOUDSTEPEFFEKT", "SETRUZARAZEREFFEKT"})
        EXPECT_EQ(std::ranges::find(table, std::string_view(other), &cCommandRow::m_Name), table.end()) << other;
}
} // namespace
