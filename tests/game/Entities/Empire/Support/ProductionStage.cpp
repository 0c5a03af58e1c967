#include "tests/game/Entities/Empire/Support/ProductionStage.h"

#include "COMMON/Factory/Products.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "tests/Support/Sandbox.h"

void WriteProductionTypes()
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

cProductionStage::cProductionStage()
{
    WriteProductionTypes();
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

cProductionStage::~cProductionStage()
{
    m_Planet.reset();
    for (cGroup* group : AllProducts<cGroup>().Collect())
        group->DeleteSelf();
}
