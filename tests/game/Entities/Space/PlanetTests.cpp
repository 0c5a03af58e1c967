#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Graphics/Materials/Material.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Random.h"
#include "game/AI/AIEmpire.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/EntityAssistantClasses/ModifierPair.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/Save/DesyncState.h"
#include "game/GameLogic/ViewModes.h"
#include "game/GameLogic/World.h"
#include "game/Pods/Pod.h"
#include "game/Settings/DebugSwitches.h"
#include "game/Settings/GameParameters.h"
#include "tests/game/Entities/Support/AdvisorFiles.h"
#include "tests/game/Entities/Support/EntityStage.h"
#include "tests/game/Entities/Support/ShipStage.h"
#include "tests/game/Entities/Support/SpaceWorld.h"

#include <gmock/gmock.h>

using Testing::cSpaceWorld;
using Testing::SubscriptionsOf;

namespace
{
/// A player's planet of 500 people on a type of full share for humans: its limit is 1000 people.
class PlanetEconomy : public testing::Test
{
protected:
    PlanetEconomy()
        : m_Player(m_World.AddEmpire("player", 2)),
          m_Type(m_World.AddPlanetType("Terran", 100)),
          m_System(m_World.AddSolarSystem()),
          m_Planet(m_World.AddPlanet("Home", "Terran"))
    {
        Testing::WriteAdvisorMessages();
        m_World.StartScenario();
        m_Planet.Colonise(&m_Player, 500);
    }

    bool HasAdvisorMessage(const CString& key) const { return cMessages::Get().IsMessageInBuffer(key); }

    cSpaceWorld m_World;
    cEmpire& m_Player;
    cPlanetType& m_Type;
    cSolarSystem& m_System;
    cPlanet& m_Planet;
};
} // namespace

TEST(Planet, ANewPlanetBelongsToTheOwnerlessEmpireWithTheStartingNumbers)
{
    cSpaceWorld world;
    world.AddEmpire("player", 2);
    world.AddPlanetType("Terran", 100);
    world.AddSolarSystem();
    const cPlanet& planet = world.AddPlanet("Home", "Terran");
    EXPECT_EQ(planet.GetOwner(), &world.GetOwnerless());
    EXPECT_EQ(planet.m_Population, 0);
    EXPECT_EQ(planet.m_MaxPopulation, 100000);
    EXPECT_EQ(planet.m_Morale, cGameParameters::Get().Colonize_Morale);
    EXPECT_EQ(planet.m_PlanetSize, 0);
    EXPECT_EQ(planet.m_Diameter, 1000);
    EXPECT_EQ(planet.m_PlanetInfoTimeArray, (std::vector<float>{0, 0}));
    EXPECT_EQ(planet.m_MoraleLoyalityModifierArray, (std::vector<float>{0, 0}));
    for (int type = 0; type < MODIFIER_TYPE_COUNT; ++type)
        EXPECT_EQ(planet.GetModifier(type), 0);
}

TEST(Planet, LevelKeysSetSizeNumbersAndTilt)
{
    struct cCase
    {
        const char* m_Keys;
        int m_PlanetSize;
        float m_Population;
        float m_Morale;
    };
    const cCase cases[] = {
        {"Diameter = 1200", 0, 0, 50}, {"Diameter = 1200.5", 1, 0, 50}, {"Diameter = 2400", 1, 0, 50},
        {"Diameter = 5000", 2, 0, 50}, {"Diameter = 5000.5", 3, 0, 50}, {"Population = 12.9", 0, 12, 50},
        {"Morale = -3.7", 0, 0, -3},
    };
    for (const cCase& c : cases)
    {
        cSpaceWorld world;
        world.AddPlanetType("Terran", 100);
        world.AddSolarSystem();
        const cPlanet& planet = world.AddPlanet("Home", "Terran", 0, c.m_Keys);
        EXPECT_EQ(planet.m_PlanetSize, c.m_PlanetSize) << c.m_Keys;
        EXPECT_EQ(planet.m_Population, c.m_Population) << c.m_Keys;
        EXPECT_EQ(planet.m_Morale, c.m_Morale) << c.m_Keys;
        EXPECT_EQ(planet.m_OldMorale, c.m_Morale) << c.m_Keys;
    }
    cSpaceWorld world;
    world.AddPlanetType("Terran", 100);
    world.AddSolarSystem();
    const cPlanet& planet = world.AddPlanet("Home", "Unknown", 0, "OrbitRoll = 90\nDiameter = 1000");
    EXPECT_NEAR(planet.m_OrbitRoll, 1.5707963f, 1e-6f);
    EXPECT_EQ(planet.m_PlanetType, cPlanetType::FindByName("terran")) << "an unknown type falls back to Terran";
    // 1000 across with a divider of 500: the model is twice its size.
    EXPECT_EQ(planet.GetSize(), (tVec3<float>{2, 2, 2}));
}

TEST(Planet, PopulationCurveRunsThroughItsPoints)
{
    struct cCase
    {
        float m_X;
        float m_Expected;
    };
    for (const cCase& c : {cCase{0, 0}, cCase{50, 1}, cCase{100, 2}, cCase{150, 3}, cCase{200, 4}, cCase{250, 7},
                           cCase{300, 10}, cCase{1000, 10}})
        EXPECT_FLOAT_EQ(cPlanet::PopulationCurve(100, 2, 200, 4, 300, 10, c.m_X), c.m_Expected) << c.m_X;
}

TEST_F(PlanetEconomy, ColonisingHandsThePlanetOverWithTheStartingEconomy)
{
    EXPECT_EQ(m_Planet.GetOwner(), &m_Player);
    EXPECT_EQ(m_Planet.m_Population, 500);
    EXPECT_EQ(m_Planet.m_Tax, 20);
    EXPECT_EQ(m_Planet.m_CapacitySliderWanted, 50);
    EXPECT_EQ(m_Planet.m_PopulationGrowthTimeRemaining, 20);
    EXPECT_EQ(m_System.m_EmpirePlanetNumberArray[m_Player.m_EmpireID], 0) << "counted only by the system's tick";
    m_World.Advance(1);
    EXPECT_EQ(m_System.m_EmpirePlanetNumberArray[m_Player.m_EmpireID], 1);
}

TEST_F(PlanetEconomy, PopulationGrowsAndPaysTax)
{
    // The tax that holds morale at 50: 80 - 30.
    m_Planet.SetTax(30);
    m_World.Advance(1);
    // The slow tick comes first: trunc(log10(50 - 30) x 20) = 26 people, and the owner's loyalty grows by 1.
    EXPECT_EQ(m_Planet.m_Population, 526);
    EXPECT_EQ(m_Planet.m_PopulationGrowth, 26);
    EXPECT_EQ(m_Planet.m_MoraleLoyalityModifierArray[m_Player.m_EmpireID], 1);
    EXPECT_EQ(m_Planet.m_MaxPopulation, 1000);

    // 30 % of the tax multiplier 10, times 526 people on the first part of the tax curve (1 at 1000): 1.578 a second.
    const float taxBefore = m_Planet.m_AktTax;
    const float incomeBefore = m_Player.m_NewIncome;
    m_World.Advance(2);
    EXPECT_FLOAT_EQ(m_Planet.m_AktTax - taxBefore, 2 * 1.578f);
    EXPECT_GT(m_Player.m_NewIncome, incomeBefore);

    // Morale has risen towards 51 meanwhile, so the next step, 20 s after the first, adds trunc(log10(21) x 21).
    m_World.Advance(17);
    EXPECT_EQ(m_Planet.m_Population, 553);
    EXPECT_EQ(m_Planet.m_PopulationGrowth, 27);
}

TEST_F(PlanetEconomy, MoraleApproachesItsTargetAndNeverRisesInBattle)
{
    m_Planet.SetTax(50); // a target of 30, and 1 of loyalty
    m_World.Advance(1);
    const float morale = m_Planet.m_Morale;
    m_World.Advance(4);
    EXPECT_FLOAT_EQ(m_Planet.m_Morale, morale - 2);
    m_Planet.SetTax(0); // a target of 81
    m_Planet.ColonyAttack();
    m_World.Advance(3);
    EXPECT_FLOAT_EQ(m_Planet.m_Morale, morale - 2) << "in battle morale only falls";
    m_World.Advance(30);
    EXPECT_GT(m_Planet.m_Morale, morale - 2) << "at peace again it rises";
}

TEST_F(PlanetEconomy, AtZeroMoraleThePlanetRevoltsToTheEmpireThatDamagedItMost)
{
    cEmpire& raider = m_World.AddEmpire("raider", 3);
    cEmpire& pirate = m_World.AddEmpire("pirate", 3);
    m_Planet.m_DamagedByEmpireArray.resize(4, 0);
    m_Planet.m_DamagedByEmpireTimeArray.resize(4, 0);
    for (const cEmpire* empire : {&raider, &pirate})
    {
        m_Planet.m_DamagedByEmpireArray[empire->m_EmpireID] = 40;
        m_Planet.m_DamagedByEmpireTimeArray[empire->m_EmpireID] = 100;
    }
    m_Planet.AddMorale(-1000, MORALE_BY_FIRE);
    EXPECT_EQ(m_Planet.GetOwner(), &raider) << "of two equal ones the lower index";
    EXPECT_EQ(m_Planet.m_Morale, cGameParameters::Get().PlanetTakeOver_Morale);
    EXPECT_EQ(m_Planet.m_MoraleChange, 0) << "the hand-over resets the economy";
    EXPECT_TRUE(HasAdvisorMessage("ING_15"));
}

TEST_F(PlanetEconomy, AConquestIsAnnouncedOnceAndNotAgainAfterALoad)
{
    cEmpire& raider = m_World.AddEmpire("raider", 3);
    m_Planet.SetOwner(&raider);
    m_Planet.m_DamagedByEmpireArray.resize(4, 0);
    m_Planet.m_DamagedByEmpireTimeArray.resize(4, 0);
    m_Planet.m_DamagedByEmpireArray[m_Player.m_EmpireID] = 40;
    m_Planet.m_DamagedByEmpireTimeArray[m_Player.m_EmpireID] = 100;
    m_Planet.AddMorale(-1000, MORALE_BY_FIRE);
    ASSERT_EQ(m_Planet.GetOwner(), &m_Player);
    const auto conquests = [] {
        int count = 0;
        for (const auto& entry : cMessages::Get().GetNormalQueue())
            count += entry->m_Definition->m_Identifier == "ING_16" ? 1 : 0;
        return count;
    };
    EXPECT_EQ(conquests(), 1);
    // Saved while it still waits to be read: it waits once in the loaded game too.
    m_World.SaveAndLoad();
    m_World.Advance(5);
    EXPECT_EQ(conquests(), 1);

    // Read and closed by the player, then saved: the loaded game has nothing to announce.
    while (cMessages::Get().ChooseCurrent())
        cMessages::Get().CloseMessage();
    m_World.SaveAndLoad();
    m_World.Advance(5);
    EXPECT_EQ(conquests(), 0);
    EXPECT_EQ(ProductsNamed<cPlanet>("Home").First()->GetOwner()->GetStringID(), CString("player"));
}

// A planet that no shot has hit for a while, whose tax leaves its people no morale: discontent breaks it, and the
// empire whose ships fired at it within two minutes, and have gone since, receives it. Both sides hear that
// discontent did it, not fire; a spy's propaganda and a diplomat's mission are named as well.
TEST_F(PlanetEconomy, ARevoltSaysWhatBrokeThePlanetsMoraleToBothSides)
{
    cEmpire& raider = m_World.AddEmpire("raider", 3);
    const auto damagedBy = [this](const cEmpire& empire) {
        m_Planet.m_DamagedByEmpireArray.assign(4, 0);
        m_Planet.m_DamagedByEmpireTimeArray.assign(4, 0);
        m_Planet.m_DamagedByEmpireArray[empire.m_EmpireID] = 40;
        m_Planet.m_DamagedByEmpireTimeArray[empire.m_EmpireID] = 100;
    };
    damagedBy(raider);
    m_Planet.SetTax(90);
    m_Planet.m_Morale = 3;
    ASSERT_FALSE(m_Planet.IsInBattle());
    m_World.Advance(10);
    ASSERT_EQ(m_Planet.GetOwner(), &raider);
    EXPECT_TRUE(HasAdvisorMessage("ING_15_DISCONTENT"));
    EXPECT_FALSE(HasAdvisorMessage("ING_15")) << "no fire broke it";
    EXPECT_EQ(m_Planet.GetRevoltCause(), MORALE_BY_DISCONTENT);
    m_Planet.SetOwner(&m_Player);
    EXPECT_FALSE(m_Planet.GetRevoltCause()) << "handed over by no revolt";

    struct cCase
    {
        eMoraleCause m_Cause;
        const char* m_Won;
    };
    for (const cCase& c : {cCase{MORALE_BY_FIRE, "ING_16"}, cCase{MORALE_BY_DISCONTENT, "ING_16_DISCONTENT"},
                           cCase{MORALE_BY_SPY, "ING_16_SPY"}, cCase{MORALE_BY_DIPLOMAT, "ING_16_DIPLOMAT"}})
    {
        m_Planet.SetOwner(&raider);
        damagedBy(m_Player);
        m_Planet.AddMorale(-1000, c.m_Cause);
        ASSERT_EQ(m_Planet.GetOwner(), &m_Player) << c.m_Won;
        EXPECT_TRUE(HasAdvisorMessage(c.m_Won));
        EXPECT_EQ(m_Planet.GetRevoltCause(), c.m_Cause) << "kept for who asks how the planet changed hands";
    }
}

TEST_F(PlanetEconomy, AtZeroMoraleWithoutRecentDamageNothingChanges)
{
    m_Planet.AddMorale(-1000, MORALE_BY_FIRE);
    EXPECT_EQ(m_Planet.GetOwner(), &m_Player);
    EXPECT_EQ(m_Planet.m_Morale, 0);
    EXPECT_EQ(m_Planet.m_MoraleChange, -1000) << "the change asked for, not the one made";
}

TEST_F(PlanetEconomy, APlanetWhosePeopleDieOutFallsToTheOwnerlessEmpire)
{
    m_Planet.AddPopulation(-496.0f);
    EXPECT_EQ(m_Planet.m_Population, 0);
    EXPECT_EQ(m_Planet.GetOwner(), &m_World.GetOwnerless());
    EXPECT_TRUE(HasAdvisorMessage("ING_9"));
}

TEST_F(PlanetEconomy, PopulationGainsStopAtTheLimitAndLossesAlwaysApply)
{
    m_World.Advance(1);
    m_Planet.AddPopulation(1000.0f);
    EXPECT_EQ(m_Planet.m_Population, 1000);
    m_Planet.AddPopulation(5.0f);
    EXPECT_EQ(m_Planet.m_Population, 1000);
    m_Planet.AddPopulation(-100.0f);
    EXPECT_EQ(m_Planet.m_Population, 900);
}

TEST_F(PlanetEconomy, ChangingOwnerEmptiesTheProductionQueue)
{
    m_Planet.GetProduction()->SetProduction(0, tProductPtr<cProductionItem>(new cProductionItem()));
    cEmpire& other = m_World.AddEmpire("other", 3);
    m_Planet.SetOwner(&other);
    EXPECT_EQ(m_Planet.GetProduction()->GetItemCount(), 0);
    EXPECT_EQ(m_Planet.m_Tax, 20);
    EXPECT_EQ(m_Planet.m_Morale, 50) << "above the take-over morale of 30, it stays";
}

namespace
{
/// A computer-led empire with its computer player, as a level's section makes one.
cEmpire& AddComputerPlayer(cSpaceWorld& world, const char* name)
{
    cEmpire& empire = world.AddEmpire(name, 3);
    const cInfAnalyzer level =
        cInfAnalyzer::FromText(CString("[") + name +
                                   "]\n{\nMoney = 0\nLogo = \"a.tga\"\nIsRealEmpire = 1\n"
                                   "LogoMdl = \"a.bmod\"\nRace = nobody\nColor = 0, 0, 0\nFlare = \"a\"\n}\n",
                               "level.inf");
    empire.ReadInstanceParameters(*level.GetRootSection().GetSection(name));
    return empire;
}

/// Counts, at every owner-change and change event of a planet, the computer players that would hear it.
class cHandOverWatch : public cRoot
{
public:
    void OnEvent()
    {
        ++m_Events;
        m_HeardByFormer += SubscriptionsOf(*m_Planet, m_Former);
        m_HeardByTaker += SubscriptionsOf(*m_Planet, m_Taker);
    }

    const cPlanet* m_Planet = nullptr;
    const cRoot* m_Former = nullptr;
    const cRoot* m_Taker = nullptr;
    int m_Events = 0;
    int m_HeardByFormer = 0;
    int m_HeardByTaker = 0;
};
} // namespace

TEST_F(PlanetEconomy, ComputerPlayersListenToAPlanetOnlyWhileTheyOwnItAndNotToItsChangeOfHands)
{
    cEmpire& former = AddComputerPlayer(m_World, "blue");
    cEmpire& taker = AddComputerPlayer(m_World, "green");
    ASSERT_TRUE(former.GetAIEmpire() && taker.GetAIEmpire());
    m_Planet.SetOwner(&former);
    ASSERT_EQ(SubscriptionsOf(m_Planet, former.GetAIEmpire()), 2) << "the finished item and the change";

    cHandOverWatch watch;
    watch.m_Planet = &m_Planet;
    watch.m_Former = former.GetAIEmpire();
    watch.m_Taker = taker.GetAIEmpire();
    for (const int event : {PLANET_EVENT_OWNER_CHANGED, int{ENTITY_EVENT_CHANGED}})
        m_Planet.GetEvents().Add(cEvent::Make<&cHandOverWatch::OnEvent>(event, &watch));
    m_Planet.SetOwner(&taker);
    EXPECT_GE(watch.m_Events, 2);
    EXPECT_EQ(watch.m_HeardByFormer, 0) << "the former owner stops listening before the planet tells of its change";
    EXPECT_EQ(watch.m_HeardByTaker, 0) << "the new owner listens from after it";
    EXPECT_EQ(SubscriptionsOf(m_Planet, former.GetAIEmpire()), 0);
    EXPECT_EQ(SubscriptionsOf(m_Planet, taker.GetAIEmpire()), 2);
    m_Planet.GetEvents().RemoveTarget(&watch);
}

TEST_F(PlanetEconomy, TerraformingChangesTheTypeAtTheModelTimeAndEndsLater)
{
    cPlanetType& rich = m_World.AddPlanetType("Rich", 200, 2);
    m_Type.m_TerraformWantedTargetNames[1] = "rich";
    m_Type.StartScenario();
    m_Player.GetResearch()->m_TerraformLevel = 2;
    m_World.Advance(1);
    ASSERT_TRUE(m_Planet.CanStartTerraforming());

    // Three steps asked, but the limit allows one.
    m_Planet.ChangePlanetType(true, 3);
    EXPECT_EQ(m_Planet.m_TerraformNewPlanetType, "rich");
    EXPECT_FALSE(m_Planet.CanStartTerraforming());
    m_World.Advance(2);
    EXPECT_EQ(m_Planet.m_PlanetType, &m_Type);
    m_World.Advance(2);
    EXPECT_EQ(m_Planet.m_PlanetType, &rich) << "at 4 s the model and the type change";
    EXPECT_EQ(m_Planet.m_MaxPopulation, 2000) << "the new type's share for humans";
    EXPECT_FALSE(m_Planet.m_TerraformNewPlanetType.IsEmpty());
    m_World.Advance(6);
    EXPECT_TRUE(m_Planet.m_TerraformNewPlanetType.IsEmpty()) << "at 10 s the effect ends";
}

TEST(Planet, APlanetOfNobodyTerraformsThroughTheLevelsOfTheOwnerlessEmpiresRace)
{
    cSpaceWorld world;
    world.AddPlanetType("Terran", 100);
    world.AddPlanetType("Rich", 200, 2);
    world.AddSolarSystem();
    cPlanet& planet = world.AddPlanet("Wild", "Rich");
    // As the levels give it, the ownerless empire is of the race "HUMAN".
    world.GetOwnerless().m_RaceID = 1;
    world.StartScenario();
    ASSERT_EQ(planet.GetOwner(), &world.GetOwnerless());

    planet.ChangePlanetType(false, 1);
    EXPECT_EQ(planet.m_TerraformNewPlanetType, "terran") << "a level down";
    world.Advance(10);
    EXPECT_EQ(planet.m_PlanetType->GetStringID(), "terran");

    planet.ChangePlanetType(true, 1);
    EXPECT_EQ(planet.m_TerraformNewPlanetType, "terran") << "no research of its own, so the type stays";
}

TEST_F(PlanetEconomy, ABuildingAddsItsModifiersAndADemolitionRefundsAQuarter)
{
    cInvention& dome = m_World.AddInvention("dome", m_Player, true);
    dome.AddModifierPair(tProductPtr<cModifierPair>(new cModifierPair("MAX_POPULATION", 50)));
    dome.m_ProductionCostArray = {1000};
    m_Planet.AddBuilding(&dome);
    ASSERT_EQ(m_Planet.GetBuildingCount(), 1);
    EXPECT_EQ(m_Planet.m_MaxPopulation, 1500);

    const float moneyBefore = m_Player.m_Money;
    m_Planet.DestroyBuilding_SP(0);
    EXPECT_EQ(m_Planet.GetBuildingCount(), 0);
    EXPECT_FLOAT_EQ(m_Player.m_Money - moneyBefore, 250.0f * m_Player.m_DifficultyTAX);
}

TEST_F(PlanetEconomy, AnEmpiresModifiersReachEachPlanetAtItsOwnRecalculation)
{
    cPlanet& second = m_World.AddPlanet("Second", "Terran");
    second.Colonise(&m_Player, 500);
    cInvention& dome = m_World.AddInvention("dome", m_Player, true);
    dome.AddModifierPair(tProductPtr<cModifierPair>(new cModifierPair("TAX", 5)));

    m_Player.m_Modifiers[MODIFIER_TAX] = 30;
    EXPECT_EQ(m_Planet.GetModifier(MODIFIER_TAX), 0);
    m_Planet.AddBuilding(&dome);
    EXPECT_EQ(m_Planet.GetModifier(MODIFIER_TAX), 35);
    EXPECT_EQ(second.GetModifier(MODIFIER_TAX), 0) << "the other planet waits for its own slow tick";

    m_Player.m_Modifiers[MODIFIER_TAX] = 10;
    second.RecalculateModifiers();
    EXPECT_EQ(second.GetModifierEntry(MODIFIER_TAX).m_Empire, 10);
    EXPECT_EQ(m_Planet.GetModifier(MODIFIER_TAX), 35);
    m_Planet.DestroyBuilding_SP(0);
    m_Planet.RecalculateModifiers();
    EXPECT_EQ(m_Planet.GetModifier(MODIFIER_TAX), 10);
}

TEST_F(PlanetEconomy, ADemolitionOutsideTheListChangesNothing)
{
    cInvention& dome = m_World.AddInvention("dome", m_Player, true);
    m_Planet.AddBuilding(&dome);
    const float money = m_Player.m_Money;
    for (int index : {-1, 1, 1000000})
        m_Planet.DestroyBuilding_SP(index);
    EXPECT_EQ(m_Planet.GetBuildingCount(), 1);
    EXPECT_EQ(m_Player.m_Money, money);
}

TEST_F(PlanetEconomy, AModifierOfAnUnknownTypeAppliesToNothing)
{
    cInvention& odd = m_World.AddInvention("odd", m_Player, true);
    odd.AddModifierPair(tProductPtr<cModifierPair>(new cModifierPair("PRODUCTON", 10)));
    m_Planet.AddBuilding(&odd);
    for (int type = 0; type < MODIFIER_TYPE_COUNT; ++type)
        EXPECT_EQ(m_Planet.GetModifier(type), 0) << type;
}

TEST_F(PlanetEconomy, TheRedirectEndsWithItsTargetAndPointsNeverAtThePlanet)
{
    cPlanet& a = m_World.AddPlanet("A", "Terran");
    cPlanet& b = m_World.AddPlanet("B", "Terran");
    m_Planet.SetProductionRedirectTarget(&m_Planet);
    EXPECT_EQ(m_Planet.GetProductionRedirectTarget(), nullptr);

    m_Planet.SetProductionRedirectTarget(&a);
    m_Planet.SetProductionRedirectTarget(&b);
    a.FireChanged(ENTITY_PARAM_ALL);
    EXPECT_EQ(m_Planet.GetProductionRedirectTarget(), &b) << "the old target no longer reaches the planet";
    b.FireChanged(ENTITY_PARAM_ALL);
    EXPECT_EQ(m_Planet.GetProductionRedirectTarget(), nullptr);
}

TEST_F(PlanetEconomy, SabotageSwitchesTheRadarOff)
{
    EXPECT_EQ(m_Planet.GetRadarRange(), 1000);
    m_Planet.m_SabotageRadarTime = 5;
    EXPECT_EQ(m_Planet.GetRadarRange(), 0);
}

TEST(PlanetLevelEnd, PlanetsOutlivingTheirEmpiresTouchNoneOfThem)
{
    cSpaceWorld world;
    cEmpire& player = world.AddEmpire("player", 2);
    cEmpire& rival = world.AddEmpire("rival", 3);
    world.AddPlanetType("Terran", 100);
    world.AddSolarSystem();
    cPlanet& home = world.AddPlanet("Home", "Terran");
    cPlanet& away = world.AddPlanet("Away", "Terran");
    cInvention& dome = world.AddInvention("dome", player, true);
    world.StartScenario();
    home.Colonise(&player, 500);
    away.Colonise(&rival, 500);
    home.AddBuilding(&dome);
    home.GetProduction()->SetProduction(0, tProductPtr<cProductionItem>(new cProductionItem()));

    // Empires and inventions go before the planets, as the product holder orders them.
    world.EndLevel();
    SUCCEED();
}

TEST_F(PlanetEconomy, ASavedPlanetComesBackWithItsState)
{
    cInvention& dome = m_World.AddInvention("dome", m_Player, true);
    dome.AddModifierPair(tProductPtr<cModifierPair>(new cModifierPair("MAX_POPULATION", 50)));
    m_Planet.AddBuilding(&dome);
    m_Planet.SetTax(35);
    m_World.Advance(25);
    const std::vector<std::byte> before = cDesyncState::Build();

    m_World.SaveAndLoad();
    EXPECT_EQ(cDesyncState::Build(), before);
    const cPlanet* planet = ProductsNamed<cPlanet>("Home").First();
    ASSERT_NE(planet, nullptr);
    EXPECT_EQ(planet->GetBuildingCount(), 1);
    EXPECT_EQ(planet->GetModifier(MODIFIER_MAX_POPULATION), 50);
    EXPECT_EQ(planet->m_Tax, 35);
}

TEST_F(PlanetEconomy, ALoadedWorldKnowsItsOwnerlessPlanetsAndKeepsEachPlanetsModifiersCurrent)
{
    m_World.AddPlanet("Free", "Terran");
    m_World.SaveAndLoad();
    cPlanet* home = ProductsNamed<cPlanet>("Home").First();
    const cPlanet* free = ProductsNamed<cPlanet>("Free").First();
    cEmpire* player = ProductsNamed<cEmpire>("player").First();
    ASSERT_TRUE(home && free && player);
    // A planet that some empire holds says so; only an ownerless one speaks of colonising it.
    const CString held = "#iC_ENTITY_19#";
    EXPECT_NE(free->GetColonisationInfoText(*player), held);
    EXPECT_EQ(home->GetColonisationInfoText(*player), held);

    // The loaded planet holds a copy of its own; the loaded empire's first change must still reach it.
    home->RecalculateModifiers();
    player->m_Modifiers[MODIFIER_TAX] = 20;
    home->RecalculateModifiers();
    EXPECT_EQ(home->GetModifierEntry(MODIFIER_TAX).m_Empire, 20);
}

TEST_F(PlanetEconomy, ALoadedPlanetLeavesWhatAimsAtItAlone)
{
    // The satellite's model is the one whose textures the small world has.
    Testing::cShipStage::WriteType(
        "Cruiser", Testing::cShipStage::ShipType(1, {{"Model", "\"gfx/spaceentity/ship/satellite.bmod\""}}));
    auto* ship = KindCast<cShip>(cFactory::Get().CreateProduct("Cruiser").release());
    ship->SetOwner(&m_Player);
    ship->FinishCreation();
    ship->SetSolarSystem(0);
    ship->SetAutoAttackTarget(&m_Planet, nullptr);
    const int shipID = ship->GetID();

    m_World.SaveAndLoad();
    const cShip* loaded = FindProductByID<cShip>(shipID);
    ASSERT_NE(loaded, nullptr);
    cPlanet* home = ProductsNamed<cPlanet>("Home").First();
    EXPECT_EQ(loaded->GetAutoAttackTarget(), home)
        << "the loaded model is the saved one, and so are the nodes that ships and shots aim at";
    // A building that goes lets the ship go, as it did before the save.
    home->GetEvents().Fire(ENTITY_EVENT_BUILDINGS_CHANGED, ENTITY_PARAM_ALL);
    EXPECT_EQ(loaded->GetAutoAttackTarget(), nullptr);
}

TEST_F(PlanetEconomy, TheSlowTickFadesDamageAndMovesLoyaltyForEveryEmpire)
{
    const int owner = m_Player.m_EmpireID;
    const int other = 1 - owner;
    // Lists as long as the world's list of empires, and a damage list that a save game left longer.
    for (const size_t damages : {size_t{2}, size_t{3}})
    {
        m_Planet.m_DamagedByEmpireArray.assign(damages, 10);
        m_Planet.m_DamagedByEmpireTimeArray.assign(2, 15);
        m_Planet.m_DamagedByEmpireTimeArray[owner] = 100;
        m_Planet.m_MoraleLoyalityModifierArray[owner] = 19.5f;
        m_Planet.m_MoraleLoyalityModifierArray[other] = 3;
        m_Planet.RefereshRare();
        EXPECT_EQ(m_Planet.m_DamagedByEmpireArray, std::vector<float>(damages, 9)) << damages;
        EXPECT_EQ(m_Planet.m_DamagedByEmpireTimeArray[owner], 80) << damages;
        EXPECT_EQ(m_Planet.m_DamagedByEmpireTimeArray[other], 0) << damages;
        EXPECT_EQ(m_Planet.m_MoraleLoyalityModifierArray[owner], 20) << damages;
        EXPECT_EQ(m_Planet.m_MoraleLoyalityModifierArray[other], 2) << damages;
    }
}

TEST_F(PlanetEconomy, GrowthFollowsMoraleAboveThirty)
{
    struct cCase
    {
        float m_Morale;
        float m_Growth;
    };
    // trunc(log10(|m - 30|) x (m - 30)) beyond 10 either way, up to the highest morale.
    for (const cCase& c : {cCase{0, -44}, cCase{30, 0}, cCase{35, 5}, cCase{100, 129}, cCase{200, 379}})
    {
        m_Planet.m_Population = 500;
        m_Planet.m_Morale = c.m_Morale;
        m_Planet.m_PopulationGrowthTimeRemaining = 0;
        m_Planet.RefereshRare();
        EXPECT_EQ(m_Planet.m_PopulationGrowth, c.m_Growth) << c.m_Morale;
        EXPECT_EQ(m_Planet.m_Population, 500 + c.m_Growth) << c.m_Morale;
    }
}

TEST_F(PlanetEconomy, HitsOnTheSurfaceKillPeopleAndAreRememberedByAttacker)
{
    cEmpire& rival = m_World.AddEmpire("rival", 3);
    cPlanet& base = m_World.AddPlanet("Base", "Terran");
    base.Colonise(&rival, 500);
    m_Planet.m_MaxPopulation = 1000;
    m_Planet.m_Population = 1000;
    // The empire came after the planet, which a level never does.
    m_Planet.m_DamagedByEmpireArray.resize(3, 0);
    m_Planet.m_DamagedByEmpireTimeArray.resize(3, 0);

    struct cCase
    {
        const char* m_Attacker;
        cPlanet* m_Source;
        float m_Population;
        bool m_InBattle;
    };
    for (const cCase& c :
         {cCase{"own", &m_Planet, 1000, false}, cCase{"none", nullptr, 900, false}, cCase{"rival", &base, 800, true}})
    {
        auto shot = tProductPtr<cBulletEntity>(new cBulletEntity());
        shot->SetSource(c.m_Source, nullptr);
        const float morale = m_Planet.m_Morale;
        m_Planet.DamagePopulation(100, shot.get());
        EXPECT_EQ(m_Planet.m_Population, c.m_Population) << c.m_Attacker;
        EXPECT_EQ(m_Planet.IsInBattle(), c.m_InBattle) << c.m_Attacker;
        // A hit that lands costs 100 x 50 / (people left + 100) of morale.
        const float expected = c.m_Population < 1000 ? morale - 100 * 50 / (c.m_Population + 100) : morale;
        EXPECT_FLOAT_EQ(m_Planet.m_Morale, expected) << c.m_Attacker;
    }
    EXPECT_EQ(m_Planet.m_DamagedByEmpireArray[rival.m_EmpireID], 100);
    EXPECT_EQ(m_Planet.m_DamagedByEmpireTimeArray[rival.m_EmpireID], 120);

    auto shot = tProductPtr<cBulletEntity>(new cBulletEntity());
    shot->SetSource(&base, nullptr);
    m_Planet.DamageHP1(1e6f, shot.get());
    EXPECT_EQ(m_Planet.GetHP(), 1.0f) << "a planet is never destroyed";
}

TEST_F(PlanetEconomy, TheOrbitRingRunsThroughThePlanetAroundItsCentre)
{
    cPlanet& moon = m_World.AddPlanet("Moon", "Terran", 0, "Pos = 3000, 4000, 0\nOrbitsAround = \"Home\"");
    moon.StartScenario();
    ASSERT_EQ(moon.GetOrbitsAround(), &m_Planet);
    cPlanet::cOrbitRing ring;
    ASSERT_TRUE(moon.ComputeOrbitRing(ring));
    EXPECT_FLOAT_EQ(ring.m_Radius, 5000);
    // Both in the plane z = 0 and no tilt: the ring lies in that plane.
    EXPECT_NEAR(std::abs(ring.m_Normal.z), 1, 1e-5f);
    EXPECT_FALSE(m_Planet.ComputeOrbitRing(ring)) << "no centre, no ring";

    // Seen from straight above the ring shows at half strength, edge on not at all.
    cCamera& camera = m_System.GetCameraEntity()->GetSceneCamera();
    camera.m_Eye = {0, 0, 10000};
    camera.m_Target = {0, 0, 0};
    ASSERT_TRUE(moon.ComputeOrbitRing(ring));
    EXPECT_EQ(ring.m_Alpha, 128);
    camera.m_Eye = {0, -10000, 0};
    ASSERT_TRUE(moon.ComputeOrbitRing(ring));
    EXPECT_EQ(ring.m_Alpha, 0);
}

namespace
{
/// The star map's modes as a test sets them, and what the planets ask it to draw.
class cOverlayRecorder : public cNullGameUI
{
public:
    cOverlayRecorder() { SetGameUI(this); }
    ~cOverlayRecorder() override
    {
        SetGameUI(nullptr);
        ResetViewModes();
        DebugDisplayMode = 0;
    }

    void DrawOrbitRing(const cEntity& planet, const tVec3<float>&, const tVec3<float>&, float radius, uint32_t color,
                       float) override
    {
        m_Rings.push_back({planet.GetStringID(), radius, color});
    }
    void DrawProjectedArrow(const cEntity& entity, const tVec3<float>&, const tVec3<float>& to, float headWidth, float,
                            float, uint32_t color) override
    {
        m_Lines.push_back({entity.GetStringID(), to.Length(), color});
        m_HeadWidths.push_back(headWidth);
    }

    struct sMark
    {
        CString m_Planet;
        float m_Size;
        uint32_t m_Color;
    };
    std::vector<sMark> m_Rings;
    std::vector<sMark> m_Lines;
    std::vector<float> m_HeadWidths;
};
} // namespace

TEST_F(PlanetEconomy, TheZoomedOutMapShowsOrbitRingsAndThePlayersRedirectLines)
{
    cOverlayRecorder map;
    cEmpire& rival = m_World.AddEmpire("rival", 3);
    cPlanet& moon = m_World.AddPlanet("Moon", "Terran", 0, "Pos = 3000, 4000, 0\nOrbitsAround = \"Home\"");
    moon.StartScenario();
    moon.Colonise(&rival, 500);
    cCamera& camera = m_System.GetCameraEntity()->GetSceneCamera();
    camera.m_Eye = {0, 0, 10000};
    camera.m_Target = {0, 0, 0};
    m_Planet.SetProductionRedirectTarget(&moon);
    moon.SetProductionRedirectTarget(&m_Planet);
    const auto refresh = [&] {
        map.m_Rings.clear();
        map.m_Lines.clear();
        m_Planet.RefreshGfx();
        moon.RefreshGfx();
    };

    refresh();
    EXPECT_TRUE(map.m_Rings.empty() && map.m_Lines.empty()) << "only the zoomed-out map shows them";

    ViewModes().m_ZoomOut = true;
    refresh();
    ASSERT_EQ(map.m_Rings.size(), 1u) << "only the moon has a centre";
    EXPECT_EQ(map.m_Rings[0].m_Planet, moon.GetStringID());
    EXPECT_FLOAT_EQ(map.m_Rings[0].m_Size, 5000);
    EXPECT_EQ(map.m_Rings[0].m_Color, 0x80FFFFFFu) << "seen from above, at half strength";
    ASSERT_EQ(map.m_Lines.size(), 2u) << "the rival's redirect is not the player's to see";
    for (const cOverlayRecorder::sMark& line : map.m_Lines)
    {
        EXPECT_EQ(line.m_Planet, m_Planet.GetStringID());
        EXPECT_FLOAT_EQ(line.m_Size, 5000) << "to the moon";
        EXPECT_EQ(line.m_Color, 0x40808080u);
    }

    m_World.GetWorld().m_AnimMode = true;
    DebugDisplayMode = 1;
    refresh();
    EXPECT_TRUE(map.m_Rings.empty()) << "no ring in the scripted camera's pictures";
    EXPECT_EQ(map.m_Lines.size(), 4u) << "the developers' display shows every redirect";
}

TEST_F(PlanetEconomy, AJumpNodeShowsThePlayersRedirectArrowOnlyWhileTheMapHighlightsOrders)
{
    cOverlayRecorder map;
    cEmpire& rival = m_World.AddEmpire("rival", 3);
    m_Planet.SetPosition({3000, 4000, 0});
    cJumpNode node;
    node.SetStringID("gate");
    node.m_JumpRedirectTargetArray.resize(std::max(m_Player.m_EmpireID, rival.m_EmpireID) + 1);
    node.SetJumpRedirectTarget(rival.m_EmpireID, &m_Planet);
    ViewModes().m_ArrowKeyHeld = true;
    node.RefreshGfx();
    EXPECT_TRUE(map.m_Lines.empty()) << "the rival's redirect is not the player's to see";

    node.SetJumpRedirectTarget(m_Player.m_EmpireID, &m_Planet);
    ViewModes().m_ArrowKeyHeld = false;
    node.RefreshGfx();
    EXPECT_TRUE(map.m_Lines.empty()) << "only while the map highlights orders";

    ViewModes().m_ZoomOut = true;
    node.RefreshGfx();
    ASSERT_EQ(map.m_Lines.size(), 2u);
    for (const cOverlayRecorder::sMark& line : map.m_Lines)
    {
        EXPECT_EQ(line.m_Planet, "gate");
        EXPECT_FLOAT_EQ(line.m_Size, 5000) << "to the target";
        EXPECT_EQ(line.m_Color, 0x40808080u);
    }
    EXPECT_THAT(map.m_HeadWidths, testing::ElementsAre(8.5f, 7.5f));
}

TEST(Planet, TheLocalPlayerSeesTheDetailsOfOwnAlliedAndRecentlySeenPlanets)
{
    cSpaceWorld world;
    cEmpire& player = world.AddEmpire("player", 2);
    cEmpire& rival = world.AddEmpire("rival", 3);
    world.AddPlanetType("Terran", 100);
    world.AddSolarSystem();
    cPlanet& home = world.AddPlanet("Home", "Terran");
    cPlanet& foreign = world.AddPlanet("Foreign", "Terran");
    world.StartScenario();
    home.Colonise(&player, 100);
    foreign.Colonise(&rival, 100);

    EXPECT_TRUE(home.CanOwnEmpireSeeInfo());
    EXPECT_FALSE(foreign.CanOwnEmpireSeeInfo());
    foreign.m_PlanetInfoTimeArray[player.m_EmpireID] = 5;
    EXPECT_TRUE(foreign.CanOwnEmpireSeeInfo());
    foreign.m_PlanetInfoTimeArray[player.m_EmpireID] = 0;
    rival.SetRelation(player, RELATION_ALLIANCE, true);
    ASSERT_EQ(rival.GetRelation(player), RELATION_ALLIANCE);
    EXPECT_TRUE(foreign.CanOwnEmpireSeeInfo());
}

namespace
{
/// Ten minutes of two empires' planets, one of them in revolt and one dying out, hashed every ten seconds.
std::vector<uint64_t> PlayPlanets(double step)
{
    cProductHolder::Get().GetSequenceCounters() = {};
    cSpaceWorld world;
    RandomSeed(7);
    cEmpire& player = world.AddEmpire("player", 2);
    cEmpire& rival = world.AddEmpire("rival", 3);
    world.AddPlanetType("Terran", 100);
    world.AddPlanetType("Poor", 0);
    world.AddSolarSystem();
    cPlanet& home = world.AddPlanet("Home", "Terran");
    cPlanet& restless = world.AddPlanet("Restless", "Terran", 0, "Pos = 5000, 0, 0");
    cPlanet& barren = world.AddPlanet("Barren", "Poor", 0, "Pos = 0, 5000, 0");
    world.StartScenario();
    home.Colonise(&player, 400);
    restless.Colonise(&player, 800);
    barren.Colonise(&rival, 200);
    restless.SetTax(100);
    restless.m_DamagedByEmpireArray[rival.m_EmpireID] = 50;
    restless.m_DamagedByEmpireTimeArray[rival.m_EmpireID] = 1000;
    cGameParameters::Get().PopulationGrowthRandomizer = 5;

    std::vector<uint64_t> hashes;
    for (int i = 0; i < 60; ++i)
    {
        world.Advance(10, step);
        hashes.push_back(cDesyncState::Hash(cDesyncState::Build()));
    }
    EXPECT_EQ(restless.GetOwner(), &rival) << "the tax drove it to revolt";
    EXPECT_EQ(barren.GetOwner(), &world.GetOwnerless()) << "a world where its people cannot live";
    return hashes;
}
} // namespace

TEST(PlanetRepeatability, TheSameGameGivesTheSameStateWhateverTheStepsOfTime)
{
    const std::vector<uint64_t> bySeconds = PlayPlanets(1.0);
    EXPECT_EQ(PlayPlanets(1.0), bySeconds);
    EXPECT_EQ(PlayPlanets(0.05), bySeconds);
}

TEST_F(PlanetEconomy, HeroesLendTheirModifiersByWhereTheyLead)
{
    cPlanet& neighbour = m_World.AddPlanet("Neighbour", "Terran", 0, "Pos = 5000, 0, 0");
    neighbour.Colonise(&m_Player, 100);
    auto& governor = static_cast<cHero&>(*cFactory::Get().CreateProduct("Hero").release());
    governor.m_Owner = &m_Player;
    governor.m_AssignMode = HERO_PLANET;
    governor.m_AssignSpaceEntity.Set(&m_Planet);
    governor.m_LocalModifiers.assign(MODIFIER_TYPE_COUNT, 0);
    governor.m_SystemModifiers.assign(MODIFIER_TYPE_COUNT, 0);
    governor.m_EmpireModifiers.assign(MODIFIER_TYPE_COUNT, 0);
    governor.m_LocalModifiers[MODIFIER_TAX] = 20;
    governor.m_SystemModifiers[MODIFIER_TAX] = 5;

    m_Planet.RecalculateModifiers();
    neighbour.RecalculateModifiers();
    EXPECT_EQ(m_Planet.GetModifier(MODIFIER_TAX), 20) << "the planet that it leads";
    EXPECT_EQ(neighbour.GetModifier(MODIFIER_TAX), 5) << "another of its owner's in the same system";

    governor.m_InjureTime = 10;
    m_Planet.RecalculateModifiers();
    EXPECT_EQ(m_Planet.GetModifier(MODIFIER_TAX), 0) << "an injured hero lends nothing";
}

TEST(Planet, TheLookSetsGlowAndTheShareOfTheModelThatIsGround)
{
    cSpaceWorld world;
    world.AddPlanetType("Terran", 100);
    world.AddSolarSystem();
    cPlanet& clear = world.AddPlanet("Clear", "Terran");
    cPlanet& cloudy = world.AddPlanet("Cloudy", "Terran", 0, R"([PlanetModelInfo]
{
    Modelname = "planet_norm"
    Cloud1State = 1
    GlowColor = 255, 128, 0
})");
    ASSERT_NE(cloudy.GetModel(), nullptr);
    EXPECT_FLOAT_EQ(cloudy.GetRadius() / clear.GetRadius(), 0.6f / 0.9f) << "clouds reach further than the ground";
    EXPECT_FLOAT_EQ(clear.GetOuterRadius(), clear.GetRadius() * 1.2f + 50);

    // The model is scaled by the Diameter, and so is the radius that ships hold off by and the map shows.
    cPlanet& large = world.AddPlanet("Large", "Terran", 0, "Diameter = 3000");
    EXPECT_FLOAT_EQ(large.GetRadius() / clear.GetRadius(), 3000.0f / 1000.0f);
    const cMaterial* air = cloudy.GetModel()->GetMaterial(1);
    ASSERT_NE(air, nullptr);
    ASSERT_NE(air->GetPass(1), nullptr);
    EXPECT_EQ(air->GetPass(1)->TextureFactor, argb(0xFF, 0xFF, 0x80, 0x00));
    EXPECT_NE(clear.GetModel()->GetMaterial(1)->GetPass(1)->TextureFactor, argb(0xFF, 0xFF, 0x80, 0x00))
        << "each planet has a material of its own";
}

TEST_F(PlanetEconomy, CityLightsShineAboveTheirPopulationLimit)
{
    const auto lights = [&] {
        const cMaterialPass* pass = m_Planet.GetModel()->GetMaterial(0)->GetPass(1);
        return pass && pass->GetLayerCount() > 0 ? pass->GetLayer(0).ColorOp : std::nullopt;
    };
    const auto isLeftOut = [&] { return m_Planet.GetModel()->GetMaterial(0)->GetPass(1)->IsIdle(); };
    m_World.Advance(1);
    EXPECT_EQ(lights(), eTextureOp::Disable);
    EXPECT_TRUE(isLeftOut()) << "the pass adds a colour of alpha 0";
    m_Planet.m_Population = 1500;
    m_World.Advance(1);
    EXPECT_EQ(lights(), eTextureOp::SelectArg1);
    EXPECT_FALSE(isLeftOut());
}

TEST(Planet, TheLooksTexturesReplaceTheModelsOwnOnTheirStages)
{
    cSpaceWorld world;
    world.AddPlanetType("Terran", 100);
    world.AddSolarSystem();
    const cPlanet& plain = world.AddPlanet("Plain", "Terran");
    const cPlanet& dressed = world.AddPlanet("Dressed", "Terran", 0, R"([PlanetModelInfo]
{
    Modelname = "planet_norm"
    DiffuseTexture = "planet_dark.dds"
    CloudTexture = "planet_limb.dds"
})");
    const auto texture = [](const cPlanet& planet, int material, int pass, int stage) {
        return planet.GetModel()->GetMaterial(material)->GetPass(pass)->GetLayer(stage).GetTexture();
    };
    ASSERT_NE(texture(dressed, 0, 0, 0), nullptr);
    EXPECT_TRUE(texture(dressed, 0, 0, 0)->GetName().Contains("planet_dark"));
    EXPECT_TRUE(texture(dressed, 2, 0, 0)->GetName().Contains("planet_limb")) << "clouds on every kind of ground";
    EXPECT_FALSE(texture(plain, 0, 0, 0)->GetName().Contains("planet_dark")) << "the other planet keeps its own";
}

TEST_F(PlanetEconomy, ProductionPaysForAutomaticTerraformingOnlyWhereResearchAllowsIt)
{
    m_World.AddPlanetType("Rich", 200, 2);
    m_Type.m_TerraformWantedTargetNames[1] = "rich";
    m_Type.StartScenario();
    m_Player.GetResearch()->m_TerraformLevel = 2;
    m_World.Advance(1);

    // The capacity of 100 points spent twice over: the step is due, but not without the research.
    m_Planet.AdvanceAutoTerraforming(200);
    EXPECT_EQ(m_Planet.m_AutoTerraformingRemainingTime, -100);
    m_World.Advance(20);
    EXPECT_TRUE(m_Planet.m_TerraformNewPlanetType.IsEmpty());
    EXPECT_EQ(m_Planet.m_AutoTerraformingRemainingTime, -100);

    m_Player.GetResearch()->m_AutoTerraform = true;
    m_World.Advance(20);
    EXPECT_TRUE(m_Planet.m_AutoTerraformingState);
    EXPECT_EQ(m_Planet.m_AutoTerraformingRemainingTime, 60) << "the step's time";
    EXPECT_EQ(m_Planet.m_TerraformNewPlanetType, "rich");
    m_Planet.AdvanceAutoTerraforming(500);
    EXPECT_EQ(m_Planet.m_AutoTerraformingRemainingTime, 60) << "production points do not count while a step runs";
}

TEST_F(PlanetEconomy, ABuildingThatLostItsInventionAddsAndCostsNothing)
{
    cInvention& dome = m_World.AddInvention("dome", m_Player, true);
    dome.AddModifierPair(tProductPtr<cModifierPair>(new cModifierPair("MAX_POPULATION", 50)));
    dome.m_ProductionCostArray = {1000};
    dome.m_UpkeepCost = 10;
    m_Planet.AddBuilding(&dome);
    ASSERT_EQ(m_Planet.GetModifier(MODIFIER_MAX_POPULATION), 50);

    // As after a load that could not find its invention again.
    m_Planet.GetBuildingAt(0)->m_BuildingInvention = nullptr;
    m_Planet.RefereshRare();
    EXPECT_EQ(m_Planet.GetModifier(MODIFIER_MAX_POPULATION), 0);
    EXPECT_EQ(m_Planet.GetBuildingCost(0), 0);
    EXPECT_EQ(m_Planet.m_UpkeepCost, 0);
    const float money = m_Player.m_Money;
    m_Planet.DestroyBuilding_SP(0);
    EXPECT_EQ(m_Player.m_Money, money);
    EXPECT_EQ(m_Planet.GetBuildingCount(), 0);
}

TEST_F(PlanetEconomy, AModelNameThatLeavesTheProgramsFoldersGivesThePlainModel)
{
    const CString plain = cPlanetModelInfo().m_Modelname;
    for (const char* name : {"../../../outside", "/abs/planet", "c:planet"})
    {
        m_Planet.m_PlanetModelInfo.m_Modelname = name;
        m_Planet.BuildModel();
        EXPECT_EQ(m_Planet.m_PlanetModelInfo.m_Modelname, plain) << name;
        EXPECT_NE(m_Planet.GetModel(), nullptr) << name;
    }
}
