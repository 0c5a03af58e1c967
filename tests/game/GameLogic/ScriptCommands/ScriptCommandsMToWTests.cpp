#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "game/Entities/Empire/Empire.h"
#include "game/GameLogic/ScriptCommands/GameScriptCommands.h"
#include "game/GameLogic/World.h"
#include "game/Script/Script.h"
#include "tests/game/Entities/Support/SpaceWorld.h"
#include "tests/game/GameLogic/ScriptCommands/CommandsMToW.h"
#include "tools/Quillmere/Checker/CommandTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
using Testing::cCommandCase;
using Testing::CommandsMToW;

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
