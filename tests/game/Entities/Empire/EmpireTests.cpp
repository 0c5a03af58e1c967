#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/GameEngine/TimerChannels.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Random.h"
#include "game/AI/AIEmpire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Messages.h"
#include "game/MultiPlayer/Commands/HeroCommands.h"
#include "tests/COMMON/Factory/Support/MemberNames.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Empire/Support/EmpireWorld.h"
#include "tests/game/Entities/Support/AdvisorFiles.h"

#include <gmock/gmock.h>

#include <algorithm>

using testing::ElementsAre;

namespace
{
std::vector<CString> AdvisorKeys()
{
    std::vector<CString> keys;
    for (const auto& entry : cMessages::Get().GetNormalQueue())
        keys.push_back(entry->m_Definition->m_Identifier);
    return keys;
}

/// Two computer empires and the ownerless one; the first is the local player's.
class EmpireTest : public testing::Test
{
protected:
    EmpireTest()
    {
        Testing::WriteAdvisorMessages();
        m_World.AddRace("HUMAN");
        m_Ownerless = &m_World.AddEmpire("none", EMPIRE_STATE_NONE);
        m_Red = &m_World.AddEmpire("red", EMPIRE_STATE_COMPUTER);
        m_Blue = &m_World.AddEmpire("blue", EMPIRE_STATE_COMPUTER);
        m_World.GetWorld().SetOwnEmpire(m_Red);
    }

    cEmpireWorld m_World;
    cEmpire* m_Ownerless;
    cEmpire* m_Red;
    cEmpire* m_Blue;
};
} // namespace

TEST_F(EmpireTest, BooksGainsAndCostsByCategory)
{
    const struct
    {
        float m_Amount;
        int m_Category;
        bool m_Immediate;
        float m_Money;
        float m_NewIncome;
        float m_NewIncome2;
        float m_NewExpenditure;
        float m_CategoryTotal;
        double m_IncomeKind;
    } cases[] = {
        {100, MONEY_PLANET_TAXES, false, 1000, 150, 0, 0, 150, 150},
        {100, MONEY_DIPLOMATS, false, 1000, 100, 0, 0, 100, 100},
        {100, MONEY_OTHER, true, 1150, 0, 150, 0, 150, 150},
        {-40, MONEY_RESEARCH, false, 960, 0, 0, 40, -40, 0},
        {20, MONEY_SHIP_UPKEEP, true, 1020, 0, 20, 0, 20, 0},
        {0, MONEY_PLANET_TAXES, true, 1000, 0, 0, 0, 0, 0},
    };
    for (const auto& entry : cases)
    {
        cEmpire empire;
        empire.m_Money = 1000;
        empire.m_DifficultyTAX = 1.5F;
        empire.AddMoney(entry.m_Amount, entry.m_Category, entry.m_Immediate);
        SCOPED_TRACE(entry.m_Category);
        EXPECT_EQ(empire.m_Money, entry.m_Money);
        EXPECT_EQ(empire.m_NewIncome, entry.m_NewIncome);
        EXPECT_EQ(empire.m_NewIncome2, entry.m_NewIncome2);
        EXPECT_EQ(empire.m_NewExpenditure, entry.m_NewExpenditure);
        EXPECT_EQ(empire.GetStatistics().m_TotalExpenditure, entry.m_NewExpenditure);
        EXPECT_EQ(empire.m_NewMoneyCategoryArray[static_cast<size_t>(entry.m_Category)], entry.m_CategoryTotal);
        EXPECT_EQ(empire.GetStatistics().GetTotalIncome(), entry.m_IncomeKind);
    }
}

TEST_F(EmpireTest, ProductionAndResearchKeepAReserve)
{
    m_Red->m_Money = 100;
    EXPECT_TRUE(m_Red->CanAfford(70, MONEY_PRODUCTION));
    EXPECT_FALSE(m_Red->CanAfford(71, MONEY_PRODUCTION));
    EXPECT_FALSE(m_Red->CanAfford(71, MONEY_RESEARCH));
    EXPECT_TRUE(m_Red->CanAfford(100, MONEY_HERO_UPKEEP));
    EXPECT_FALSE(m_Red->CanAfford(100.5F, MONEY_HERO_UPKEEP));
}

TEST_F(EmpireTest, TheSlowTickClosesTheMoneyPeriod)
{
    m_World.StartScenario();
    m_Red->m_ContinousIncome = 2;
    m_World.Play(10);
    // The income of the closed period has reached the treasury; what came after it waits for the next.
    const float closed = m_Red->m_MoneyCategoryArray[MONEY_CONTINUOUS_INCOME];
    EXPECT_GT(closed, 0);
    EXPECT_EQ(m_Red->m_Income, closed);
    EXPECT_EQ(m_Red->m_NewIncome, m_Red->m_NewMoneyCategoryArray[MONEY_CONTINUOUS_INCOME]);
    EXPECT_EQ(m_Red->m_Money + m_Red->m_NewIncome,
              1000 + m_Red->GetStatistics().GetIncome(cEmpireStatistics::INCOME_OTHER));
    m_World.Play(10);
    EXPECT_EQ(m_Red->m_MoneyCategoryArray[MONEY_CONTINUOUS_INCOME], 20);
}

TEST_F(EmpireTest, ScenarioStartSizesTheArraysAndFindsTheOwnerless)
{
    m_World.StartScenario();
    EXPECT_EQ(cEmpire::GetOwnerlessEmpire(), m_Ownerless);
    EXPECT_THAT(m_Red->m_EmpireRelationWantedArray, ElementsAre(RELATION_NEUTRAL, RELATION_ALLIANCE, RELATION_WAR));
    EXPECT_THAT(m_Red->m_EmpireRelationArray, ElementsAre(RELATION_NEUTRAL, RELATION_ALLIANCE, RELATION_WAR));
    EXPECT_THAT(m_Red->m_EmpireKnowArray, ElementsAre(0, 1, 1));
    EXPECT_THAT(m_Red->m_AlliesArray, ElementsAre(1));
    EXPECT_EQ(m_Red->m_BestInventions.size(), size_t(cEmpire::BEST_INVENTION_COUNT));
    EXPECT_EQ(m_Red->GetRelation(*m_Blue), RELATION_WAR);
    cEmpire outsider;
    EXPECT_EQ(m_Red->GetRelation(outsider), RELATION_NEUTRAL);
}

TEST_F(EmpireTest, RelationChangesReachBothSidesAndTellTheLocalPlayer)
{
    m_World.StartScenario();
    const struct
    {
        int m_Relation;
        const char* m_Key;
    } steps[] = {
        {RELATION_ALLIANCE, "ING_22"}, {RELATION_NEUTRAL, "ING_23"}, {RELATION_WAR, "ING_20"},
        {RELATION_NEUTRAL, "ING_21"},  {RELATION_NEUTRAL, nullptr},
    };
    for (const auto& step : steps)
    {
        cMessages::Get().Reset();
        m_Red->SetRelation(*m_Blue, step.m_Relation, false);
        EXPECT_EQ(m_Blue->GetRelation(*m_Red), step.m_Relation);
        EXPECT_EQ(AdvisorKeys(), step.m_Key ? std::vector<CString>{step.m_Key} : std::vector<CString>{});
    }
    cMessages::Get().Reset();
    m_Blue->SetRelation(*m_Red, RELATION_ALLIANCE, true);
    EXPECT_EQ(m_Red->GetRelation(*m_Blue), RELATION_ALLIANCE);
    EXPECT_THAT(m_Red->m_AlliesArray, ElementsAre(1, 2));
    EXPECT_TRUE(AdvisorKeys().empty());
}

TEST_F(EmpireTest, NobodyMakesWarOnTheOwnerlessEmpire)
{
    m_World.StartScenario();
    m_Red->SetRelation(*m_Ownerless, RELATION_WAR, false);
    m_Ownerless->SetRelation(*m_Blue, RELATION_WAR, false);
    EXPECT_EQ(m_Red->GetRelation(*m_Ownerless), RELATION_NEUTRAL);
    EXPECT_EQ(m_Blue->GetRelation(*m_Ownerless), RELATION_NEUTRAL);
}

TEST_F(EmpireTest, InANetworkGameTheWorseWishDecides)
{
    cGame::Get().m_SinglePlayer = 0;
    m_World.StartScenario();
    m_Red->SetWantedRelation(*m_Blue, RELATION_ALLIANCE, false);
    m_Blue->SetWantedRelation(*m_Red, RELATION_NEUTRAL, false);
    EXPECT_EQ(AdvisorKeys(), std::vector<CString>{"DIPLOMACY_01"});
    m_World.Play(1);
    EXPECT_EQ(m_Red->GetRelation(*m_Blue), RELATION_NEUTRAL);
    m_Blue->SetWantedRelation(*m_Red, RELATION_WAR, false);
    m_World.Play(1);
    EXPECT_EQ(m_Red->GetRelation(*m_Blue), RELATION_WAR);

    m_World.GetWorld().m_DiplomacyDisabled = true;
    m_Red->SetWantedRelation(*m_Blue, RELATION_ALLIANCE, true);
    m_Blue->SetWantedRelation(*m_Red, RELATION_ALLIANCE, true);
    m_World.Play(1);
    EXPECT_EQ(m_Red->GetRelation(*m_Blue), RELATION_WAR);
}

// The whole way of a proposal in a network game: the player's command records the wish on every machine, the
// computer empire answers it by its rules, and the empire tick makes the worse of the two wishes the relation; the
// relations and wishes reached come back through a save.
TEST_F(EmpireTest, InANetworkGameAComputerAnswersTheCommandsProposalsAndTheRelationFollows)
{
    Testing::WriteFile("level.inf", R"(
        [Blue]
        {
            Money = 0
            IsRealEmpire = 1
            Race = "human"
            Color = 0, 0, 255
            [AISettings] { EnableDiplomatic = 1 }
        })");
    m_Blue->ReadInstanceParameters(*cInfAnalyzer("level.inf").GetRootSection().GetSection("Blue"));
    m_Blue->m_Name = "Blue";
    m_Red->SetEmpireState(EMPIRE_STATE_HUMAN);
    cGame::Get().m_SinglePlayer = 0;
    cGameDataHolder::Get().m_AIControllOff = false;
    m_World.StartScenario();
    cAIEmpire& computer = *m_Blue->GetAIEmpire();
    ASSERT_TRUE(computer.m_EnableDiplomatic);
    RandomSeed(3);

    const auto propose = [&](int relation) {
        cDiplomacyMessage(m_Red, m_Blue, relation).Use(Network::LOCAL_SENDER);
        EXPECT_EQ(m_Red->GetWantedRelation(*m_Blue), relation) << "the command records the wish at once";
    };
    // The computer's fleets may choose the player as their target on the way; peace waits on a draw otherwise.
    const auto playUntil = [&](int relation, int limit) {
        int seconds = 0;
        for (; seconds < limit && m_Red->GetRelation(*m_Blue) != relation; ++seconds)
        {
            computer.m_KillEmpire = nullptr;
            m_World.Play(1);
        }
        return seconds;
    };

    propose(RELATION_NEUTRAL);
    EXPECT_EQ(m_Red->GetRelation(*m_Blue), RELATION_WAR) << "a wish alone changes nothing";
    EXPECT_LT(playUntil(RELATION_NEUTRAL, 900), 900) << "the computer agrees to peace now and then";
    EXPECT_EQ(m_Blue->GetRelation(*m_Red), RELATION_NEUTRAL);
    EXPECT_EQ(m_Blue->GetWantedRelation(*m_Red), RELATION_NEUTRAL);

    cMessages::Get().Reset();
    propose(RELATION_ALLIANCE);
    EXPECT_LE(playUntil(RELATION_ALLIANCE, 10), 2) << "at peace, it takes up an alliance at once";
    EXPECT_EQ(AdvisorKeys(), std::vector<CString>{"ING_22"});
    EXPECT_THAT(m_Red->m_AlliesArray, testing::Contains(m_Blue->m_EmpireID));

    propose(RELATION_WAR);
    EXPECT_LE(playUntil(RELATION_WAR, 10), 1) << "either side alone declares war";
    propose(RELATION_NEUTRAL);

    for (const cEmpire* saved : {m_Red, m_Blue})
    {
        cMemberNames names;
        const auto block = names.Save(*saved);
        cEmpire loaded;
        cByteReader reader(block, "empire");
        loaded.LoadMembers(reader);
        EXPECT_EQ(loaded.m_EmpireRelationArray, saved->m_EmpireRelationArray);
        EXPECT_EQ(loaded.m_EmpireRelationWantedArray, saved->m_EmpireRelationWantedArray);
    }
    cGame::Get().m_SinglePlayer = 1;
}

TEST_F(EmpireTest, OutsideANetworkGameWishesChangeNothing)
{
    m_World.StartScenario();
    m_Red->SetWantedRelation(*m_Blue, RELATION_ALLIANCE, false);
    m_Blue->SetWantedRelation(*m_Red, RELATION_ALLIANCE, false);
    m_World.Play(2);
    EXPECT_EQ(m_Red->GetRelation(*m_Blue), RELATION_WAR);
    EXPECT_TRUE(AdvisorKeys().empty());
}

TEST_F(EmpireTest, RelationSettingsApplyOnceAndTheLaterListWins)
{
    const cLogCapture warnings(WarningLog);
    m_Red->m_NeutralNames = {"BLUE", "nobody"};
    m_Red->m_AlliedNames = {"Blue"};
    m_World.StartScenario();
    EXPECT_EQ(m_Red->GetRelation(*m_Blue), RELATION_ALLIANCE);
    EXPECT_EQ(m_Blue->GetWantedRelation(*m_Red), RELATION_ALLIANCE);
    EXPECT_TRUE(m_Red->m_NeutralNames.empty());
    EXPECT_TRUE(m_Red->m_AlliedNames.empty());
    std::vector<CString> lines;
    for (const auto& line : warnings.GetLines())
        lines.push_back(line);
    EXPECT_THAT(lines, testing::Contains(testing::HasSubstr("'nobody' not exists in relation settings")));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const CString& line) {
                                return std::string_view(line).find("ambigous") != std::string_view::npos;
                            }),
              1);
}

TEST_F(EmpireTest, ResearchPointsNeverFallBelowZeroAndUnlimitedStaysUnlimited)
{
    const struct
    {
        float m_Store;
        float m_Added;
        float m_Result;
        float m_Gained;
    } cases[] = {{-5, 3, 3, 3}, {2, -10, 0, 0}, {-1, 50, -1, 0}, {-1, -50, -1, 0}, {10, 5, 15, 5}};
    for (const auto& entry : cases)
    {
        m_Red->m_ResearchPoints = entry.m_Store;
        m_Red->GetStatistics().m_ResearchPointsGained = 0;
        m_Red->AddResearchPoints(entry.m_Added);
        EXPECT_EQ(m_Red->m_ResearchPoints, entry.m_Result) << entry.m_Store << " + " << entry.m_Added;
        EXPECT_EQ(m_Red->GetStatistics().m_ResearchPointsGained, entry.m_Gained);
    }
}

TEST_F(EmpireTest, StartResearchPointsFollowTheDifficultyAndAreTheSameOnEveryMachine)
{
    cGameDataHolder::Get().m_CarriedResearchPoints = 40;
    m_Red->m_StartResearchPoints = 100;
    m_Red->m_DifficultyRP = 0.5F;
    m_Blue->m_StartResearchPointsAdd = 30;
    m_World.StartScenario();
    EXPECT_EQ(m_Red->m_ResearchPoints, 50);
    EXPECT_EQ(m_Blue->m_ResearchPoints, 30);
    EXPECT_EQ(cGameDataHolder::Get().m_CarriedResearchPoints, 140);
    EXPECT_EQ(m_Red->GetStatistics().m_ResearchPointsGained, 0);
}

TEST_F(EmpireTest, DifficultyFactorsComeFromTheDifficultyFile)
{
    Testing::WriteFile("game_inf/difficulty.inf", R"(
        [Difficulty_2] { Damage = 0.5
                         HP = 0.6
                         RP = 0.7
                         TAX = 0.8
                         SpyBonus = -5 }
        [AI_2] { Damage = 1.5
                 HP = 1.6
                 RP = 1.7
                 TAX = 1.8
                 SpyBonus = 5 })");
    cGameDataHolder::Get().m_Difficulty = 2;
    m_Red->SetEmpireState(EMPIRE_STATE_HUMAN);
    EXPECT_FALSE(m_Red->m_AIControlOn);
    EXPECT_EQ(m_Red->m_DifficultyTAX, 0.8F);
    EXPECT_EQ(m_Red->m_DifficultySpyBonus, -5);
    m_Red->SetEmpireState(EMPIRE_STATE_COMPUTER);
    EXPECT_TRUE(m_Red->m_AIControlOn);
    EXPECT_EQ(m_Red->m_DifficultyDamage, 1.5F);
    EXPECT_EQ(m_Red->m_DifficultyRP, 1.7F);
}

TEST_F(EmpireTest, ARealEmpireWithNothingLeftIsDefeatedAndToldOnce)
{
    m_World.StartScenario();
    m_World.GetWorld().m_TimePassed = 30;
    m_World.Play(20);
    EXPECT_TRUE(m_Red->m_NoOwnForces);
    EXPECT_TRUE(m_Red->m_NoOwnForcesSign);
    EXPECT_FALSE(m_Ownerless->m_NoOwnForces);
    EXPECT_EQ(AdvisorKeys(), (std::vector<CString>{"MULTIDEFEAT", "MULTIDEFEAT"}));
    EXPECT_EQ(m_Red->GetStatistics().m_PlayTimeText, "00:00:30");
}

TEST_F(EmpireTest, MembersAndRecordComeBackThroughASave)
{
    m_World.StartScenario();
    m_Red->SetRelation(*m_Blue, RELATION_ALLIANCE, true);
    m_Red->m_Money = 321.5F;
    m_Red->m_DifficultyRP = 0;
    m_Red->GetStatistics().m_IncomeByKind[0] = 1234.9;
    m_Red->GetStatistics().m_PlayerName = "Ann";
    cMemberNames names;
    const auto block = names.Save(*m_Red);

    cEmpire loaded;
    cByteReader reader(block, "empire");
    loaded.LoadMembers(reader);
    loaded.Startup();
    EXPECT_EQ(loaded.m_Money, 321.5F);
    EXPECT_EQ(loaded.m_EmpireRelationArray, m_Red->m_EmpireRelationArray);
    EXPECT_EQ(loaded.m_BestInventions.size(), size_t(cEmpire::BEST_INVENTION_COUNT));
    EXPECT_EQ(loaded.m_DifficultyRP, 1);
    EXPECT_EQ(loaded.m_DifficultySpyBonus, 0);
    EXPECT_EQ(loaded.GetStatistics().m_IncomeByKind[0], 1234.0);
    EXPECT_EQ(loaded.GetStatistics().m_PlayerName, "Ann");
    EXPECT_EQ(loaded.GetAIEmpire(), nullptr) << "an empire without a computer player saves none";
}

TEST_F(EmpireTest, ALevelSectionGivesStateRaceColourAndRelationNames)
{
    m_World.AddRace("QUELLAN");
    Testing::WriteFile("level.inf", R"(
        [Green]
        {
            Money = 500
            Logo = "green.tga"
            IsRealEmpire = 0.5
            IsRealEmpireOrIndependent = 1
            LogoMdl = "green.bmod"
            Race = quellan
            Color = 255, 128.7, 300
            Flare = "green"
            Neutral = red, blue
            Neutral = none
            Alliance = red
            ResearchPoints = 40.9
            ResearchPointsAdd = 7
            MaxSpyGroupNr = 2
        }
        [Yellow]
        {
            Money = 0
            Logo = "y.tga"
            IsRealEmpire = 1
            LogoMdl = "y.bmod"
            Race = nobody
            Color = 0, 0, 0
            Flare = "y"
            AIControlled = 1
        })");
    const cInfAnalyzer level("level.inf");
    cEmpire green;
    green.ReadInstanceParameters(*level.GetRootSection().GetSection("Green"));
    EXPECT_EQ(green.m_StringID, "green");
    EXPECT_EQ(green.m_Money, 500);
    EXPECT_EQ(green.m_EmpireState, EMPIRE_STATE_INDEPENDENT);
    EXPECT_FALSE(green.m_AIControlOn);
    EXPECT_EQ(green.m_RaceID, 1);
    EXPECT_EQ(static_cast<uint32_t>(green.m_Color), 0xFFFF802CU);
    EXPECT_THAT(green.m_NeutralNames, ElementsAre("red", "blue", "none"));
    EXPECT_THAT(green.m_AlliedNames, ElementsAre("red"));
    EXPECT_EQ(green.m_StartResearchPoints, 40);
    EXPECT_EQ(green.m_StartResearchPointsAdd, -1);
    EXPECT_EQ(green.m_MaxSpyGroupNr, 2);
    EXPECT_EQ(green.m_MaxShipGroupNr, 5);
    EXPECT_EQ(green.m_LogoName, "green.tga");

    cEmpire yellow;
    yellow.ReadInstanceParameters(*level.GetRootSection().GetSection("Yellow"));
    EXPECT_EQ(yellow.m_EmpireState, EMPIRE_STATE_COMPUTER);
    EXPECT_FALSE(yellow.m_AIControlOn);
    ASSERT_NE(yellow.GetAIEmpire(), nullptr) << "a real empire gets its computer player, used or not";
    EXPECT_EQ(yellow.GetAIEmpire()->GetOwnerEmpire(), &yellow);
    EXPECT_EQ(green.GetAIEmpire(), nullptr);
    EXPECT_EQ(yellow.m_RaceID, 0) << "a race that no section names falls back to HUMAN";
}

TEST_F(EmpireTest, EachSecondTheComputerPlayerActsBeforeItsEmpire)
{
    Testing::WriteFile("level.inf", R"(
        [Yellow]
        {
            Money = 0
            IsRealEmpire = 1
            Race = human
            Color = 0, 0, 0
        })");
    const cInfAnalyzer level("level.inf");
    m_Red->ReadInstanceParameters(*level.GetRootSection().GetSection("Yellow"));
    ASSERT_NE(m_Red->GetAIEmpire(), nullptr);
    m_World.StartScenario();
    const std::vector<const cRoot*> order = GameTimerServer().GetChannelOrder(CHANNEL_GAME_1HZ);
    const auto computer = std::ranges::find(order, m_Red->GetAIEmpire());
    const auto empire = std::ranges::find(order, m_Red);
    ASSERT_NE(computer, order.end());
    ASSERT_NE(empire, order.end());
    EXPECT_LT(computer, empire);
}

TEST(EmpireStatistics, PlayTimeIsWrittenOnceAndAFrozenRecordKeepsItsTotals)
{
    cEmpire empire;
    cEmpireStatistics& statistics = empire.GetStatistics();
    statistics.SetPlayTimeText(3725);
    statistics.SetPlayTimeText(10);
    EXPECT_EQ(statistics.m_PlayTimeText, "01:02:05");
    statistics.m_DamageDealt = 5000;
    statistics.m_PlanetsColonised = 2;
    statistics.Finalize();
    EXPECT_EQ(statistics.m_Score, 45.0);
    statistics.AddIncome(0, 10);
    statistics.AddExpense(10);
    statistics.AddShipsLost(1, 1);
    statistics.AddShipsGained(1, 1);
    EXPECT_EQ(statistics.GetTotalIncome(), 0);
    EXPECT_EQ(statistics.m_TotalExpenditure, 0);
    EXPECT_EQ(statistics.GetShipsLost(1), 0);
    EXPECT_EQ(statistics.GetShipsGained(1), 1);
    EXPECT_EQ(statistics.GetShipsGained(7), 0);
}

TEST(OwnerlessEmpire, IsRecordedForEachWorldAndForgottenWithIt)
{
    {
        cEmpireWorld first;
        cEmpire& none = first.AddEmpire("none", EMPIRE_STATE_NONE);
        first.AddEmpire("red", EMPIRE_STATE_COMPUTER);
        EXPECT_EQ(cEmpire::GetOwnerlessEmpire(), &none);
    }
    EXPECT_EQ(cEmpire::GetOwnerlessEmpire(), nullptr);
    cEmpireWorld second;
    cEmpire& red = second.AddEmpire("red", EMPIRE_STATE_COMPUTER);
    EXPECT_EQ(cEmpire::GetOwnerlessEmpire(), nullptr) << "a level without one has none, not the last level's";
    red.m_OldPlayer = true;
    red.SetEmpireState(EMPIRE_STATE_NONE);
    red.SetEmpireID(red.m_EmpireID);
    EXPECT_EQ(cEmpire::GetOwnerlessEmpire(), nullptr) << "an empty seat is not the ownerless empire";
    red.m_OldPlayer = false;
    red.SetEmpireID(red.m_EmpireID);
    EXPECT_EQ(cEmpire::GetOwnerlessEmpire(), &red);
}

TEST(OwnerlessEmpire, ALevelWithoutOneIsRefusedWithItsName)
{
    Testing::WriteFile("game_inf/bases/race.inf", "[Race]\n{\n    ClassID = 14\n}\n");
    Testing::WriteFile("game_inf/bases/empire.inf", "[Empire]\n{\n    ClassID = 11\n}\n");
    Testing::WriteFile("level.inf", R"(
        PlayerEmpireName = "red"
        [Races]
        {
            [HUMAN]
            {
                Base = race
                IsMainRace = 1
                PopulationBase = 1000
            }
        }
        [Empires]
        {
            [Red]
            {
                Base = empire
                Money = 100
                IsRealEmpire = 1
                Race = human
                Color = 255, 0, 0
            }
        }
        [Planet types]
        {
        }
        [Solar systems]
        {
        })");
    cEmpireWorld world;
    const cInfAnalyzer level("level.inf");
    try
    {
        world.GetWorld().CreateLevel(level.GetRootSection());
        FAIL() << "a level without an ownerless empire was built";
    }
    catch (const cFileException& error)
    {
        EXPECT_EQ(error.GetFileName(), "level.inf");
        EXPECT_THAT(error.GetText().c_str(), testing::HasSubstr("ownerless"));
    }
}
