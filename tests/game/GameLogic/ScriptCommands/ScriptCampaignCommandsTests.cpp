#include "game/Entities/Empire/Empire.h"
#include "game/GameLogic/Campaign/SystemSlot.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/World.h"
#include "game/Script/ScriptContext.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/game/Entities/Support/SpaceWorld.h"
#include "tests/game/GameLogic/ScriptCommands/ScriptCommandStage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using testing::HasSubstr;

namespace
{
class CampaignCommands : public testing::Test
{
protected:
    CampaignCommands() { m_Level.AddSolarSystem(); }

    static std::vector<cGameDataHolder::cScriptVariable>& Saved() { return cGameDataHolder::Get().m_SavedVariables; }

    Testing::cSpaceWorld m_Level;
    Testing::cScriptCommandStage m_Script{m_Level.GetWorld()};
};

TEST_F(CampaignCommands, SavedVariablesAreKeptUnderOneLowerCaseNameAndAnUnknownKindGoesOn)
{
    m_Script.Call("SET('%score', '12')");
    m_Script.Statement("SAVEVARIABLE", {"variable", "'  %Score'"});
    m_Script.Call("SET('%score', '%score + 1')");
    m_Script.Call("SAVEVARIABLE('%SCORE')");
    ASSERT_EQ(Saved().size(), 1u);
    EXPECT_EQ(Saved()[0].m_Name, "%score");
    EXPECT_EQ(Saved()[0].m_Value.GetNumber(), 13);

    // A name of no kind is saved empty; the function form tells the script log, and the program goes on.
    cLogCapture log(ScriptLog);
    cLogCapture errors(ErrorLog);
    m_Script.Call("SAVEVARIABLE('#x')");
    m_Script.Statement("SAVEVARIABLE", {"variable", "'#y'"});
    ASSERT_EQ(Saved().size(), 3u);
    EXPECT_EQ(Saved()[1].m_Name, "#x");
    EXPECT_EQ(Saved()[1].m_Value.GetType(), eValueKind::None);
    EXPECT_EQ(log.GetLines(), std::vector<std::string>{"A #x valtozonak nem ismerem a tipusat!!!"});
    EXPECT_TRUE(errors.GetLines().empty());

    // SETGLOBAL assigns in the main script, which runs these commands here too.
    m_Script.Statement("SETGLOBAL", {"variable", "%twice", "value", "%score * 2"});
    EXPECT_EQ(m_Script.Number("%twice"), 26);
}

TEST_F(CampaignCommands, SlotsAreFilledAfreshAndResetWithoutGoing)
{
    cGameDataHolder& holder = cGameDataHolder::Get();
    m_Script.Statement("SAVESYSTEM", {"systemname", "'nowhere'", "slotnumber", "3.8"});
    m_Script.Call("SAVESYSTEM('nowhere', 3)");
    EXPECT_EQ(std::ranges::count(holder.m_Slots, 3, [](const auto& slot) { return slot->m_Number; }), 1);
    ASSERT_TRUE(holder.FindSlot(3));
    EXPECT_TRUE(holder.FindSlot(3)->m_Filled);

    cLogCapture log(ScriptLog);
    m_Script.Call("SAVEENTITY('nobody', 5)");
    EXPECT_FALSE(holder.FindSlot(5)) << "a name of nothing makes no slot";
    EXPECT_THAT(log.GetText(), HasSubstr("Entity not found: \"nobody\" in Command Script/ScriptSaveEntity"));

    m_Script.Statement("RESETSLOT", {"slotnumber", "3"});
    ASSERT_TRUE(holder.FindSlot(3));
    EXPECT_FALSE(holder.FindSlot(3)->m_Filled);
}

TEST_F(CampaignCommands, WalksOverTheLevelAreChargedForTheObjectsThatTheyLookAt)
{
    // Each call costs its tokens in a world without planets; with 256 planets, a step for every 64 more.
    const char* calls[] = {"SAVESYSTEM('nowhere', 3)", "TYPEDESTROYED('nobody', 'planet')",
                           "SETWORLDOFF('nowhere', [0, 0, 0], 10)", "SETWORLDON()"};
    cScriptContext& budget = *m_Script.Script().GetRegistry().GetContext();
    const auto spentOn = [&budget, this](const char* call) {
        budget.AllowSteps(1'000'000);
        if (std::string_view(call).starts_with("TYPE"))
            (void)m_Script.Bool(call);
        else
            m_Script.Call(call);
        return 1'000'000 - budget.GetStepsLeft();
    };
    std::vector<uint64_t> alone;
    for (const char* call : calls)
        alone.push_back(spentOn(call));
    m_Level.AddPlanetType("Rock", 0);
    for (int i = 0; i < 256; ++i)
        m_Level.AddPlanet(CStringFormat("rock%d", i), "Rock");
    for (size_t i = 0; i < std::size(calls); ++i)
        EXPECT_EQ(spentOn(calls[i]), alone[i] + 4) << calls[i];
}

TEST_F(CampaignCommands, TheNextLevelIsADirectoryOfTheLevelsFolder)
{
    struct cCase
    {
        const char* m_Name;
        const char* m_Kept;
    };
    const cCase cases[] = {{"'Mission2'", "Mission2"}, {"'../x'", ""}, {"'a/b'", ""}, {"'..'", ""}, {"''", ""}};
    for (const cCase& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        cGameDataHolder::Get().m_NextLevelName = "Before";
        cLogCapture log(ScriptLog);
        m_Script.Statement("SETNEXTSCENARIO", {"scenarioid", c.m_Name});
        EXPECT_EQ(cGameDataHolder::Get().m_NextLevelName, c.m_Kept);
        EXPECT_EQ(log.GetLines().empty(), std::string(c.m_Kept) == "Mission2" || std::string(c.m_Name) == "''");
    }
}
} // namespace
