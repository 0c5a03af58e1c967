#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include "game/GameLogic/GameDataHolder.h"

#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Models/Model.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/ProductClasses.h"
#include "game/GameLogic/Save/GameSection.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/World.h"
#include "game/Settings/GameParameters.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/EntityAssistantClasses/Support/FormationFiles.h"

namespace Testing
{
namespace
{
const std::string SHIP_MODEL = "gfx/spaceentity/ship/test_ship.bmod";

/// One gun on the first turret. It has no invention to give it its numbers, so a test sets its shot parameters.
const std::string GUN = "    [Hull] { [Weapon] { ID = \"gun\"\n        pod_type = \"Laser cannon\"\n"
                        "        SubObject = \"Turret1\"\n        MuzzleObjName = \"Barrel1\"\n"
                        "        MaxHPPercent = 10\n        EllipsoidSize = 1, 1, 1 } }\n";

/// Sets each named capability of the ship keys to 1.
std::string WithCapabilities(std::string keys, const std::vector<std::string>& capabilities)
{
    for (const std::string& capability : capabilities)
    {
        const std::string off = "    " + capability + " = 0\n";
        if (const size_t at = keys.find(off); at != std::string::npos)
            keys.replace(at, off.size(), "    " + capability + " = 1\n");
    }
    return keys;
}

std::string ShipType(const std::string& name, int classSize, float speed)
{
    return "[" + name + "]\n{\n    ClassID = 51\n    Model = \"" + SHIP_MODEL +
           "\"\n"
           "    Selectable = 1\n    Obstacle = 0\n    MaxHP = 100\n    XPAmount = 5\n    Attackable = 1\n"
           "    Class = \"" +
           name + "\"\n    Invention = \"none\"\n    Speed = " + std::to_string(speed) +
           "\n    SpeedAcceleration = 100\n    RotateSpeed = 3\n    RollSpeed = 1\n"
           "    ClassSize = " +
           std::to_string(classSize) +
           "\n    FastSelectionGroup = 1\n    MaxGroupSize = 7\n"
           "    AttackCapable = 1\n    MoveCapable = 1\n    ReloadBase = 0\n    RepairBase = 0\n    JumpBase = 0\n"
           "    MineBase = 0\n    WreckageBase = 0\n    MilitaryBase = 0\n    SupplyShip = 0\n    Reloadable = 1\n"
           "    Repairable = 1\n    JumpCapable = 1\n    SelfDeployable = 0\n    MineDeployer = 0\n"
           "    Colonization = 0\n    PopulationTransporter = 0\n    JumpNodeInhibitor = 0\n"
           "    JumpNodeSignaller = 0\n    AttackableByAI = 1\n    Sneak = 0\n    PlayerCanCommand = 1\n"
           "    SpecialMove = 0\n    SelectionSound = 0\n    RadarRange = 3000\n"
           "    [Formations] { F = \"Cluster\"\n F = \"Line\"\n F = \"Wedge\" }\n}\n";
}

void WriteTypes()
{
    WriteFile("game_inf/bases/group.inf", "[group]\n{\n    ClassID = 40\n    Selectable = 1\n    Obstacle = 1\n"
                                          "    MaxHP = 0\n    XPAmount = 0\n    Attackable = 1\n"
                                          "    Class = \"Group\"\n}\n");
    WriteFile("game_inf/bases/Empire.inf", "[Empire]\n{\n    ClassID = 11\n}\n");
    WriteFile("game_inf/bases/Fighter.inf", ShipType("Fighter", 1, 150));
    WriteFile("game_inf/bases/Cruiser.inf", ShipType("Cruiser", 2, 80));
    std::string spy = ShipType("Spy", 1, 150);
    spy.replace(spy.find("ClassID = 51"), 12, "ClassID = 61");
    WriteFile("game_inf/bases/Spy.inf", spy);
    WriteFile("game_inf/bases/Colonizer.inf", WithCapabilities(ShipType("Colonizer", 2, 150), {"Colonization"}));
    WriteFile("game_inf/bases/Transport.inf",
              WithCapabilities(ShipType("Transport", 2, 150), {"PopulationTransporter"}));
    WriteFile("game_inf/bases/MiningBase.inf",
              WithCapabilities(ShipType("MiningBase", 3, 80), {"MineBase", "SelfDeployable"}));
    std::string kamikaze = ShipType("Kamikaze", 2, 150);
    kamikaze.replace(kamikaze.find("ClassID = 51"), 12, "ClassID = 59");
    kamikaze.insert(kamikaze.rfind('}'), "    MinDamage = 40\n    MaxDamage = 40\n" + GUN);
    WriteFile("game_inf/bases/Kamikaze.inf", kamikaze);
    std::string gunship = ShipType("Gunship", 2, 80);
    gunship.insert(gunship.rfind('}'), GUN);
    WriteFile("game_inf/bases/Gunship.inf", gunship);
    WriteFile("game_inf/bases/Gate.inf", "[Gate]\n{\n    ClassID = 33\n    Selectable = 1\n    Obstacle = 0\n"
                                         "    MaxHP = 1000\n    XPAmount = 0\n    Attackable = 0\n"
                                         "    Class = \"Jump node\"\n}\n");
    WriteFile("game_inf/bases/BlackHole.inf", "[BlackHole]\n{\n    ClassID = 93\n    Selectable = 0\n"
                                              "    Obstacle = 1\n    MaxHP = 1\n    XPAmount = 0\n"
                                              "    Attackable = 0\n    Class = \"Black hole\"\n"
                                              "    [Field] { [Sphere] { OuterRadius = 500 } }\n}\n");
    WriteFile("game_inf/bases/Race.inf", "[Race]\n{\n    ClassID = 14\n}\n");
    WriteFile("game_inf/bases/Invention.inf", "[Invention]\n{\n    ClassID = 21\n}\n");
    WriteFile("game_inf/bases/PlanetType.inf", "[PlanetType]\n{\n    ClassID = 13\n}\n");
    WriteFile("game_inf/bases/SolarSystem.inf", "[SolarSystem]\n{\n    ClassID = 15\n}\n");
    WriteFile("game_inf/bases/Camera.inf", ReadFile(SourceDirectory() / "content/game_inf/bases/camera.inf"));
    WriteFile("game_inf/bases/Asteroid.inf", "[Asteroid]\n{\n    ClassID = 36\n    Selectable = 1\n"
                                             "    Obstacle = 0\n    MaxHP = 1000\n    XPAmount = 0\n"
                                             "    Attackable = 0\n    Class = \"Asteroid\"\n"
                                             "    ExploitRate = 5\n}\n");
    WriteFile("game_inf/bases/Rock.inf", "[Rock]\n{\n    ClassID = 34\n    Selectable = 1\n    Obstacle = 1\n"
                                         "    MaxHP = 1000\n    XPAmount = 0\n    Attackable = 1\n"
                                         "    Class = \"Planet\"\n    Invention = \"none\"\n    IsMoon = 0\n"
                                         "    RadarRange = 3000\n    [BasePods] { }\n}\n");
    WriteFile("game_inf/HeroSkills.inf",
              "[FOR_UNIT_LEVELLING]\n{\n    Name = \"veteran\"\n    AreaOfEffect = 0\n    WhoGetsIt = 16\n}\n");
    WriteFile("inf/CommandMode.inf", ReadFile(SourceDirectory() / "content/inf/CommandMode.inf"));
    WriteShipModel(SHIP_MODEL);
    WriteFormations();
}

/// The game's own rules, as the starter content has them.
void LoadRules()
{
    WriteFile("game_inf/GameParameters.inf", ReadFile(SourceDirectory() / "content/game_inf/GameParameters.inf"));
    const cLogCapture missingKeys(WarningLog);
    cGameParameters::Get().Load();
}

cEmpire& AddEmpire(cWorld& world, const char* name, int state)
{
    auto* empire = KindCast<cEmpire>(cFactory::Get().CreateProduct("Empire").release());
    empire->SetStringID(name);
    empire->SetEmpireState(state);
    world.AddEmpire(*empire);
    return *empire;
}
} // namespace

cGroupStage::cGroupStage()
{
    RegisterGameProductClasses();
    AnimTimerServer().Reset();
    GameTimerServer().Reset();
    LoadRules();
    WriteTypes();
    m_World = std::make_unique<cWorld>();
    m_Empires.push_back(&AddEmpire(*m_World, "Nobody", EMPIRE_STATE_NONE));
    m_Empires.push_back(&AddEmpire(*m_World, "Red", EMPIRE_STATE_HUMAN));
    m_Empires.push_back(&AddEmpire(*m_World, "Blue", EMPIRE_STATE_COMPUTER));
    // A level gives every empire a relation to each; here they start neutral, with themselves allied.
    for (cEmpire* empire : m_Empires)
    {
        empire->m_EmpireRelationArray.assign(m_Empires.size(), RELATION_NEUTRAL);
        empire->m_EmpireRelationWantedArray.assign(m_Empires.size(), RELATION_NEUTRAL);
        empire->m_EmpireKnowArray.assign(m_Empires.size(), 1);
        empire->SetRelation(*empire, RELATION_ALLIANCE, true);
    }
    m_World->SetOwnEmpire(&Red());
    Red().SetRelation(Blue(), RELATION_WAR, true);
    // The groups' computer player keeps out of it, as a level's switch makes it, so that a test steers them alone.
    cGameDataHolder::Get().m_AIControllOff = true;
    // A level holds game time until it starts playing; this one plays at once.
    GameTimerServer().ResumeAll();
}

cGroupStage::~cGroupStage()
{
    EndLevel();
}

void cGroupStage::EndLevel()
{
    // Groups first: a group lets its ships go, and the rest follows.
    for (cGroup* group : AllProducts<cGroup>().Collect())
        group->DeleteSelf();
    for (cSpaceEntity* entity : AllProducts<cSpaceEntity>().Collect())
        entity->DeleteSelf();
    for (cEmpire* empire : AllProducts<cEmpire>().Collect())
        empire->DeleteSelf();
    m_Empires.clear();
    m_World.reset();
}

void cGroupStage::SaveAndLoad(const std::function<void()>& afterWriting)
{
    const std::unique_ptr<cGameSection> image = cSaveGame::Get().Write(cSaveGame::MODE_FULL, m_World.get());
    if (afterWriting)
        afterWriting();
    EndLevel();
    m_World = std::make_unique<cWorld>();
    cSaveGame::Get().Read(*image, m_World.get(), "stage.dat");
    m_Empires = AllProducts<cEmpire>().Collect();
    GameTimerServer().ResumeAll();
}

cGroup& cGroupStage::MakeGroup(cEmpire& owner, const tVec3<float>& position, int ships, const std::string& type)
{
    auto* group = KindCast<cGroup>(cFactory::Get().CreateProduct("group").release());
    group->SetOwner(&owner);
    group->SetSolarSystem(0);
    group->SetPosition(position);
    for (int i = 0; i < ships; ++i)
    {
        auto* ship = KindCast<cShip>(cFactory::Get().CreateProduct(type.c_str()).release());
        ship->SetOwner(&owner);
        ship->SetSolarSystem(0);
        ship->SetPosition(position);
        ship->FinishCreation();
        group->AddShip(ship);
    }
    group->FinishCreation();
    group->GetController().PlaceShipsInFormation();
    for (cShip* ship : group->GetMembers())
        ship->StartScenario();
    group->StartScenario();
    return *group;
}

void cGroupStage::GiveWorth(cGroup& group, float productionCost)
{
    m_Designs.emplace_back(new cInvention);
    m_Designs.back()->m_FullProductionCost = productionCost;
    for (cShip* ship : group.GetMembers())
        ship->m_Invention = m_Designs.back().get();
}

cPlanet& cGroupStage::MakePlanet(const tVec3<float>& position, float radius)
{
    auto* planet = KindCast<cPlanet>(cFactory::Get().CreateProduct("Rock").release());
    planet->SetOwner(&Nobody());
    planet->SetSolarSystem(0);
    planet->SetModel(LoadBoxModel({radius, radius, radius}));
    planet->SetPosition(position);
    // Sized by its ground, whatever the box's corners say.
    planet->m_CachedSize *= radius / planet->GetRadius();
    return *planet;
}

cPlanet& cGroupStage::MakeColony(const tVec3<float>& position)
{
    cPlanet& planet = MakePlanet(position, 200);
    if (!m_ColonyType)
    {
        auto* race = KindCast<cRace>(cFactory::Get().CreateProduct("Race").release());
        m_World->AddRace(*race);
        for (cEmpire* empire : m_Empires)
            empire->m_RaceID = race->m_RaceID;
        m_ColonyType = KindCast<cPlanetType>(cFactory::Get().CreateProduct("PlanetType").release());
        m_ColonyType->m_ColonisationInventions.assign(1, "colony");
        auto* invention = KindCast<cInvention>(cFactory::Get().CreateProduct("Invention").release());
        invention->SetStringID("colony");
        invention->SetOwner(&Red());
        invention->m_State = INVENTION_RESEARCHED;
    }
    planet.m_PlanetType = m_ColonyType;
    return planet;
}

cSpaceEntity& cGroupStage::MakeBlackHole(const tVec3<float>& position)
{
    auto* hole = KindCast<cSpaceEntity>(cFactory::Get().CreateProduct("BlackHole").release());
    hole->SetOwner(&Nobody());
    hole->SetModel(LoadBoxModel({10, 10, 10}));
    hole->SetSolarSystem(0);
    hole->SetPosition(position);
    return *hole;
}

cSpaceEntity& cGroupStage::MakeAsteroid(const tVec3<float>& position)
{
    auto* asteroid = KindCast<cSpaceEntity>(cFactory::Get().CreateProduct("Asteroid").release());
    asteroid->SetOwner(&Nobody());
    asteroid->SetModel(LoadBoxModel({60, 60, 60}));
    asteroid->SetSolarSystem(0);
    asteroid->SetPosition(position);
    return *asteroid;
}

std::pair<cJumpNode*, cJumpNode*> cGroupStage::MakeJumpNodes(const tVec3<float>& here, int otherSystem,
                                                             const tVec3<float>& there)
{
    if (ProductsNamed<cSolarSystem>("HyperSpace").First() == nullptr)
    {
        auto* hyperspace = KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release());
        hyperspace->SetStringID("HyperSpace");
        hyperspace->SetSolarSystemID(HYPERSPACE);
    }
    const auto make = [&](int system, const tVec3<float>& position) {
        auto* node = KindCast<cJumpNode>(cFactory::Get().CreateProduct("Gate").release());
        node->SetOwner(&Nobody());
        node->SetModel(LoadBoxModel({200, 200, 200}));
        node->SetSolarSystem(system);
        node->SetPosition(position);
        node->StartScenario();
        return node;
    };
    cJumpNode* near = make(0, here);
    cJumpNode* far = make(otherSystem, there);
    near->SetOtherNode(far);
    far->SetOtherNode(near);
    return {near, far};
}

void cGroupStage::Step(std::chrono::milliseconds step)
{
    m_Clock.Advance(step);
    AnimTimerServer().Refresh();
    GameTimerServer().Refresh();
}

void cGroupStage::Advance(double seconds, std::chrono::milliseconds step)
{
    AdvanceUntil(
        seconds, [] { return false; }, step);
}
} // namespace Testing
