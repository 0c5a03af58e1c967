#include "COMMON/Factory/Products.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Save/DesyncState.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/EconomyCommands.h"
#include "game/Settings/GameParameters.h"
#include "tests/game/Entities/Empire/Support/ProductionStage.h"
#include "tests/game/Entities/Support/SpaceWorld.h"
#include "tests/game/EntityAssistantClasses/Support/FormationFiles.h"

#include <gmock/gmock.h>

#include <array>
#include <filesystem>

using testing::ElementsAre;

namespace
{
/// A peer that the session does not know leads no empire.
constexpr Network::cClientNumber STRANGER = 3;

/// Skiffs of 200 points for 500 money at a planet of 40 points a second: 4 points and 10 money a tick, a unit every
/// 5 seconds. The tick runs once when it is registered, then ten times a second.
class ProductionQueue : public testing::Test, protected cProductionStage
{
protected:
    static constexpr float START_MONEY = 10000;

    ProductionQueue()
    {
        cGameParameters::Get().MoraleStopProductionLimit = 0;
        m_Invention->m_FullProductionPoint = 200;
        m_Invention->m_FullProductionCost = 500;
        m_Planet->m_ProductionCapacity = 40;
        m_Planet->m_Morale = 50;
        m_Empire->m_Money = START_MONEY;
    }

    cProduction& Queue() const { return *m_Planet->GetProduction(); }

    tProductPtr<cProductionItem> Entry(int number, cGroup* group = nullptr) const
    {
        return tProductPtr<cProductionItem>(new cProductionItem(number, group, m_Invention.get(), 0));
    }

    float Spent() const { return START_MONEY - m_Empire->m_Money; }
};
} // namespace

TEST_F(ProductionQueue, BuildsAGroupOfShipsAndSendsItToTheRedirectTarget)
{
    m_World.GetWorld().SetOwnEmpire(m_Empire);
    tProductPtr<cPlanet> target(new cPlanet);
    target->AssignNewID();
    target->SetPosition(tVec3<float>(5000, 0, 0));
    m_Planet->SetProductionRedirectTarget(target.get());

    Queue().SetProduction(0, Entry(3));
    cShip* first = Queue().GetShipUnderProduction();
    ASSERT_NE(first, nullptr);
    cGroup* group = first->GetGroup();
    EXPECT_TRUE(first->m_UnderProduction);
    EXPECT_TRUE(group->m_ProductionTarget);
    EXPECT_FALSE(Queue().m_IsTimerStarted) << "nothing ticks before the scenario starts";

    Queue().StartScenario();
    m_World.Play(5);
    EXPECT_FALSE(first->m_UnderProduction);
    ASSERT_NE(Queue().GetShipUnderProduction(), nullptr);
    EXPECT_NE(Queue().GetShipUnderProduction(), first);
    EXPECT_EQ(Queue().GetShipUnderProduction()->GetGroup(), group) << "later ships join the entry's group";
    EXPECT_TRUE(NullGameUI().GetGeneralMessages().empty());

    m_World.Play(10);
    EXPECT_EQ(Queue().GetItemCount(), 0);
    EXPECT_FALSE(Queue().m_IsTimerStarted);
    EXPECT_EQ(Queue().GetShipUnderProduction(), nullptr);
    EXPECT_EQ(group->GetShipCount(), 3);
    for (const cShip* ship : group->GetMembers())
        EXPECT_FALSE(ship->m_UnderProduction);
    EXPECT_FALSE(group->m_ProductionTarget);
    EXPECT_FLOAT_EQ(Spent(), 1500);
    EXPECT_FLOAT_EQ(m_Empire->m_NewNeededProductionMoney, 1500);
    EXPECT_THAT(NullGameUI().GetGeneralMessages(), ElementsAre("ing_25"));
    EXPECT_EQ(group->GetController().m_TargetPos, target->GetPosition()) << "the finished group moves on";

    m_Planet->SetProductionRedirectTarget(nullptr);
    Queue().SetProduction(0, Entry(1));
    EXPECT_TRUE(Queue().m_IsTimerStarted) << "an edit registers the tick again";
}

TEST_F(ProductionQueue, AnInsertedAndRemovedEntryBuysNoUnitCheaper)
{
    Queue().StartScenario();
    Queue().SetProduction(0, Entry(1));
    const int firstGroup = Queue().GetShipUnderProduction()->GetGroup()->GetID();
    m_World.Play(2);
    ASSERT_GT(Queue().GetProgress(), 0.4F);

    // The displaced unit is refunded and its ship goes without a wreck.
    Queue().AddProduction(0, Entry(1));
    EXPECT_FLOAT_EQ(Spent(), 0);
    EXPECT_EQ(FindProductByID<cGroup>(firstGroup), nullptr);
    ASSERT_EQ(Queue().GetItemCount(), 2);
    EXPECT_FLOAT_EQ(Queue().GetItem(1)->m_RemainingProductionPoint, 200);

    Queue().RemoveItem(0);
    m_World.Play(5);
    EXPECT_EQ(Queue().GetItemCount(), 0);
    EXPECT_FLOAT_EQ(Spent(), 500) << "the whole unit is paid once";
}

TEST_F(ProductionQueue, TheBooksHoldEveryPaymentAndRefund)
{
    Queue().StartScenario();
    Queue().SetProduction(0, Entry(2));
    m_World.Play(7);
    Queue().RemoveItem(0);
    EXPECT_FLOAT_EQ(Spent(), 500) << "one unit and part of the next were paid, and the part comes back";
    EXPECT_GT(m_Empire->m_NewIncome2, 0) << "the refund";
    const float booked = m_Empire->m_NewMoneyCategoryArray[MONEY_PRODUCTION];
    EXPECT_FLOAT_EQ(-booked, Spent());
    EXPECT_FLOAT_EQ(m_Empire->m_NewIncome2 - m_Empire->m_NewExpenditure, -Spent());
    EXPECT_EQ(m_Empire->m_NewIncome, 0) << "a refund is no income of the period's end";
}

TEST_F(ProductionQueue, AFinishedUnitOnThisMachineAloneIsRefusedInANetworkGame)
{
    Queue().SetProduction(0, Entry(1));
    cGame::Get().m_SinglePlayer = 0;
    Queue().FinishCurrentUnit();
    EXPECT_FLOAT_EQ(Queue().GetItem(0)->m_RemainingProductionPoint, 200);
    cGame::Get().m_SinglePlayer = 1;
    Queue().FinishCurrentUnit();
    EXPECT_FLOAT_EQ(Queue().GetItem(0)->m_RemainingProductionPoint, 0);
}

TEST_F(ProductionQueue, EditsAddressOnlyThePlacesOfTheQueue)
{
    Queue().SetProduction(0, Entry(1));
    Queue().SetProduction(1, Entry(2));
    cShip* building = Queue().GetShipUnderProduction();

    Queue().SetProduction(7, Entry(3));
    ASSERT_EQ(Queue().GetItemCount(), 3);
    EXPECT_EQ(Queue().GetItem(2)->m_ProductedNumber, 3);
    Queue().AddProduction(9, Entry(4));
    ASSERT_EQ(Queue().GetItemCount(), 4);
    EXPECT_EQ(Queue().GetItem(3)->m_ProductedNumber, 4);
    Queue().AddProduction(1, Entry(5));
    EXPECT_EQ(Queue().GetItemCount(), 4) << "a fifth entry is refused";
    for (const int index : {-1, 4, 9})
        Queue().RemoveItem(index);
    EXPECT_EQ(Queue().GetItemCount(), 4);
    Queue().RemoveItem(1);
    EXPECT_EQ(Queue().GetItemCount(), 3);
    EXPECT_EQ(Queue().GetItem(1)->m_ProductedNumber, 3);
    EXPECT_EQ(Queue().GetShipUnderProduction(), building) << "edits behind entry 0 leave its unit alone";
}

TEST_F(ProductionQueue, PaymentKeepsAReserveAndWaitsForMoney)
{
    Queue().StartScenario();
    Queue().SetProduction(0, Entry(1));
    m_Empire->m_Money = 40;
    m_World.Play(1);
    EXPECT_FLOAT_EQ(m_Empire->m_Money, 30) << "one tick of 10 is paid, and 30 stay";
    EXPECT_FLOAT_EQ(Queue().GetItem(0)->m_RemainingProductionPoint, 196);
    EXPECT_TRUE(m_Empire->m_NoMoneyForProduction);
    EXPECT_FLOAT_EQ(m_Empire->m_NewNeededProductionMoney, 110) << "what was wanted counts, paid or not";

    m_Empire->m_Money = 1000;
    m_World.Play(1);
    EXPECT_FALSE(m_Empire->m_NoMoneyForProduction);
    EXPECT_FLOAT_EQ(m_Empire->m_Money, 900);
}

TEST_F(ProductionQueue, AShipLostUnderProductionCostsItsUnit)
{
    Queue().StartScenario();
    Queue().SetProduction(0, Entry(2));
    m_World.Play(2);
    const float spent = Spent();
    Queue().GetShipUnderProduction()->DeleteSelf();
    EXPECT_EQ(Queue().GetItem(0)->m_ProductedNumber, 1);
    EXPECT_FLOAT_EQ(Queue().GetItem(0)->m_RemainingProductionPoint, 200);
    ASSERT_NE(Queue().GetShipUnderProduction(), nullptr) << "the next unit has a ship of its own";
    EXPECT_FLOAT_EQ(Spent(), spent) << "nothing is refunded";

    Queue().GetShipUnderProduction()->DeleteSelf();
    EXPECT_EQ(Queue().GetItemCount(), 0);
    EXPECT_TRUE(NullGameUI().GetGeneralMessages().empty());
}

TEST_F(ProductionQueue, AShipDestroyedWithItsLevelStartsNoOther)
{
    // A ship started while the level is taken down would outlive it, with an owner that is gone.
    Queue().StartScenario();
    Queue().SetProduction(0, Entry(2));
    m_World.Play(2);
    int ships = 0;
    for ([[maybe_unused]] const cShip& ship : AllProducts<cShip>())
        ++ships;
    m_World.GetWorld().m_Destroying = true;
    Queue().GetShipUnderProduction()->DeleteSelf();
    m_World.GetWorld().m_Destroying = false;
    EXPECT_EQ(Queue().GetShipUnderProduction(), nullptr);
    int left = 0;
    for ([[maybe_unused]] const cShip& ship : AllProducts<cShip>())
        ++left;
    EXPECT_EQ(left, ships - 1);
}

TEST_F(ProductionQueue, ADesignOfAShipTypeThatCannotBeHadBuildsNothingAndThePlayGoesOn)
{
    // A level or a save can name a ship type that the game's data lacks; its first unit ended the program.
    m_Invention->m_BaseProductName = "NoSuchShip";
    EXPECT_EQ(m_Invention->StartShipProduction(*m_Planet, nullptr), nullptr);
    Queue().StartScenario();
    Queue().SetProduction(0, Entry(2));
    m_World.Play(10);
    EXPECT_EQ(Queue().GetShipUnderProduction(), nullptr);
}

TEST_F(ProductionQueue, AFullTargetGroupHoldsItsUnitUnpaid)
{
    cGameParameters& rules = cGameParameters::Get();
    rules.PopTransport_Population_Add_Max = 50;
    rules.PopTransport_Population_Planet_Multiplier = 0.1F;
    m_Invention->SetStringID("_h__poptransporter");
    m_Planet->m_Population = 1000;
    cGroup* group = m_Invention->StartShipProduction(*m_Planet, nullptr)->GetGroup();
    while (group->GetShipCount() < 10)
        m_Invention->StartShipProduction(*m_Planet, group);

    Queue().StartScenario();
    Queue().SetProduction(0, Entry(2, group));
    m_World.Play(5);
    ASSERT_EQ(group->GetShipCount(), 11);
    EXPECT_EQ(Queue().GetShipUnderProduction(), nullptr);
    EXPECT_FLOAT_EQ(m_Planet->m_Population, 950);
    const float spent = Spent();

    m_World.Play(10);
    EXPECT_EQ(Queue().GetItem(0)->m_ProductedNumber, 1) << "no unit is completed without its ship";
    EXPECT_FLOAT_EQ(Spent(), spent);
    EXPECT_FLOAT_EQ(m_Planet->m_Population, 950);
}

TEST_F(ProductionQueue, ACampaignRunsItsProjectUnpaidUntilRemoved)
{
    cGameParameters::Get().PlanetProjectTrainingXPPercentage = 50;
    cGroup* trainee = m_Invention->StartShipProduction(*m_Planet, nullptr)->GetGroup();
    tProductPtr<cInvention> training(new cInvention);
    training->AssignNewID();
    training->SetOwner(m_Empire);
    training->SetStringID("soc_bas08");
    training->m_State = INVENTION_RESEARCHED;
    training->m_ProductionState = PRODUCTION_PLANET_CAMPAIGN;
    training->m_FullProductionPoint = 100;
    training->m_FullProductionCost = 100;

    Queue().StartScenario();
    Queue().SetProduction(0, tProductPtr<cProductionItem>(new cProductionItem(1, nullptr, training.get(), 0)));
    EXPECT_EQ(m_Planet->m_Project, 3);
    m_World.Play(10);
    EXPECT_EQ(Queue().GetItemCount(), 1) << "a campaign never completes";
    EXPECT_FLOAT_EQ(Spent(), 0);
    // 50 % of 40 points a second, for 101 ticks of a tenth of a second.
    EXPECT_NEAR(trainee->m_XP, 202, 0.01);

    Queue().RemoveItem(0);
    EXPECT_EQ(m_Planet->m_Project, 0);
    EXPECT_FLOAT_EQ(Spent(), 0) << "nothing to refund";
    trainee->DeleteSelf();
}

TEST_F(ProductionQueue, AnInstallationShortOfPeopleLosesItsUnitsUnpaid)
{
    cGameParameters::Get().PlanetMilitaryBuildingPopulationDemand = 100;
    m_Invention->m_ProductionState = PRODUCTION_PLANET_INSTALLATION;
    m_Planet->m_Population = 150;
    Queue().StartScenario();
    Queue().SetProduction(0, Entry(3));
    m_World.Play(10);
    EXPECT_EQ(m_Planet->GetBuildingCount(), 1) << "the first fits, (0 + 1) x 100 <= 150";
    EXPECT_EQ(Queue().GetItemCount(), 0) << "the next two are dropped: 2 x 100 > 150";
    EXPECT_FLOAT_EQ(Spent(), 500);
}

TEST_F(ProductionQueue, CommandsEditOnlyTheSendersOwnQueueWithinItsLimits)
{
    const auto set = [&](int32_t index, int32_t number, const cInvention* invention,
                         Network::cClientNumber sender = Network::LOCAL_SENDER) {
        cSetProductionMessage(m_Planet.get(), index, number, nullptr, invention).Use(sender);
        return Queue().GetItemCount();
    };
    cEmpire& rival = m_World.AddEmpire("blue", EMPIRE_STATE_COMPUTER);
    tProductPtr<cInvention> foreign(new cInvention);
    foreign->AssignNewID();
    foreign->SetOwner(&rival);

    EXPECT_EQ(set(0, 2, m_Invention.get()), 1);
    EXPECT_EQ(set(1, 2, foreign.get()), 1) << "an invention of another empire";
    EXPECT_EQ(set(1, 0, m_Invention.get()), 1) << "no units";
    EXPECT_EQ(set(1, 7, m_Invention.get()), 1) << "more than a group of six";
    EXPECT_EQ(set(-1, 1, m_Invention.get()), 1);
    EXPECT_EQ(set(1, 1, m_Invention.get(), STRANGER), 1);
    for (int i = 1; i < cProduction::MAX_ITEMS; ++i)
        set(i, 6, m_Invention.get());
    EXPECT_EQ(set(4, 1, m_Invention.get()), 4) << "never a fifth entry";

    cAddProductionMessage(m_Planet.get(), 0, 1, nullptr, m_Invention.get()).Use(Network::LOCAL_SENDER);
    EXPECT_EQ(Queue().GetItemCount(), 4);
    cDeleteProductionMessage(m_Planet.get(), 3).Use(STRANGER);
    EXPECT_EQ(Queue().GetItemCount(), 4);
    cDeleteProductionMessage(m_Planet.get(), 3).Use(Network::LOCAL_SENDER);
    EXPECT_EQ(Queue().GetItemCount(), 3);
}

namespace
{
/// A home world building three skiffs: the first finished at once, the second under way at the planet's own pace.
cPlanet& BuildThreeSkiffs(Testing::cSpaceWorld& world)
{
    cEmpire& player = world.AddEmpire("player", 3);
    world.AddPlanetType("Terran", 100);
    world.AddSolarSystem();
    cPlanet& home = world.AddPlanet("Home", "Terran");
    cInvention& skiff = world.AddInvention("skiff", player, true);
    skiff.m_ProductionState = PRODUCTION_SHIP_PRODUCIBLE;
    skiff.m_FullProductionPoint = 200;
    skiff.m_FullProductionCost = 100;
    skiff.SetProductBaseName("Skiff");
    world.StartScenario();
    home.Colonise(&player, 500);
    player.m_Money = 100000;
    home.GetProduction()->SetProduction(0, tProductPtr<cProductionItem>(new cProductionItem(3, nullptr, &skiff, 0)));
    world.Advance(1);
    home.GetProduction()->FinishCurrentUnit();
    world.Advance(2);
    return home;
}

template <auto Method> cEvent* SubscriptionOf(const cEntity& source, const cRoot& listener)
{
    for (const std::unique_ptr<cEvent>& event : source.GetEvents().GetEvents())
        if (!event->m_Removed && event->Calls(&listener, cEventFunction::Of<Method>()))
            return event.get();
    return nullptr;
}
} // namespace

TEST(ProductionSave, AHalfBuiltShipComesBackWithItsQueueAndIsFinished)
{
    WriteProductionTypes();
    Testing::WriteFormations();
    Testing::cSpaceWorld world;
    cPlanet& home = BuildThreeSkiffs(world);
    ASSERT_EQ(home.GetProduction()->GetItem(0)->m_ProductedNumber, 2);
    ASSERT_GT(home.GetProduction()->GetProgress(), 0);
    const std::vector<std::byte> before = cDesyncState::Build();

    // The game takes the random channels from the save after loading; the loading itself draws from them.
    std::array<int32_t, cRandom::CHANNEL_COUNT> channels{};
    for (int channel = 0; channel < cRandom::CHANNEL_COUNT; ++channel)
        channels[static_cast<size_t>(channel)] = RandomGetState(channel);
    world.SaveAndLoad();
    for (int channel = 0; channel < cRandom::CHANNEL_COUNT; ++channel)
        RandomSetState(channel, channels[static_cast<size_t>(channel)]);
    CString report;
    EXPECT_TRUE(cDesyncState::Compare(cDesyncState::Build(), before, report)) << report;
    const cPlanet* planet = ProductsNamed<cPlanet>("Home").First();
    ASSERT_NE(planet, nullptr);
    cProduction& queue = *planet->GetProduction();
    ASSERT_EQ(queue.GetItemCount(), 1);
    EXPECT_TRUE(queue.m_IsTimerStarted);
    ASSERT_NE(queue.GetShipUnderProduction(), nullptr);
    // The ship's record brought back the queue's subscription to its death.
    queue.GetShipUnderProduction()->DeleteSelf();
    EXPECT_EQ(queue.GetItem(0)->m_ProductedNumber, 1);
    cGroup* group = queue.GetItem(0)->GetTargetGroup();
    queue.FinishCurrentUnit();
    world.Advance(1);
    EXPECT_EQ(queue.GetItemCount(), 0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetShipCount(), 2);
}

TEST(ProductionSave, AQueueAndItsEntryLetGoOfTheirShipAndGroupWhoseSubscriptionsTheSaveLacks)
{
    WriteProductionTypes();
    Testing::WriteFormations();
    Testing::cSpaceWorld world;
    cPlanet& home = BuildThreeSkiffs(world);
    cProduction& queue = *home.GetProduction();
    cProductionItem& entry = *queue.GetItem(0);
    ASSERT_NE(entry.GetTargetGroup(), nullptr);
    ASSERT_NE(queue.GetShipUnderProduction(), nullptr);

    // As a damaged save gives them: the ship and the group without the subscriptions that tell of their end.
    cEvent* groupDeath = SubscriptionOf<&cProductionItem::OnTargetDeath>(*entry.GetTargetGroup(), entry);
    cEvent* shipDeath = SubscriptionOf<&cProduction::ShipUnderProductionDied>(*queue.GetShipUnderProduction(), queue);
    ASSERT_NE(groupDeath, nullptr);
    ASSERT_NE(shipDeath, nullptr);
    std::filesystem::create_directories("Save");
    groupDeath->m_Removed = shipDeath->m_Removed = true;
    cSaveGame::Get().SaveToFile("Save/unsubscribed.dat", &world.GetWorld());
    groupDeath->m_Removed = shipDeath->m_Removed = false;
    world.Load("Save/unsubscribed.dat");

    cProduction& loaded = *ProductsNamed<cPlanet>("Home").First()->GetProduction();
    cProductionItem& loadedEntry = *loaded.GetItem(0);
    ASSERT_NE(loadedEntry.GetTargetGroup(), nullptr);
    ASSERT_NE(loaded.GetShipUnderProduction(), nullptr);
    loadedEntry.GetTargetGroup()->DeleteSelf();
    EXPECT_EQ(loadedEntry.GetTargetGroup(), nullptr);
    // The queue hears of the ship's end: the unit counts as done, and the next one is under way.
    ASSERT_EQ(loadedEntry.m_ProductedNumber, 2);
    loaded.GetShipUnderProduction()->DeleteSelf();
    EXPECT_EQ(loadedEntry.m_ProductedNumber, 1);
}
