#include "game/AI/AIEmpire.h"

#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/Random.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIGroup.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Testing;
using testing::HasSubstr;
using testing::Not;

namespace
{
constexpr int RANDOM_CHANNEL_EMPIRE = 20;

/// A planet of the computer empire "Blue" with room and people enough for any ship, and the empire's computer
/// player with suggestions that a test gives it.
struct PlanetProductionChoice : testing::Test
{
    PlanetProductionChoice() : planet(stage.MakePlanet({20000, 0, 0}, 1000)), ai(new cAIEmpire)
    {
        planet.SetOwner(&stage.Blue());
        planet.m_Population = 1000;
        planet.m_MaxPopulation = 2000;
        ai->SetOwnerEmpire(&stage.Blue());
        ai->AssignNewID();
        cGameDataHolder::Get().m_Difficulty = 1;
        // A queued item names the group it will make.
        WriteFile("inf/NameGenerator.inf", "[Fighters] { type = \"Fightername\" chance = 100 name = \"Wasp\" }\n"
                                           "[Corvettes] { type = \"Corvettename\" chance = 100 name = \"Hawk\" }");
    }

    /// The groups, those that queued items make too, count their ships against the inventions, which go first.
    ~PlanetProductionChoice() override
    {
        ClearQueue();
        for (cGroup* group : AllProducts<cGroup>().Collect())
            group->DeleteSelf();
    }

    void ClearQueue()
    {
        while (planet.GetProduction()->GetItemCount() > 0)
            planet.GetProduction()->RemoveItem(0);
    }

    /// A researched ship invention of Blue built as the type, suggested at that order and priority.
    cInvention& Suggest(const char* stringID, const char* type, int order, int priority)
    {
        cInvention& invention = Invent(stringID, type);
        ai->m_ProduceSuggestions.push_back(
            {.m_Name = stringID, .m_Invention = &invention, .m_Order = order, .m_Priority = priority});
        return invention;
    }

    /// A researched ship invention of Blue built as the type, which no suggestion names.
    cInvention& Invent(const char* stringID, const char* type)
    {
        m_Inventions.emplace_back(new cInvention);
        cInvention& invention = *m_Inventions.back();
        invention.AssignNewID();
        invention.SetStringID(stringID);
        invention.m_Name = stringID;
        invention.SetOwner(&stage.Blue());
        invention.m_State = INVENTION_RESEARCHED;
        invention.m_ProductionCategory = 1;
        invention.m_ProductionState = PRODUCTION_SHIP_PRODUCIBLE;
        invention.SetProductBaseName(type);
        return invention;
    }

    /// The invention of the first item of the planet's queue, or null.
    const cInvention* Queued() const
    {
        const cProduction& production = *planet.GetProduction();
        return production.GetItemCount() > 0 ? production.GetItem(0)->m_Invention : nullptr;
    }

    void Choose() { ai->ProductionSettings(planet, 0, 100); }

    cGroupStage stage;
    cPlanet& planet;
    tProductPtr<cAIEmpire> ai;
    std::vector<tProductPtr<cInvention>> m_Inventions;
};
} // namespace

TEST_F(PlanetProductionChoice, WithNothingSuggestedAnOwnForceThatThePlanetsSystemListHoldsCallsForTheFallback)
{
    const cInvention& fallback = Invent("Soc_bas08", "Fighter");
    cGroup& force = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1);
    ASSERT_TRUE(force.m_AttackCapable);
    cAIManager::Get().RemoveGroup(force);
    Choose();
    EXPECT_EQ(Queued(), nullptr) << "a group that the list does not hold is no force of the system";

    cAIManager::Get().AddGroup(force);
    Choose();
    EXPECT_EQ(Queued(), &fallback);
}

TEST_F(PlanetProductionChoice, TheLogSaysWhySuggestionsArePassedOverAndWhatIsTaken)
{
    cLogCapture log(AILog);
    Suggest("locked", "Fighter", 1, 1).m_State = INVENTION_RESEARCHABLE;
    ai->m_ProduceSuggestions.back().m_MinDifficulty = 2;
    Suggest("settler", "Colonizer", 1, 1);
    Suggest("fighter", "Fighter", 1, 1);
    Choose();
    ASSERT_NE(Queued(), nullptr);
    EXPECT_EQ(Queued()->m_StringID, "fighter");
    const std::string text = log.GetText();
    for (const char* line : {"Nem Completed\n", "Ezen a nehezsegi szinten nem gyarthato\n", "Van upkeep ellenorzes\n",
                             "Szerintem gyarthatna Spec hajot (settler) Base alapjan, most jon az upkeep teszt",
                             "Kolonizalo jonne de nincs bolygo (settler)",
                             "Szerintem gyarthatna, most jon a Lista teszt Needed: 0.000000 Income: 100.000000 "
                             "Invention: fighter Lista merete: 3",
                             "Szerintem gyarthatna a Lista alapjan, most jon a Lakossag teszt Needed: 1 "
                             "Population: 1000.000000",
                             "Valasztott hajo (fighter)"})
        EXPECT_THAT(text, HasSubstr(line));
    EXPECT_THAT(text, Not(HasSubstr("Colony Ship ellenorz"))) << "nothing to colonise";
}

TEST_F(PlanetProductionChoice, AColoniserMakesRoomByScrappingAGroupOfAKindAtItsLimit)
{
    cLogCapture log(AILog);
    cLogCapture booking(MultiLog);
    cGroup& older = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 2);
    cGroup& newer = stage.MakeGroup(stage.Blue(), {5000, 0, 0}, 2);
    ASSERT_EQ(newer.m_FastSelectionGroup, 1);
    stage.Blue().m_MaxSpecial2GroupNr = 2;
    ai->CountUnits(nullptr);
    ai->m_Colonyze = true;
    Suggest("settler", "Colonizer", 1, 1);
    stage.GiveWorth(newer, 1000);
    const float income = stage.Blue().m_NewIncome;
    const float worth = newer.GetValue();
    ASSERT_GT(worth, 0);
    const int newerID = newer.GetID();
    Choose();
    EXPECT_EQ(FindProductByID<cGroup>(newerID), nullptr) << "the last group of the kind in the empire's list goes";
    EXPECT_EQ(older.GetShipCount(), 2);
    EXPECT_FLOAT_EQ(stage.Blue().m_NewIncome, income + worth * stage.Blue().m_DifficultyTAX);
    EXPECT_THAT(booking.GetText(), HasSubstr("AddMoney --- cAIEmpire::ProductionSettings 3\n"));
    EXPECT_THAT(log.GetText(), HasSubstr("Colony Ship ellenorzés 01 (settler) Base alapjan, needed: 0.000000 "
                                         "Income: 100.000000"));
    ASSERT_NE(Queued(), nullptr);
    EXPECT_EQ(Queued()->m_StringID, "settler");
}

TEST_F(PlanetProductionChoice, ASuggestionOfPriorityZeroTakesADrawAndIsNeverChosen)
{
    // Every offer draws once, whatever its weight, so that the channel stays in step with the weights given.
    const auto stateAfterChoice = [&](bool withZero) {
        ai->m_ProduceSuggestions.clear();
        ClearQueue();
        if (withZero)
            Suggest("never", "Fighter", 1, 0);
        Suggest("fighter", "Fighter", 1, 1);
        RandomSeedChannel(RANDOM_CHANNEL_EMPIRE, 7);
        Choose();
        EXPECT_EQ(Queued()->m_StringID, "fighter");
        return RandomGetState(RANDOM_CHANNEL_EMPIRE);
    };
    const int32_t withZero = stateAfterChoice(true);
    const int32_t without = stateAfterChoice(false);
    RandomSeedChannel(RANDOM_CHANNEL_EMPIRE, 7);
    Random(RANDOM_CHANNEL_EMPIRE, 0, 1);
    Random(RANDOM_CHANNEL_EMPIRE, 0, 1);
    EXPECT_EQ(withZero, RandomGetState(RANDOM_CHANNEL_EMPIRE));
    RandomSeedChannel(RANDOM_CHANNEL_EMPIRE, 7);
    Random(RANDOM_CHANNEL_EMPIRE, 0, 1);
    EXPECT_EQ(without, RandomGetState(RANDOM_CHANNEL_EMPIRE));
}

TEST_F(PlanetProductionChoice, TaxesFollowTheTreasuryAndTheBudgetInStepsOfTen)
{
    struct cCase
    {
        float m_Money;
        float m_Income;
        float m_Expenses;
        float m_Population;
        int m_Tax;
        int m_TaxAfter;
        bool m_ForceProduction;
    };
    const cCase cases[] = {
        {3000, 100, 100, 1000, 15, 5, true}, {3000, 100, 100, 1000, 9, 9, true},  {1000, 100, 130, 500, 60, 70, true},
        {1000, 100, 130, 500, 61, 61, true}, {1000, 100, 110, 500, 60, 60, true}, {1000, 100, 90, 500, 20, 10, true},
        {1000, 100, 90, 500, 19, 19, true},  {500, 100, 100, 400, 70, 80, false}, {500, 100, 100, 400, 80, 80, false},
        {500, 100, 100, 399, 70, 70, false}, {20, 100, 90, 400, 70, 80, false},   {500, 100, 90, 400, 70, 70, false},
    };
    cEmpire& blue = stage.Blue();
    blue.m_MoneyCategoryArray.assign(8, 0.0f);
    // The planet settings walk the planets of the world's solar systems.
    auto* system = KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release());
    system->SetSolarSystemID(0);
    stage.GetWorld().m_SolarSystems.assign(1, system);
    for (const cCase& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.m_Money << " " << test.m_Expenses << " " << test.m_Tax);
        blue.m_Money = test.m_Money;
        blue.m_MoneyCategoryArray[0] = test.m_Income;
        blue.m_NeededUpkeepHero = test.m_Expenses;
        planet.m_Population = test.m_Population;
        planet.m_Tax = test.m_Tax;
        ai->PlanetSettings();
        EXPECT_EQ(planet.m_Tax, test.m_TaxAfter);
        EXPECT_EQ(ai->m_ForceProduction, test.m_ForceProduction);
    }
}

TEST_F(PlanetProductionChoice, ShortMoneyQueuesOnlyTheEconomyInvention)
{
    cInvention& economy = Suggest("soc_bas06", "Fighter", 1, 1);
    ai->m_ProduceSuggestions.clear();
    Suggest("fighter", "Fighter", 1, 1);
    // Produced even while money is short, so that only the money test decides.
    ai->m_ProduceSuggestions.back().m_AllowWhenShort = 1;
    struct cCase
    {
        float m_Money;
        float m_Population;
        const char* m_Queued;
    };
    for (const cCase test : {cCase{899, 400, "soc_bas06"}, cCase{900, 400, "fighter"}, cCase{899, 399.9f, "fighter"}})
    {
        SCOPED_TRACE(test.m_Money);
        ClearQueue();
        stage.Blue().m_Money = test.m_Money;
        planet.m_Population = test.m_Population;
        ai->ProductionSettings(planet, 100, 80);
        ASSERT_NE(Queued(), nullptr);
        EXPECT_EQ(Queued()->m_StringID, test.m_Queued);
    }
    ClearQueue();
    economy.m_State = INVENTION_RESEARCHABLE;
    stage.Blue().m_Money = 899;
    planet.m_Population = 400;
    ai->ProductionSettings(planet, 100, 80);
    EXPECT_EQ(Queued(), nullptr) << "without the economy invention nothing else is chosen either";
    ai->ProductionSettings(planet, 100, 90);
    EXPECT_NE(Queued(), nullptr) << "an income of nine tenths of the expenses is enough";
}

TEST_F(PlanetProductionChoice, UnderAttackOnlyALightCorvetteOrFighterIsQueuedAndBuildingsLeaveTheQueue)
{
    cInvention& building = Suggest("shipyard", "Fighter", 1, 1);
    building.m_ProductionCategory = 3;
    building.m_ProductionState = PRODUCTION_PLANET_INSTALLATION;
    cInvention& corvette = Suggest("light_corvette", "Fighter", 1, 1);
    // Heavier, taken by the draw but never chosen; not yet researched; or not meant for this level.
    Suggest("cruiser", "Cruiser", 1, 50);
    Suggest("new_fighter", "Fighter", 1, 50).m_State = INVENTION_RESEARCHABLE;
    Suggest("elite_fighter", "Fighter", 1, 50);
    ai->m_ProduceSuggestions.back().m_MinDifficulty = 2;
    for (int run = 0; run < 10; ++run)
    {
        ClearQueue();
        planet.GetProduction()->AddProduction(
            0, tProductPtr<cProductionItem>(new cProductionItem(1, nullptr, &building, 0)));
        planet.m_InBattleTime = 10;
        planet.m_Tax = 30;
        planet.m_Morale = 10;
        Choose();
        const cProduction& production = *planet.GetProduction();
        ASSERT_EQ(production.GetItemCount(), 1) << run;
        EXPECT_EQ(production.GetItem(0)->m_Invention, &corvette) << run;
        const int ships = production.GetItem(0)->m_ProductedNumber;
        EXPECT_TRUE(ships == 1 || ships == 2) << ships;
        EXPECT_EQ(planet.m_Tax, 20) << "a discontent planet under fire is taxed less";
    }
}

TEST_F(PlanetProductionChoice, GroupsShortOfShipsAreRefilledNearThePlanetAndCalledInFromAfar)
{
    cInvention& fighter = Suggest("fighter", "Fighter", 1, 1);
    ai->m_ProduceSuggestions.clear();
    ai->m_FighterFleet = true;
    ai->m_ScoutFleet = true;
    // Within the planet's radius of 1000 and the refill distance of 2500, and far beyond them.
    cGroup& near = stage.MakeGroup(stage.Blue(), {23000, 0, 0}, 2);
    cGroup& far = stage.MakeGroup(stage.Blue(), {-20000, 0, 0}, 2);
    cGroup& full = stage.MakeGroup(stage.Blue(), {22000, 0, 0}, 7);
    for (cGroup* group : {&near, &far, &full})
    {
        group->m_AttackCapable = true;
        for (cShip* ship : group->GetMembers())
            ship->m_Invention = &fighter;
    }
    ai->CreateFleets();
    ASSERT_NE(near.GetAI()->m_Fleet, nullptr);
    stage.Blue().m_Money = 1000;
    ai->ProductionSettings(planet, 0, 100);

    const cProduction& production = *planet.GetProduction();
    ASSERT_EQ(production.GetItemCount(), 1) << "no new production beside a refill";
    EXPECT_EQ(production.GetItem(0)->GetTargetGroup(), &near);
    EXPECT_EQ(production.GetItem(0)->m_ProductedNumber, 5) << "up to the type's group size of 7";
    for (cGroup* group : {&near, &far})
    {
        EXPECT_EQ(group->GetAI()->m_Mode, AI_MODE_REFILL);
        EXPECT_EQ(group->GetAI()->m_OrigMode, AI_MODE_NONE);
        EXPECT_EQ(group->GetAI()->m_RefillPlanet, &planet);
    }
    EXPECT_EQ(far.GetController().m_CommandMode, cGroupController::MOVE);
    EXPECT_TRUE(KindCast<cAIFleet>(far.GetAI()->m_Fleet)->m_InMoveToGuardPos);
    EXPECT_EQ(full.GetAI()->m_Mode, AI_MODE_NONE);

    // Each refill adds its cost to the expenses that the next is tested against; the treasury must exceed them.
    ClearQueue();
    cGroup& second = stage.MakeGroup(stage.Blue(), {23000, 1000, 0}, 2);
    second.m_AttackCapable = true;
    for (cShip* ship : second.GetMembers())
        ship->m_Invention = &fighter;
    ai->CreateFleets();
    fighter.m_FullProductionCost = 100;
    for (const float money : {100.0f, 150.0f, 201.0f})
    {
        SCOPED_TRACE(money);
        ClearQueue();
        stage.Blue().m_Money = money;
        ai->ProductionSettings(planet, 0, 100);
        EXPECT_EQ(production.GetItemCount(), money < 101 ? 0 : money < 201 ? 1 : 2);
    }
}

TEST_F(PlanetProductionChoice, ARefillThatTheTreasuryCannotPayLeavesTheGroupToItsWork)
{
    cInvention& fighter = Suggest("fighter", "Fighter", 1, 1);
    ai->m_ProduceSuggestions.clear();
    fighter.m_FullProductionCost = 100;
    cGroup& far = stage.MakeGroup(stage.Blue(), {-20000, 0, 0}, 2);
    cGroup& home = stage.MakeGroup(stage.Blue(), {23000, 0, 0}, 2);
    for (cGroup* group : {&far, &home})
    {
        group->m_AttackCapable = true;
        for (cShip* ship : group->GetMembers())
            ship->m_Invention = &fighter;
    }
    ai->CreateFleets();
    ASSERT_NE(far.GetAI()->m_Fleet, nullptr);
    // The group at home was called in while the money lasted.
    home.GetAI()->SetOrigMode(home.GetAI()->m_Mode);
    home.GetAI()->SetMode(AI_MODE_REFILL);
    const tVec3<float> away{0, 30000, 0};
    for (cGroup* group : {&far, &home})
        group->GetController().ExecutePosCommand(cGroupController::MOVE, away);

    stage.Blue().m_Money = 100;
    for (int call = 0; call < 2; ++call)
    {
        SCOPED_TRACE(call);
        ai->ProductionSettings(planet, 0, 100);
        EXPECT_EQ(planet.GetProduction()->GetItemCount(), 0);
        for (cGroup* group : {&far, &home})
        {
            EXPECT_EQ(group->GetAI()->m_Mode, AI_MODE_NONE) << "neither called home nor kept there";
            EXPECT_EQ(group->GetController().m_CommandMode, cGroupController::MOVE) << "nor stopped";
        }
    }

    stage.Blue().m_Money = 301;
    ai->ProductionSettings(planet, 0, 100);
    EXPECT_EQ(planet.GetProduction()->GetItemCount(), 1) << "once it can pay, the group at home is refilled";
    EXPECT_EQ(far.GetAI()->m_Mode, AI_MODE_REFILL) << "and the one far away called in";
}

TEST_F(PlanetProductionChoice, TheWalkEndsWithTheFirstTierThatOffersAChoice)
{
    struct cEntry
    {
        const char* m_StringID; ///< Null for a record whose invention did not come back with a saved game.
        int m_Order;
        int m_Priority;
        bool m_Researched = true;
    };
    struct cCase
    {
        std::vector<cEntry> m_Entries;
        const char* m_Queued;
        int m_Draws;
        bool m_TierEnds;
    };
    // The corvette of the next tier would take almost every draw that it were offered.
    const cCase cases[] = {
        {{{"fighter", 100, 1}, {"wing", 100, 1}, {"corvette", 300, 1000}}, nullptr, 2, true},
        {{{"fighter", 100, 1, false}, {"wing", 100, 1, false}, {"corvette", 300, 1000}}, "corvette", 1, false},
        {{{"fighter", 100, 1}, {nullptr, 300, 1}, {"corvette", 300, 1000}}, "fighter", 1, true},
    };
    for (const cCase& test : cases)
    {
        SCOPED_TRACE(test.m_Entries[1].m_StringID ? test.m_Entries[1].m_StringID : "vanished");
        ai->m_ProduceSuggestions.clear();
        ClearQueue();
        for (const cEntry& entry : test.m_Entries)
        {
            if (!entry.m_StringID)
            {
                ai->m_ProduceSuggestions.push_back({.m_Name = "gone", .m_Order = entry.m_Order});
                continue;
            }
            Suggest(entry.m_StringID, "Fighter", entry.m_Order, entry.m_Priority).m_State =
                entry.m_Researched ? INVENTION_RESEARCHED : INVENTION_RESEARCHABLE;
        }
        cLogCapture log(AILog);
        RandomSeedChannel(RANDOM_CHANNEL_EMPIRE, 7);
        Choose();
        const int32_t after = RandomGetState(RANDOM_CHANNEL_EMPIRE);
        ASSERT_NE(Queued(), nullptr);
        if (test.m_Queued)
            EXPECT_EQ(Queued()->m_StringID, test.m_Queued);
        else
            EXPECT_NE(Queued()->m_StringID, "corvette") << "a tier that offers a choice ends the walk";
        RandomSeedChannel(RANDOM_CHANNEL_EMPIRE, 7);
        for (int draw = 0; draw < test.m_Draws; ++draw)
            Random(RANDOM_CHANNEL_EMPIRE, 0, 1);
        EXPECT_EQ(after, RandomGetState(RANDOM_CHANNEL_EMPIRE)) << "one draw for each suggestion offered";
        EXPECT_EQ(log.GetText().find("Force Cancel") != std::string::npos, test.m_TierEnds);
    }
}
