#include "COMMON/Factory/Products.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/Settings/GameParameters.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Empire/Support/EmpireWorld.h"

#include <gmock/gmock.h>

namespace
{
/// A fighter type without a model, the group type that new groups take, the skill that every group holds, and the
/// fighters' names.
void WriteTypes()
{
    // New groups of fighters draw their names from here.
    Testing::WriteFile("inf/NameGenerator.inf", R"(
        [Fighters]
        {
            type = "Fightername"
            chance = 100
            name = "Wasp"
        })");
    Testing::WriteFile("game_inf/HeroSkills.inf", R"(
        [FOR_UNIT_LEVELLING]
        {
            Name = "Veteran"
            AreaOfEffect = 0
            WhoGetsIt = 16
            [Modifier]
            {
                ModifierType = SHIP_REPAIR
                ValuePerLevel = 1
            }
        })");
    Testing::WriteFile("game_inf/bases/Skiff.inf", R"(
        [Skiff]
        {
            ClassID = 51
            Class = "Skiff"
            Invention = "skiff"
            Selectable = 1
            Obstacle = 0
            MaxHP = 50
            XPAmount = 10
            Attackable = 1
            AttackCapable = 1
            MoveCapable = 1
            ReloadBase = 0
            RepairBase = 0
            JumpBase = 0
            MineBase = 0
            WreckageBase = 0
            MilitaryBase = 0
            SupplyShip = 0
            Reloadable = 1
            Repairable = 1
            JumpCapable = 1
            SelfDeployable = 0
            MineDeployer = 0
            Colonization = 0
            PopulationTransporter = 0
            JumpNodeInhibitor = 0
            JumpNodeSignaller = 0
            AttackableByAI = 1
            Sneak = 0
            PlayerCanCommand = 1
            SpecialMove = 0
            SelectionSound = 1
            ClassSize = 1
            FastSelectionGroup = 1
            MaxGroupSize = 6
            Speed = 300
            SpeedAcceleration = 90
            RotateSpeed = 1.4
            RollSpeed = 3.0
            RadarRange = 3500
            [Formations]
            {
                Formation = "Wedge"
            }
        })");
    Testing::WriteFile("game_inf/bases/group.inf", R"(
        [Group]
        {
            ClassID = 40
            Class = "group"
            Selectable = 1
            Obstacle = 0
            MaxHP = 1
            XPAmount = 0
            Attackable = 1
            ForceVisible = 0
            Discoverable = 0
        })");
}

/// An empire with a planet and a researched ship invention.
class ProductionTieTest : public testing::Test
{
protected:
    ProductionTieTest()
    {
        WriteTypes();
        m_World.AddRace("HUMAN");
        m_World.AddEmpire("none", EMPIRE_STATE_NONE);
        m_Empire = &m_World.AddEmpire("red", EMPIRE_STATE_COMPUTER, 1000);
        m_Planet.reset(new cPlanet);
        m_Planet->AssignNewID();
        m_Planet->SetOwner(m_Empire);
        m_Invention.reset(new cInvention);
        m_Invention->AssignNewID();
        m_Invention->SetStringID("skiff");
        m_Invention->SetOwner(m_Empire);
        m_Invention->m_State = INVENTION_RESEARCHED;
        m_Invention->m_ProductionState = PRODUCTION_SHIP_PRODUCIBLE;
        m_Invention->m_ProductionCategory = 1;
        m_Invention->SetProductBaseName("Skiff");
    }

    /// The produced groups and their ships go before the inventions that they name.
    ~ProductionTieTest() override
    {
        for (cGroup* group : AllProducts<cGroup>().Collect())
            group->DeleteSelf();
    }

    cEmpireWorld m_World;
    cEmpire* m_Empire = nullptr;
    // Inventions outlive the planet, whose buildings name them.
    tProductPtr<cInvention> m_Invention;
    tProductPtr<cInvention> m_Installation;
    tProductPtr<cPlanet> m_Planet;
};
} // namespace

TEST_F(ProductionTieTest, AProducedShipFormsANewGroupOrJoinsItsTarget)
{
    ASSERT_NE(m_Invention->GetShipBase(), nullptr);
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

    m_Invention->m_State = INVENTION_RESEARCHABLE;
    EXPECT_EQ(m_Invention->StartShipProduction(*m_Planet, nullptr), nullptr) << "not researched";
}

TEST_F(ProductionTieTest, GroupLimitsAndTheQueueDecideWhereAProductMayStand)
{
    m_Empire->m_MaxShipGroupNr = 1;
    EXPECT_FALSE(m_Invention->IsProductionBlockedAt(*m_Planet, -1));
    EXPECT_TRUE(m_Invention->IsProductionBlockedAt(*m_Planet, 4)) << "a queue has four places";

    cShip* ship = m_Invention->StartShipProduction(*m_Planet, nullptr);
    ASSERT_NE(ship, nullptr);
    EXPECT_TRUE(m_Invention->IsProductionBlockedAt(*m_Planet, -1)) << "one warship group is the limit";
    ship->m_Group->m_ProductionTarget = true;
    EXPECT_FALSE(m_Invention->IsProductionBlockedAt(*m_Planet, -1)) << "a group that production fills is not counted";

    auto* campaign = new cInvention;
    campaign->AssignNewID();
    campaign->SetOwner(m_Empire);
    campaign->m_ProductionState = PRODUCTION_PLANET_CAMPAIGN;
    auto* item = new cProductionItem;
    item->AssignNewID();
    item->m_Invention = campaign;
    m_Planet->GetProduction()->AppendItem(item);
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
