#include "game/EntityAssistantClasses/SpyMissionServer.h"

#include "COMMON/Datatypes/Exception.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Special/Spy.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/Settings/GameParameters.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gmock/gmock.h>

using namespace testing;

namespace
{
constexpr const char* NUMBERS = R"(
        TargetType = 3
        SucceedXP = 20
        FailedXP = 5
        Time = 100.7
        MissionTime = 0
        MinRank = 1
        MaxRank = 9
        MinChancePercentage = 10
        MaxChancePercentage = 60
        Infinite = 0.5
        SpecialCheck = 1
        CounterInfGet = 0
)";
} // namespace

TEST(SpyMissionServer, ReadsMissionsInOrderAndFindsThemInAnyCase)
{
    Testing::WriteFile(cSpyMissionServer::FILE_NAME, std::string("[TRAINING] { [Name] { english = \"Training\" }") +
                                                         NUMBERS + "}\n[Sabotage] { [Name] { english = 4 }" + NUMBERS +
                                                         " ModifierTime1 = \"spy_time\" }\n");
    const cSpyMissionServer& missions = cSpyMissionServer::Get();

    ASSERT_EQ(missions.GetCount(), 2);
    const cSpyMission* training = missions.FindMission("training");
    ASSERT_EQ(training, missions.GetAt(0));
    EXPECT_EQ(training->m_DisplayName, "Training");
    EXPECT_EQ(training->m_Time, 100);
    EXPECT_FALSE(training->m_Infinite) << "a flag is its value truncated";
    EXPECT_TRUE(training->m_SpecialCheck);
    EXPECT_EQ(missions.GetAt(1)->m_TableIndex, 1);
    EXPECT_EQ(missions.GetAt(1)->m_DisplayName, "");
    EXPECT_EQ(missions.GetAt(1)->m_ModifierTime1, MODIFIER_SPY_TIME);
    EXPECT_EQ(training->m_ModifierTime1, MODIFIER_TYPE_UNKNOWN) << "a mission may name no modifier";
    EXPECT_EQ(missions.FindMission("Nothing"), nullptr);
    EXPECT_EQ(missions.GetAt(2), nullptr);
}

TEST(SpyMissionServer, AMisspeltModifierIsAnErrorThatNamesTheFile)
{
    Testing::WriteFile(cSpyMissionServer::FILE_NAME,
                       std::string("[Sabotage] {") + NUMBERS + " ModifierTime1 = \"NO_SUCH_MODIFIER\" }\n");
    try
    {
        cSpyMissionServer missions;
        ADD_FAILURE() << "a misspelt modifier was read";
    }
    catch (const cFileException& error)
    {
        EXPECT_THAT(error.GetText().c_str(), AllOf(HasSubstr("SpyMissions.inf"), HasSubstr("NO_SUCH_MODIFIER")));
    }
}

TEST(SpyMissionServer, AMissionWithoutANumberIsAnErrorThatNamesIt)
{
    Testing::WriteFile(cSpyMissionServer::FILE_NAME, "[Steal] { [Name] { english = \"Steal\" }\n TargetType = 1 }\n");
    try
    {
        cSpyMissionServer missions;
        ADD_FAILURE() << "a mission without its numbers was read";
    }
    catch (const cFileException& error)
    {
        EXPECT_THAT(error.GetText().c_str(),
                    AllOf(HasSubstr("SpyMissions.inf"), HasSubstr("Steal"), HasSubstr("SucceedXP")));
    }
}

TEST(SpyMissionServer, AMissionWithARollWhoseRanksSpanNothingIsRefused)
{
    std::string numbers = NUMBERS;
    numbers.replace(numbers.find("SpecialCheck = 1"), 16, "SpecialCheck = 0");
    numbers.replace(numbers.find("MaxRank = 9"), 11, "MaxRank = 1");
    Testing::WriteFile(cSpyMissionServer::FILE_NAME, "[Steal] {" + numbers + "}\n");
    try
    {
        cSpyMissionServer missions;
        ADD_FAILURE() << "MaxRank 1 over MinRank 1 was read";
    }
    catch (const cFileException& error)
    {
        EXPECT_THAT(error.GetText().c_str(), AllOf(HasSubstr("SpyMissions.inf"), HasSubstr("MaxRank")));
    }
}

namespace
{
/// A group whose modifier values a test sets.
class cModifiedGroup : public cGroup
{
public:
    float GetModifier(int type) const override { return type == 7 ? 25 : type == 8 ? 0 : -99; }
};
} // namespace

TEST(SpyMissionServer, TimeAndChanceFollowTheGroupsModifiersAndTheOwnersBonus)
{
    Testing::cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1, "Spy");
    auto& spy = *KindCast<cSpy>(group.GetShip(0));
    cModifiedGroup modified;
    spy.m_Group = &modified;
    cGameParameters::Get().SpyMaximumChancePercentage = 90;

    cSpyMission mission;
    mission.m_Time = 100;
    mission.m_ModifierTime1 = 7;
    EXPECT_EQ(mission.GetMissionTime(spy), 80);
    mission.m_ModifierTime2 = 8;
    EXPECT_EQ(mission.GetMissionTime(spy), 80);
    mission.m_ModifierTime1 = -1;
    EXPECT_EQ(mission.GetMissionTime(spy), 100) << "no modifier of -1";

    mission.m_MinChancePercentage = 10;
    mission.m_MaxChancePercentage = 10;
    stage.Red().m_DifficultySpyBonus = -20;
    EXPECT_EQ(mission.GetMinChance(spy), -10);
    EXPECT_EQ(mission.GetMaxChance(spy), 0);

    mission.m_ModifierChance1 = 7;
    mission.m_MaxChancePercentage = 100;
    stage.Red().m_DifficultySpyBonus = 0;
    EXPECT_EQ(mission.GetMinChance(spy), 35);
    EXPECT_EQ(mission.GetMaxChance(spy), 90) << "at most the game's highest chance";
    spy.m_Group = &group;
}

TEST(SpyMissionServer, ASpyMayRunAMissionOfItsGroupsRankAndIsExposedWhileAnyEmpireStillSeesIt)
{
    Testing::cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1, "Spy");
    auto& spy = *KindCast<cSpy>(group.GetShip(0));
    cSpyMission mission;
    mission.m_MinRank = 3;
    for (const auto& [rank, allowed] : {std::pair{2, false}, {3, true}, {4, true}})
    {
        group.m_Rank = rank;
        EXPECT_EQ(spy.CanDoMission(mission), allowed) << "rank " << rank;
    }
    group.m_Rank = 0;
    spy.m_Group = nullptr;
    EXPECT_TRUE(spy.CanDoMission(mission)) << "a spy in no group may run any mission";
    spy.m_Group = &group;

    spy.m_ForceVisibleTimeArray.assign(3, 0.0f);
    EXPECT_FALSE(spy.IsForceVisible());
    spy.m_ForceVisibleTimeArray[2] = 0.5f;
    EXPECT_TRUE(spy.IsForceVisible()) << "the last empire still sees it";
}

TEST(SpyMissionServer, ASpysChanceRisesWithItsRankAndItsProgressWithTheMissionsTime)
{
    Testing::cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1, "Spy");
    auto& spy = *KindCast<cSpy>(group.GetShip(0));
    cGameParameters::Get().SpyMaximumChancePercentage = 90;
    stage.Red().m_DifficultySpyBonus = 0;
    cSpyMission mission;
    mission.m_MinRank = 2;
    mission.m_MaxRank = 6;
    mission.m_MinChancePercentage = 20;
    mission.m_MaxChancePercentage = 60;
    for (const auto& [rank, chance] : {std::pair{1, 0}, {2, 20}, {4, 40}, {6, 60}, {9, 60}})
    {
        group.m_Rank = rank;
        EXPECT_EQ(spy.GetMissionChance(mission), chance) << "rank " << rank;
    }
    spy.m_Group = nullptr;
    EXPECT_EQ(spy.GetMissionChance(mission), 0) << "a spy in no group";
    spy.m_Group = &group;

    mission.m_Time = 100;
    spy.m_CurrentMission = &mission;
    spy.m_MissionStatus = cSpy::MISSION_RUNNING;
    for (const auto& [remaining, progress] : {std::pair{100.0f, 0}, {25.0f, 75}, {-5.0f, 100}, {150.0f, 0}})
    {
        spy.m_RemainingTime = remaining;
        EXPECT_EQ(spy.GetMissionProgress(), progress) << remaining << " seconds left";
    }
    spy.m_MissionStatus = cSpy::MISSION_RECOVERING;
    EXPECT_EQ(spy.GetMissionProgress(), 0);
    spy.m_CurrentMission = nullptr;
}
