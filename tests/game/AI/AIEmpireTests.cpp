#include "game/AI/AIEmpire.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Factory/EntityID.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Random.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIGroup.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Special/Spy.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/World.h"
#include "game/Settings/GameParameters.h"
#include "tests/COMMON/Factory/Support/MemberNames.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/EntityStage.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Testing;
using testing::HasSubstr;

namespace
{
/// A computer player for one of the stage's empires, as its empire makes one.
tProductPtr<cAIEmpire> MakeComputerPlayer(cEmpire& empire)
{
    tProductPtr<cAIEmpire> ai(new cAIEmpire);
    ai->SetOwnerEmpire(&empire);
    ai->AssignNewID();
    return ai;
}

/// Kills another ship as soon as the ship it listens to dies, as a reaction to a death may.
class cDeathChain : public cRoot
{
public:
    void OnDeath()
    {
        if (m_Next && m_Next->m_Status == cSpaceEntity::STATUS_ALIVE)
            m_Next->Death();
    }

    cShip* m_Next = nullptr;
};

struct EmpireComputerPlayer : testing::Test
{
    cInvention& MakeInvention(cEmpire& owner, const char* stringID, int price)
    {
        m_Inventions.emplace_back(new cInvention);
        cInvention& invention = *m_Inventions.back();
        invention.AssignNewID();
        invention.SetStringID(stringID);
        invention.SetOwner(&owner);
        invention.m_ResearchPoint = price;
        invention.m_State = INVENTION_RESEARCHABLE;
        return invention;
    }

    cGroupStage stage;
    std::vector<tProductPtr<cInvention>> m_Inventions;
};
} // namespace

TEST_F(EmpireComputerPlayer, SettingsComeFromTheLevelAndTheGameParameters)
{
    cGameParameters& parameters = cGameParameters::Get();
    parameters.AIWaitTimeBeforeFirstAttackEasy = 100;
    parameters.AIWaitTimeBeforeFirstAttackMedium = 50;
    parameters.AIWaitTimeBeforeFirstAttackDifficult = 20;
    parameters.AIWaitTimeBeforeFirstAttackMultiplier = 1.5f;
    struct cCase
    {
        const char* m_Section;
        int m_Easy;
        int m_Medium;
        int m_WantMode;
        const char* m_KillEmpireName;
        const char* m_ResearchList;
    };
    const cCase cases[] = {
        {"[Empire]\n{\n}\n", 150, 75, cAIEmpire::MODE_ATTACK, "", ""},
        {"[Empire]\n{\n[AISettings]\n{\n[WaitTimeBeforeFirstAttack]\n{\nEasy = 7.9\n}\nMode = \"GuardSystem\"\n}\n}\n",
         10, 75, cAIEmpire::MODE_ATTACK, "", ""},
        {"[Empire]\n{\n[AISettings]\n{\nMode = \"Occupancy\"\nResearchList = \"Game_inf\\Lists\\A.inf\"\n}\n}\n", 150,
         75, cAIEmpire::MODE_OCCUPANCY, "", "game_inf\\lists\\a.inf"},
        {"[Empire]\n{\n[AISettings]\n{\nMode = \"occupancy system\"\nOccupancySystem = \"Sol\"\n}\n}\n", 150, 75,
         cAIEmpire::MODE_ATTACK, "", ""},
        {"[Empire]\n{\n[AISettings]\n{\nMode = \"attackempire\"\nAttackEmpire = \"Red\"\n}\n}\n", 150, 75,
         cAIEmpire::MODE_ATTACK, "Red", ""},
    };
    for (const cCase& test : cases)
    {
        SCOPED_TRACE(test.m_Section);
        tProductPtr<cAIEmpire> ai = MakeComputerPlayer(stage.Blue());
        const cInfAnalyzer level = cInfAnalyzer::FromText(test.m_Section, "level.inf");
        ai->ReadInstanceParameters(level.GetRootSection().GetSectionAt(0));
        EXPECT_EQ(ai->m_AIWaitTimeBeforeFirstAttackWatchful, test.m_Easy) << "7 whole seconds times 1.5 is 10";
        EXPECT_EQ(ai->m_AIWaitTimeBeforeFirstAttackNormal, test.m_Medium);
        EXPECT_EQ(ai->m_AIWaitTimeBeforeFirstAttackKamikaze, 30);
        EXPECT_EQ(ai->m_WantMode, test.m_WantMode);
        EXPECT_EQ(ai->m_KillEmpireName, test.m_KillEmpireName);
        EXPECT_EQ(ai->m_ResearchList, test.m_ResearchList);
    }
}

TEST_F(EmpireComputerPlayer, TheScenarioStartTakesTheModeThatTheSettingsAskForWhereItsTargetIsThere)
{
    cGameDataHolder::Get().m_AIControllOff = false;
    stage.Blue().m_AIControlOn = true;
    struct cCase
    {
        cEmpire& m_Empire;
        int m_WantMode;
        const char* m_GuardSystemName;
        const char* m_KillEmpireName;
        int m_Mode;
        const cEmpire* m_KillEmpire;
    };
    const cCase cases[] = {
        // A system that is not there leaves the mode as it stood.
        {stage.Blue(), cAIEmpire::MODE_GUARD, "Nowhere", "", cAIEmpire::MODE_ATTACK, nullptr},
        // The attack's own choice of an enemy is replaced by the empire named, or by none.
        {stage.Blue(), cAIEmpire::MODE_ATTACK, "", "", cAIEmpire::MODE_ATTACK, nullptr},
        {stage.Blue(), cAIEmpire::MODE_ATTACK, "", "Red", cAIEmpire::MODE_ATTACK, &stage.Red()},
        // Occupancy, as every mode but guarding, goes after an enemy at war.
        {stage.Blue(), cAIEmpire::MODE_OCCUPANCY, "", "", cAIEmpire::MODE_OCCUPANCY, &stage.Red()},
        // A person's empire is planned for too, should the computer take it over; the empire of no player is not.
        {stage.Red(), cAIEmpire::MODE_GUARD, "Nowhere", "", cAIEmpire::MODE_ATTACK, nullptr},
        {stage.Nobody(), cAIEmpire::MODE_OCCUPANCY, "", "", cAIEmpire::MODE_NONE, nullptr},
    };
    for (const cCase& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.m_Empire.GetStringID() << " wants " << test.m_WantMode);
        tProductPtr<cAIEmpire> ai = MakeComputerPlayer(test.m_Empire);
        ai->m_WantMode = test.m_WantMode;
        ai->m_GuardSystemName = test.m_GuardSystemName;
        ai->m_KillEmpireName = test.m_KillEmpireName;
        ai->Activate();
        EXPECT_EQ(ai->m_Mode, test.m_Mode);
        EXPECT_EQ(ai->m_GuardSystem, nullptr);
        EXPECT_EQ(ai->m_KillEmpire, test.m_KillEmpire);
    }
}

TEST_F(EmpireComputerPlayer, TheCensusCountsEachKnownKindAndSubscribesOncePerGroup)
{
    tProductPtr<cAIEmpire> ai = MakeComputerPlayer(stage.Blue());
    cGroup& first = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1);
    cGroup& second = stage.MakeGroup(stage.Blue(), {5000, 0, 0}, 1);
    cGroup& odd = stage.MakeGroup(stage.Blue(), {9000, 0, 0}, 1);
    first.m_FastSelectionGroup = 1;
    second.m_FastSelectionGroup = 1;
    // Ship data gives the kind; a value beyond the counted ones must not reach past the counts.
    odd.m_FastSelectionGroup = 7;
    ai->CountUnits(nullptr);
    ai->CountUnits(nullptr);
    EXPECT_EQ(ai->m_GroupCounts[1], 2);
    EXPECT_EQ(ai->m_GroupCounts[0] + ai->m_GroupCounts[2] + ai->m_GroupCounts[3] + ai->m_GroupCounts[4], 0);
    EXPECT_EQ(SubscriptionsOf(first, ai.get()), 1) << "a census replaces its own subscription";

    const int secondID = second.GetID();
    second.DeleteSelf();
    ASSERT_EQ(FindProductByID<cGroup>(secondID), nullptr);
    EXPECT_EQ(ai->m_GroupCounts[1], 1) << "the dying group's census leaves it out";
}

TEST_F(EmpireComputerPlayer, AGroupThatMustDieIsScrappedEvenWhenADeathTakesTheRestOfItWith)
{
    tProductPtr<cAIEmpire> ai = MakeComputerPlayer(stage.Blue());
    cGroup& doomed = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 3);
    cGroup& other = stage.MakeGroup(stage.Blue(), {9000, 0, 0}, 1);
    const int doomedID = doomed.GetID();
    stage.GiveWorth(doomed, 1000);
    const float worth = doomed.GetValue();
    const float income = stage.Blue().m_NewIncome;
    ASSERT_GT(worth, 0);
    cDeathChain chain;
    chain.m_Next = doomed.GetShip(1);
    doomed.GetFirstShip()->GetEvents().Add(cEvent::Make<&cDeathChain::OnDeath>(ENTITY_EVENT_DESTROYED, &chain));
    cDeathChain last;
    last.m_Next = doomed.GetShip(2);
    doomed.GetShip(1)->GetEvents().Add(cEvent::Make<&cDeathChain::OnDeath>(ENTITY_EVENT_DESTROYED, &last));
    doomed.GetAI()->m_ThisGroupMustDie = true;

    ai->CreateFleets();
    EXPECT_EQ(FindProductByID<cGroup>(doomedID), nullptr);
    EXPECT_FLOAT_EQ(stage.Blue().m_NewIncome, income + worth * stage.Blue().m_DifficultyTAX)
        << "its worth is booked once";
    EXPECT_EQ(other.GetShipCount(), 1) << "no other group loses a ship";
}

TEST_F(EmpireComputerPlayer, NothingReachesAComputerPlayerThatIsGone)
{
    tProductPtr<cAIEmpire> ai = MakeComputerPlayer(stage.Blue());
    cGroup& group = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1);
    cPlanet& planet = stage.MakePlanet({20000, 0, 0}, 1000);
    planet.SetOwner(&stage.Blue());
    ai->CountUnits(nullptr);
    ai->WatchPlanetProduction(planet, &stage.Blue());
    ai->SetGuardedEntity(&planet);
    ASSERT_EQ(SubscriptionsOf(planet, ai.get()), 3);
    const cRoot* gone = ai.get();
    ai.reset();
    EXPECT_EQ(SubscriptionsOf(group, gone), 0);
    EXPECT_EQ(SubscriptionsOf(planet, gone), 0);
    group.DeleteSelf();
    planet.FireChanged(ENTITY_PARAM_ALL);
}

TEST_F(EmpireComputerPlayer, ProductionIsWatchedOnlyForAComputerLedOwner)
{
    tProductPtr<cAIEmpire> red = MakeComputerPlayer(stage.Red());
    tProductPtr<cAIEmpire> blue = MakeComputerPlayer(stage.Blue());
    cPlanet& planet = stage.MakePlanet({20000, 0, 0}, 1000);
    for (int start = 0; start < 2; ++start)
        blue->WatchPlanetProduction(planet, &stage.Blue());
    EXPECT_EQ(SubscriptionsOf(planet, blue.get()), 2) << "one for the finished item, one for the change";
    blue->WatchPlanetProduction(planet, &stage.Red());
    red->WatchPlanetProduction(planet, &stage.Red());
    EXPECT_EQ(SubscriptionsOf(planet, blue.get()), 0);
    EXPECT_EQ(SubscriptionsOf(planet, red.get()), 0) << "a person's planets are nobody's to watch";
}

TEST_F(EmpireComputerPlayer, SuggestionsAreReadSortedAndSavedWithoutStaleInventions)
{
    cEmpire& blue = stage.Blue();
    MakeInvention(blue, "fighter", 10);
    MakeInvention(blue, "corvette", 10);
    MakeInvention(blue, "cruiser", 10);
    MakeInvention(blue, "tax1", 10).m_State = INVENTION_RESEARCHED;
    MakeInvention(blue, "tax2", 10);
    WriteFile("lists/blue.inf", "Mode = \"Occupancy\"\n"
                                "[RESEARCHLIST]\n{\ntax1 = 0\ntax2 = 2.9\nmissing = 0\n}\n"
                                "[AI_PRODUCE]\n{\ncruiser = 3, 1\nfighter = 1, 5, 1\ncorvette = 1, 2, 0, 0, 4, 1\n}\n"
                                "[SPY_MISSION]\n{\nsteal = 2\n}\n");
    tProductPtr<cAIEmpire> ai = MakeComputerPlayer(blue);
    ai->m_ResearchList = "lists/blue.inf";
    ai->ReadSuggestions();
    ASSERT_EQ(ai->m_ResearchSuggestions.size(), 1u) << "researched and unknown inventions are left out";
    EXPECT_EQ(ai->m_ResearchSuggestions[0].m_MinDifficulty, 2);
    ASSERT_EQ(ai->m_ProduceSuggestions.size(), 3u);
    EXPECT_EQ(ai->m_ProduceSuggestions[0].m_Name, "fighter");
    EXPECT_EQ(ai->m_ProduceSuggestions[1].m_Name, "corvette");
    EXPECT_EQ(ai->m_ProduceSuggestions[2].m_Name, "cruiser");
    const cAISuggestion& corvette = ai->m_ProduceSuggestions[1];
    EXPECT_EQ(corvette.m_AllowWhenShort, 1);
    EXPECT_EQ(corvette.m_MaxCount, 4);
    EXPECT_EQ(corvette.m_AllowWhenFull, 1);
    EXPECT_EQ(ai->m_ProduceSuggestions[0].m_MaxCount, -1);
    EXPECT_EQ(ai->m_WantMode, cAIEmpire::MODE_OCCUPANCY);
    ai->ReadSuggestions();
    EXPECT_EQ(ai->m_ResearchSuggestions.size(), 1u);
    EXPECT_EQ(ai->m_ProduceSuggestions.size(), 6u) << "production wishes add up, the research order is replaced";
    EXPECT_EQ(ai->m_SpyMissionSuggestions.size(), 2u);

    // A saved record whose invention is gone keeps no stale identifier, and a damaged count is refused.
    ai->m_ProduceSuggestions[0].m_Invention = nullptr;
    cMemberNames names;
    const std::vector<std::byte> block = names.Save(*ai);
    tProductPtr<cAIEmpire> loaded = MakeComputerPlayer(blue);
    cByteReader reader(block, "saved computer player");
    loaded->LoadMembers(reader);
    ASSERT_EQ(loaded->m_ProduceSuggestions.size(), 6u);
    EXPECT_EQ(loaded->m_ProduceSuggestions[0].m_InventionID, NO_ENTITY_ID);
    loaded->Startup();
    EXPECT_EQ(loaded->m_ProduceSuggestions[1].m_Invention, ai->m_ProduceSuggestions[1].m_Invention);

    std::vector<std::byte> damaged = block;
    damaged.resize(damaged.size() - 40);
    cByteReader short_(damaged, "damaged computer player");
    tProductPtr<cAIEmpire> refused = MakeComputerPlayer(blue);
    EXPECT_THROW(refused->LoadMembers(short_), std::exception);
}

TEST_F(EmpireComputerPlayer, ASuggestionFileOutsideTheProgramDirectoryIsNotRead)
{
    WriteFile("lists/blue.inf", "Mode = \"Occupancy\"\n");
    tProductPtr<cAIEmpire> ai = MakeComputerPlayer(stage.Blue());
    for (const char* name : {"../lists/blue.inf", "/lists/blue.inf", "C:lists/blue.inf", "lists/../lists/blue.inf"})
    {
        ai->m_ResearchList = name;
        ai->ReadSuggestions();
        EXPECT_EQ(ai->m_WantMode, cAIEmpire::MODE_ATTACK) << name;
    }
    ai->m_ResearchList = "lists/blue.inf";
    ai->ReadSuggestions();
    EXPECT_EQ(ai->m_WantMode, cAIEmpire::MODE_OCCUPANCY);
}

TEST_F(EmpireComputerPlayer, FreeResearchCompletesInOrderThenWhatIsStillAffordable)
{
    cEmpire& blue = stage.Blue();
    cInvention& first = MakeInvention(blue, "first", 200);
    cInvention& second = MakeInvention(blue, "second", 400);
    cInvention& third = MakeInvention(blue, "third", 100);
    tProductPtr<cAIEmpire> ai = MakeComputerPlayer(blue);
    for (cInvention* invention : {&first, &second, &third})
        ai->m_ResearchSuggestions.push_back({.m_Invention = invention});
    // A record left without its invention by a load is dropped, not followed.
    ai->m_ResearchSuggestions.insert(ai->m_ResearchSuggestions.begin() + 1, cAISuggestion{});
    ai->m_CompletedResearchPoints = 500;
    ai->CompleteResearch();
    EXPECT_EQ(first.m_State, INVENTION_RESEARCHED);
    EXPECT_EQ(second.m_State, INVENTION_RESEARCHABLE);
    EXPECT_EQ(third.m_State, INVENTION_RESEARCHED);
    EXPECT_FLOAT_EQ(ai->m_CompletedResearchPoints, 200);
    ASSERT_EQ(ai->m_ResearchSuggestions.size(), 1u);
    EXPECT_EQ(ai->m_ResearchSuggestions[0].m_Invention, &second);
}

TEST_F(EmpireComputerPlayer, ANetworkGamesSmallResearchLimitHoldsBackOneInvention)
{
    cEmpire& blue = stage.Blue();
    blue.m_ResearchPoints = 1000;
    const struct
    {
        int m_Limit;
        const char* m_Researched;
    } cases[] = {{10000, "other"}, {19999, "other"}, {20000, "soc_adv04"}, {-1, "soc_adv04"}};
    for (const auto& test : cases)
    {
        cInvention& guarded = MakeInvention(blue, "Soc_Adv04", 100);
        cInvention& other = MakeInvention(blue, "other", 100);
        tProductPtr<cAIEmpire> ai = MakeComputerPlayer(blue);
        ai->m_ResearchSuggestions = {{.m_Invention = &guarded}, {.m_Invention = &other}};
        cGameDataHolder::Get().m_ResearchLimit = test.m_Limit;
        ai->ResearchSettings();
        cInvention* current = blue.GetResearch()->m_CurrentInvention;
        ASSERT_NE(current, nullptr) << test.m_Limit;
        EXPECT_EQ(current->m_StringID, test.m_Researched) << test.m_Limit;
        current->MakeResearchable();
        m_Inventions.clear();
    }
}

TEST_F(EmpireComputerPlayer, TheLimitsReasonIsLoggedInFullOnceTheLocalPlayerHasLostTheNetworkGame)
{
    cEmpire& blue = stage.Blue();
    blue.m_ResearchPoints = 1000;
    cGameDataHolder::Get().m_ResearchLimit = 10000;
    cGame::Get().m_LevelInPlay = true;
    for (const bool lost : {false, true})
    {
        cInvention& guarded = MakeInvention(blue, "soc_adv04", 100);
        guarded.m_Name = "Stellar Charter";
        tProductPtr<cAIEmpire> ai = MakeComputerPlayer(blue);
        ai->m_ResearchSuggestions = {{.m_Invention = &guarded}};
        cGame::Get().m_SinglePlayer = 0;
        stage.GetWorld().m_ForceGameStatus = lost ? 2 : 0;
        cLogCapture log(AILog);
        ai->ResearchSettings();
        EXPECT_EQ(blue.GetResearch()->m_CurrentInvention, nullptr);
        const std::string text = log.GetText();
        EXPECT_THAT(text, HasSubstr("AI Research from Inventionlist Stellar Charter Nen tudom fejleszteni Multiban\n"
                                    "Mert Multiplayer scenario..\n"));
        const char* rest = "Mert Multiplayer...\nResearchPointLimit<20000\nSoc_Adv04\n";
        EXPECT_EQ(text.find(rest) != std::string::npos, lost) << text;
        m_Inventions.clear();
    }
    cGame::Get().m_SinglePlayer = 1;
    cGame::Get().m_LevelInPlay = false;
}

TEST_F(EmpireComputerPlayer, NewFightingGroupsShareOneGeneralFleetNamedByTheCounter)
{
    cEmpire& blue = stage.Blue();
    tProductPtr<cAIEmpire> ai = MakeComputerPlayer(blue);
    ai->m_FleetCounter = 6;
    ai->m_FighterFleet = true;
    ai->m_ScoutFleet = true;
    cGroup& first = stage.MakeGroup(blue, {0, 0, 0}, 1);
    cGroup& second = stage.MakeGroup(blue, {3000, 0, 0}, 1);
    for (cGroup* group : {&first, &second})
    {
        group->m_AttackCapable = true;
        group->m_ClassSize = 1;
    }
    ai->CreateFleets();
    ASSERT_EQ(ai->GetFleets().size(), 1u);
    const cAIFleet& fleet = *ai->GetFleets().front();
    EXPECT_EQ(fleet.m_AIGroupsArray.size(), 2u);
    EXPECT_EQ(fleet.m_Name, "#iC_AI_04#: 7");
    EXPECT_EQ(ai->m_FleetCounter, 7);
    EXPECT_FALSE(first.m_New4AI);
    EXPECT_EQ(first.GetAI()->m_Fleet, &fleet);

    // A fleet that goes lets its groups wait for a role again.
    ai->GetFleets().front()->RemoveAllGroups();
    EXPECT_TRUE(first.m_New4AI);
    EXPECT_EQ(first.GetAI()->m_Fleet, nullptr);
}

TEST_F(EmpireComputerPlayer, AHeroIsGivenOnlyAnArmedGroupWithShipsOfItsKind)
{
    cGroup& empty = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 0);
    cGroup& unarmed = stage.MakeGroup(stage.Blue(), {5000, 0, 0}, 1);
    empty.m_AttackCapable = true;
    unarmed.m_AttackCapable = false;
    tProductPtr<cAIEmpire> ai = MakeComputerPlayer(stage.Blue());
    ASSERT_EQ(cAIManager::Get().GetGroupsOfEmpire(stage.Blue()).size(), 2u);
    EXPECT_EQ(ai->FindGroupForHero(cShip::StaticKind()), nullptr) << "neither a group without ships nor an unarmed one";

    cGroup& armed = stage.MakeGroup(stage.Blue(), {9000, 0, 0}, 1);
    armed.m_AttackCapable = true;
    EXPECT_EQ(ai->FindGroupForHero(cShip::StaticKind()), &armed);
    EXPECT_EQ(ai->FindGroupForHero(cSpy::StaticKind()), nullptr) << "a fighter group is no spy group";
}

TEST_F(EmpireComputerPlayer, AResearchedSuggestionAtTheFrontEndsTheFreeResearchInOrder)
{
    cEmpire& blue = stage.Blue();
    cGameDataHolder::Get().m_Difficulty = 1;
    cInvention& done = MakeInvention(blue, "done", 100);
    done.m_State = INVENTION_RESEARCHED;
    cInvention& hard = MakeInvention(blue, "hard", 100);
    cInvention& easy = MakeInvention(blue, "easy", 100);
    tProductPtr<cAIEmpire> ai = MakeComputerPlayer(blue);
    ai->m_ResearchSuggestions = {
        {.m_Invention = &done}, {.m_Invention = &hard, .m_MinDifficulty = 2}, {.m_Invention = &easy}};
    ai->m_CompletedResearchPoints = 500;
    ai->CompleteResearch();
    EXPECT_EQ(hard.m_State, INVENTION_RESEARCHABLE) << "only the pass in order completes what the level forbids";
    EXPECT_EQ(easy.m_State, INVENTION_RESEARCHED);
    EXPECT_FLOAT_EQ(ai->m_CompletedResearchPoints, 400);
}

TEST_F(EmpireComputerPlayer, DiplomacyAnswersAPersonsOfferAndNeverMakesPeaceWithItsTarget)
{
    cEmpire& blue = stage.Blue();
    cEmpire& red = stage.Red();
    blue.m_AIControlOn = true;
    cGameDataHolder::Get().m_AIControllOff = false;
    stage.MakeGroup(red, {0, 0, 0}, 1);
    tProductPtr<cAIEmpire> ai = MakeComputerPlayer(blue);
    ai->RareRefresh();
    EXPECT_EQ(blue.GetWantedRelation(red), RELATION_NEUTRAL) << "diplomacy is off unless the level allows it";

    ai->m_EnableDiplomatic = true;
    red.SetRelation(blue, RELATION_NEUTRAL, true);
    red.SetWantedRelation(blue, RELATION_ALLIANCE, true);
    ai->RareRefresh();
    EXPECT_EQ(blue.GetWantedRelation(red), RELATION_ALLIANCE);

    // At war a person's wish for peace is met now and then, but never by the empire that the computer attacks. The
    // draws are seeded, since the game seeds them from the clock.
    RandomSeed(1);
    red.SetRelation(blue, RELATION_WAR, true);
    red.SetWantedRelation(blue, RELATION_NEUTRAL, true);
    for (cEmpire* target : {&red, static_cast<cEmpire*>(nullptr)})
    {
        blue.SetWantedRelation(red, RELATION_WAR, true);
        for (int second = 0; second < 300 && blue.GetWantedRelation(red) == RELATION_WAR; ++second)
        {
            // The fleet settings at the end of the tick may pick a target of their own; diplomacy comes first.
            ai->m_KillEmpire = target;
            ai->RareRefresh();
        }
        EXPECT_EQ(blue.GetWantedRelation(red), target ? RELATION_WAR : RELATION_NEUTRAL);
    }
}
