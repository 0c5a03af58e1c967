#include "tests/game/Entities/Support/ShipStage.h"

#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/System/Random.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/EntityAssistantClasses/GroupController/FormationTable.h"
#include "game/EntityAssistantClasses/HeroSkill.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/ProductClasses.h"
#include "game/GameLogic/World.h"
#include "game/Settings/GameParameters.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Sandbox.h"

#include <filesystem>

#include <chrono>

namespace Testing
{
namespace
{
constexpr const char* GROUP_TYPE = "[Group]\n{\n    ClassID = 40\n    Class = \"Group\"\n    Selectable = 1\n"
                                   "    Obstacle = 0\n    MaxHP = 1\n    XPAmount = 0\n    Attackable = 1\n}\n";

constexpr const char* WRECK_TYPE = "[Wreckage]\n{\n    ClassID = 37\n    Class = \"Wreck\"\n    Selectable = 0\n"
                                   "    Obstacle = 0\n    MaxHP = 1000\n    XPAmount = 0\n    Attackable = 0\n}\n";

/// The rank skill adds 5 % hit points a rank.
constexpr const char* HERO_SKILLS =
    "[FOR_UNIT_LEVELLING]\n{\n    Name = \"Veteran\"\n    AreaOfEffect = 0\n"
    "    WhoGetsIt = 16\n    [Modifier] { ModifierType = SHIP_HP\n ValuePerLevel = 5 }\n}\n";

/// Three formations of seven places 100 apart on y: "Cluster", "Line" and "Wedge", the new groups' one.
void WriteFormations()
{
    std::string text;
    for (const char* key : {"Cluster", "Line", "Wedge"})
    {
        text += std::string("[") + key + "]\n{\n    [Name] { english = \"" + key + "\" }\n";
        text += "    [AIMode] { Mode = 2\n GuardDistance = 1000 }\n";
        for (int place = 0; place < cFormationTable::MIN_POSITIONS; ++place)
            text += "    Place = 0, " + std::to_string(place * 100) + ", 0\n";
        text += "}\n";
    }
    WriteFile(cFormationTable::FILE_NAME, text);
    cFormationTable::Destroy();
    cGameParameters::Get().ShipFormationMultipliers = tParameterList<float>({1, 1, 1, 1, 1});
}

void SetRules()
{
    cGameParameters& rules = cGameParameters::Get();
    rules.RankXPLimits = tParameterList<int>({0, 100, 300, 600, 1000});
    rules.InBattleTime = 10;
    rules.InBattleTimeForMusic = 15;
    rules.SpeedBoostMinDist = 1000;
    rules.SpeedBoostMaxDist = 3000;
    rules.SpeedBoostMinMultiplier = 1;
    rules.SpeedBoostMaxMultiplier = 3;
    rules.WreckageValueMultiplier = 0.25f;
}

cEmpire& AddEmpire(cWorld& world, const CString& name)
{
    tProductPtr<> product = cFactory::Get().CreateProduct("empire");
    auto* empire = KindCast<cEmpire>(product.release());
    empire->m_Name = name;
    empire->m_EmpireState = EMPIRE_STATE_COMPUTER;
    empire->m_Money = 1000;
    world.AddEmpire(*empire);
    return *empire;
}
} // namespace

cShipStage::cShipStage()
{
    // The ships' models, and what they draw with, come from the built content.
    for (const char* folder : {"gfx", "effects", "shaders"})
        if (!std::filesystem::exists(folder))
            std::filesystem::create_directory_symlink(DistDirectory() / folder, folder);
    // So do the names of new groups.
    std::filesystem::create_directories("inf");
    std::filesystem::copy_file(DistDirectory() / "inf" / "NameGenerator.inf", "inf/NameGenerator.inf",
                               std::filesystem::copy_options::overwrite_existing);
    RegisterGameProductClasses();
    RandomSeed(1);
    WriteFormations();
    WriteType("group", GROUP_TYPE, 40);
    WriteType("Wreckage", WRECK_TYPE, 37);
    WriteType("empire", "", 11);
    WriteFile("game_inf/HeroSkills.inf", HERO_SKILLS);
    SetRules();
    m_World.reset(new cWorld);
    for (const char* name : {"Red", "Blue", "Green"})
        m_Empires.push_back(&AddEmpire(*m_World, name));
    // Red and Blue fight; Red and Green are allies. Every empire is its own ally.
    const int relations[3][3] = {{2, 0, 2}, {0, 2, 1}, {2, 1, 2}};
    for (int i = 0; i < 3; ++i)
    {
        m_Empires[i]->m_EmpireRelationArray.assign(std::begin(relations[i]), std::end(relations[i]));
        m_Empires[i]->m_AlliesArray.clear();
        for (int j = 0; j < 3; ++j)
            if (relations[i][j] == 2)
                m_Empires[i]->m_AlliesArray.push_back(j);
    }
    m_Empires[0]->m_EmpireState = EMPIRE_STATE_HUMAN;
    m_World->SetOwnEmpire(m_Empires[0]);
    GameTimerServer().Reset();
    AnimTimerServer().Reset();
    // A new world freezes the game's clock until its level starts playing.
    cGame::Get().Unfreeze();
    GameTimerServer().ResumeAll();
}

cShipStage::~cShipStage()
{
    m_World.reset();
    GameTimerServer().Reset();
    AnimTimerServer().Reset();
}

std::string cShipStage::ShipType(int classSize, const std::map<std::string, std::string>& changes)
{
    std::map<std::string, std::string> keys = {{"Class", "\"Test ship\""},
                                               {"Invention", "\"none\""},
                                               {"Model", "\"gfx/spaceentity/ship/corvette.bmod\""},
                                               {"Selectable", "1"},
                                               {"Obstacle", "0"},
                                               {"MaxHP", "100"},
                                               {"XPAmount", "50"},
                                               {"Attackable", "1"},
                                               {"Speed", "200"},
                                               {"SpeedAcceleration", "50"},
                                               {"RotateSpeed", "1"},
                                               {"RollSpeed", "2"},
                                               {"AttackCapable", "1"},
                                               {"MoveCapable", "1"},
                                               {"ReloadBase", "0"},
                                               {"RepairBase", "0"},
                                               {"JumpBase", "0"},
                                               {"MineBase", "0"},
                                               {"WreckageBase", "0"},
                                               {"MilitaryBase", "0"},
                                               {"SupplyShip", "0"},
                                               {"Reloadable", "1"},
                                               {"Repairable", "1"},
                                               {"JumpCapable", "1"},
                                               {"SelfDeployable", "0"},
                                               {"MineDeployer", "0"},
                                               {"Colonization", "0"},
                                               {"PopulationTransporter", "0"},
                                               {"JumpNodeInhibitor", "0"},
                                               {"JumpNodeSignaller", "0"},
                                               {"AttackableByAI", "1"},
                                               {"Sneak", "0"},
                                               {"PlayerCanCommand", "1"},
                                               {"SpecialMove", "0"},
                                               {"SelectionSound", "0"},
                                               {"ClassSize", std::to_string(classSize)},
                                               {"FastSelectionGroup", "1"},
                                               {"MaxGroupSize", "7"},
                                               {"RadarRange", "2000"}};
    for (const auto& [key, value] : changes)
        keys[key] = value;
    std::string text;
    for (const auto& [key, value] : keys)
        if (!value.empty())
            text += "    " + key + " = " + value + "\n";
    return text;
}

void cShipStage::WriteType(const std::string& name, const std::string& keys, int classID)
{
    std::string text = keys;
    if (text.find("ClassID") == std::string::npos)
        text = "[" + name + "]\n{\n    ClassID = " + std::to_string(classID) + "\n" + keys + "}\n";
    WriteFile("game_inf/bases/" + name + ".inf", text);
}

void cShipStage::AddSolarSystems(int count)
{
    WriteFile("game_inf/bases/SolarSystem.inf", "[SolarSystem]\n{\n    ClassID = 15\n}\n");
    WriteFile("game_inf/bases/Camera.inf", ReadFile(SourceDirectory() / "content/game_inf/bases/camera.inf"));
    for (int id = 0; id < count; ++id)
    {
        auto* system = KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release());
        system->m_SolarSystemID = static_cast<int>(m_World->m_SolarSystems.size());
        m_World->m_SolarSystems.push_back(system);
    }
    cAIManager::Get().Rebuild();
}

std::vector<int> cShipStage::NextRolls(int channel, int count, int low, int high)
{
    RandomSeedChannel(channel, 4711);
    const int32_t state = RandomGetState(channel);
    std::vector<int> rolls;
    for (int i = 0; i < count; ++i)
        rolls.push_back(Random(channel, low, high));
    RandomSetState(channel, state);
    return rolls;
}

void cShipStage::JumpAwayAndBack(cGroup& group, int system)
{
    cAIManager& lists = cAIManager::Get();
    const int home = group.GetSolarSystemID();
    lists.RemoveGroup(group);
    group.SetSolarSystem(system);
    lists.AddGroup(group);
    lists.RemoveGroup(group);
    group.SetSolarSystem(home);
    lists.AddGroup(group);
}

cShip& cShipStage::MakeShip(const CString& type, cEmpire& owner, const tVec3<float>& position)
{
    tProductPtr<> product = cFactory::Get().CreateProduct(type);
    auto* ship = KindCast<cShip>(product.release());
    ship->SetOwner(&owner);
    ship->FinishCreation();
    ship->SetSolarSystemID(0);
    ship->SetPosition(position);
    ship->m_MaxSpeed = ship->GetBaseSpeed();
    return *ship;
}

cGroup& cShipStage::MakeGroup(cEmpire& owner, std::initializer_list<cShip*> ships)
{
    tProductPtr<> product = cFactory::Get().CreateProduct("group");
    auto* group = KindCast<cGroup>(product.release());
    group->FinishCreation();
    group->SetSolarSystemID(0);
    group->SetOwner(&owner);
    for (cShip* ship : ships)
        group->AddShip(ship);
    group->CenterOnShips();
    return *group;
}

cGroup& cShipStage::MakeFleet(const CString& type, cEmpire& owner, int n, const tVec3<float>& position)
{
    cGroup& group = MakeGroup(owner, {});
    for (int i = 0; i < n; ++i)
        group.AddShip(&MakeShip(type, owner, position + tVec3<float>{100.0f * static_cast<float>(i), 0, 0}));
    group.CenterOnShips();
    return group;
}

void cShipStage::StartScenario()
{
    for (cShip* ship : AllProducts<cShip>().Collect())
        if (!ship->m_ScenarioStarted)
            ship->StartScenario();
    for (cGroup* group : AllProducts<cGroup>().Collect())
        if (!group->m_ScenarioStarted)
            group->StartScenario();
}

void cShipStage::Advance(double seconds, double step)
{
    const auto stepTime = std::chrono::nanoseconds(static_cast<int64_t>(step * 1e9));
    for (double passed = 0; passed < seconds - 1e-9; passed += step)
    {
        m_Clock.Advance(stepTime);
        AnimTimerServer().Refresh();
        GameTimerServer().Refresh();
    }
}

bool IsFiled(int id)
{
    return cProductHolder::Get().Search(id) != nullptr;
}
} // namespace Testing
