#include "COMMON/Factory/Products.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/GameLogic/GameUI.h"
#include "game/Settings/GameParameters.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Empire/Support/ProductionStage.h"

#include <gmock/gmock.h>

namespace
{
class ProductionTieTest : public testing::Test, protected cProductionStage
{
protected:
    // The planet's buildings name the installation.
    ~ProductionTieTest() override { m_Planet.reset(); }

    tProductPtr<cInvention> m_Installation;
};

/// Notes what production hands to the star map's view.
class cViewLog : public cNullGameUI
{
public:
    cViewLog() { SetGameUI(this); }
    ~cViewLog() override { SetGameUI(nullptr); }

    void ApplyStarmapView(cSpaceEntity& entity) override { m_Viewed.push_back(&entity); }

    std::vector<cSpaceEntity*> m_Viewed;
};
} // namespace

TEST_F(ProductionTieTest, AProducedShipFormsANewGroupOrJoinsItsTarget)
{
    ASSERT_NE(m_Invention->GetShipBase(), nullptr);
    const cViewLog view;
    cShip* ship = m_Invention->StartShipProduction(*m_Planet, nullptr);
    ASSERT_NE(ship, nullptr);
    cGroup* group = ship->m_Group;
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(ship->GetOwner(), m_Empire);
    EXPECT_EQ(ship->m_Invention, m_Invention.get());
    EXPECT_EQ(ship->m_StringID, "producted ship");
    EXPECT_EQ(group->GetOwner(), m_Empire);
    EXPECT_EQ(group->m_StringID, "producted group " + ToString(group->GetID() & 0xFFFFFF));
    EXPECT_EQ(group->GetShipCount(), 1);
    EXPECT_TRUE(group->m_New4AI) << "a computer player's new group";

    cShip* second = m_Invention->StartShipProduction(*m_Planet, group);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_Group, group);
    EXPECT_EQ(group->GetShipCount(), 2);
    // Each new ship, and the group made for it, take what the map shows: its overview hides their models.
    EXPECT_THAT(view.m_Viewed, testing::ElementsAre(group, ship, second));

    m_Invention->m_State = INVENTION_RESEARCHABLE;
    EXPECT_EQ(m_Invention->StartShipProduction(*m_Planet, nullptr), nullptr) << "not researched";
}

TEST_F(ProductionTieTest, GroupLimitsAndTheQueueDecideWhereAProductMayStand)
{
    m_Empire->m_MaxShipGroupNr = 1;
    EXPECT_FALSE(m_Invention->IsProductionBlockedAt(*m_Planet, -1));
    EXPECT_TRUE(m_Invention->IsProductionBlockedAt(*m_Planet, 4)) << "a queue has four places";
    EXPECT_FALSE(m_Invention->IsSquadLimitReachedAt(*m_Planet, 4)) << "which is not the squad limit";

    cShip* ship = m_Invention->StartShipProduction(*m_Planet, nullptr);
    ASSERT_NE(ship, nullptr);
    EXPECT_TRUE(m_Invention->IsProductionBlockedAt(*m_Planet, -1)) << "one warship group is the limit";
    EXPECT_TRUE(m_Invention->IsSquadLimitReachedAt(*m_Planet, -1)) << "and the screen can say so";
    ship->m_Group->m_ProductionTarget = true;
    EXPECT_FALSE(m_Invention->IsProductionBlockedAt(*m_Planet, -1)) << "a group that production fills is not counted";
    EXPECT_FALSE(m_Invention->IsSquadLimitReachedAt(*m_Planet, -1));

    auto* campaign = new cInvention;
    campaign->AssignNewID();
    campaign->SetOwner(m_Empire);
    campaign->m_ProductionState = PRODUCTION_PLANET_CAMPAIGN;
    m_Planet->GetProduction()->SetProduction(
        0, tProductPtr<cProductionItem>(new cProductionItem(1, nullptr, campaign, 0)));
    EXPECT_TRUE(m_Invention->IsProductionBlockedAt(*m_Planet, 1)) << "behind a planet campaign";
    EXPECT_FALSE(m_Invention->IsProductionBlockedAt(*m_Planet, 0));
    m_Planet->GetProduction()->RemoveItem(0);
    campaign->DeleteSelf();
}

TEST_F(ProductionTieTest, AFinishedUnitCarriesPeopleOnlyWithAGroupAndBuildsInstallations)
{
    cGameParameters& rules = cGameParameters::Get();
    rules.PopTransport_Population_Add_Max = 50;
    rules.PopTransport_Population_Planet_Multiplier = 0.1F;
    m_Invention->SetStringID("_h__poptransporter");
    m_Planet->m_Population = 1000;
    // The queue reached the transporter without a group to carry anyone: nothing leaves the planet.
    m_Invention->ApplyPlanetProduct(*m_Planet, nullptr);
    EXPECT_EQ(m_Planet->m_Population, 1000);

    cShip* ship = m_Invention->StartShipProduction(*m_Planet, nullptr);
    ASSERT_NE(ship, nullptr);
    m_Invention->ApplyPlanetProduct(*m_Planet, ship->m_Group);
    EXPECT_EQ(ship->m_Group->m_NumberOfTransportedPersons, 50);
    EXPECT_EQ(m_Planet->m_Population, 950);

    m_Installation.reset(new cInvention);
    m_Installation->AssignNewID();
    m_Installation->SetOwner(m_Empire);
    m_Installation->m_ProductionState = PRODUCTION_PLANET_INSTALLATION;
    m_Installation->ApplyPlanetProduct(*m_Planet, nullptr);
    EXPECT_EQ(m_Planet->GetBuildingCount(), 1);
}
