#include "tests/game/Entities/Support/SpaceWorld.h"

#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "game/AI/AIPlanet.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/Entities/Space/SatelliteEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/EntityAssistantClasses/ModifierPair.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/ProductClasses.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/World.h"
#include "game/Settings/GameParameters.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Sandbox.h"

#include <algorithm>
#include <filesystem>

namespace Testing
{
namespace
{
void WriteBases()
{
    cSpaceWorld::WritePlanetBase("Planet");
    WriteFile("game_inf/bases/Race.inf", "[Race]\n{\n    ClassID = 14\n}\n");
    WriteFile("game_inf/bases/Empire.inf", "[Empire]\n{\n    ClassID = 11\n}\n");
    WriteFile("game_inf/bases/Hero.inf", "[Hero]\n{\n    ClassID = 20\n}\n");
    WriteFile("game_inf/bases/Invention.inf", "[Invention]\n{\n    ClassID = 21\n}\n");
    WriteFile("game_inf/bases/PlanetType.inf", "[PlanetType]\n{\n    ClassID = 13\n}\n");
    WriteFile("game_inf/bases/SolarSystem.inf", "[SolarSystem]\n{\n    ClassID = 15\n}\n");
    WriteFile("game_inf/bases/Camera.inf", "[Camera]\n{\n    ClassID = 10\n}\n");
}

void CopyModels()
{
    namespace fs = std::filesystem;
    for (const char* folder : {"gfx/spaceentity/planet", "gfx/spaceentity/ship", "shaders/materials", "effects",
                               "effects/flares", "gfx/textures/flare"})
    {
        fs::create_directories(folder);
        for (const fs::directory_entry& entry : fs::directory_iterator(DistDirectory() / folder))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), fs::path(folder) / entry.path().filename(),
                              fs::copy_options::skip_existing);
    }
    // Only the textures of the plain planet and the satellite: the others are large.
    fs::create_directories("gfx/textures");
    for (const char* texture : {"planet_norm.dds", "planet_norm_air.dds", "planet_haze.dds", "planet_limb.dds",
                                "planet_dark.dds", "hull_satellite.dds"})
        fs::copy_file(DistDirectory() / "gfx/textures" / texture, fs::path("gfx/textures") / texture,
                      fs::copy_options::skip_existing);
}

// Round numbers, so that a test can work out what a tick gives.
void SetRules()
{
    cGameParameters& rules = cGameParameters::Get();
    rules.Colonize_Morale = 50;
    rules.Colonize_Tax = 20;
    rules.Colonize_CapacitySlider = 50;
    rules.PlanetTakeOver_Morale = 30;
    rules.PopulationGrowthTime = 20;
    rules.PopulationGrowthMultiplierMin = 1;
    rules.PopulationGrowthMultiplierMax = 1;
    rules.PopulationGrowthRandomizer = 0;
    rules.PlanetSizePopulationModifiers = tParameterList<float>({100, 100, 100, 100});
    rules.PlanetSizeDivider = 500;
    rules.PlanetRevoltMessageTime = 100;
    rules.ProductionSpeedMultiplier = 1;
    rules.ResearchSpeedMultiplier = 1;
    for (float* value :
         {&rules.ProductionCheatPopulation1, &rules.ResearchCheatPopulation1, &rules.TaxCheatPopulation1})
        *value = 1000;
    for (float* value :
         {&rules.ProductionCheatPopulation2, &rules.ResearchCheatPopulation2, &rules.TaxCheatPopulation2})
        *value = 2000;
    for (float* value :
         {&rules.ProductionCheatPopulation3, &rules.ResearchCheatPopulation3, &rules.TaxCheatPopulation3})
        *value = 3000;
    for (float* value : {&rules.ProductionCheatValue1, &rules.ResearchCheatValue1, &rules.TaxCheatValue1,
                         &rules.ProductionCheatValue2, &rules.ResearchCheatValue2, &rules.TaxCheatValue2,
                         &rules.ProductionCheatValue3, &rules.ResearchCheatValue3, &rules.TaxCheatValue3})
        *value = 1;
    rules.TaxMultiplier = 10;
    rules.PlanetMilitaryBuildingPopulationDemand = 100;
    rules.MoraleStopProductionLimit = 5;
    rules.CityLightsLimit = 1000;
    rules.InBattleTime = 30;
    rules.WreckageValueMultiplier = 0.25f;
    rules.PlanetDamagePopulationMultiplier = 1;
    rules.PlanetDamageMoraleMultiplier = 50;
    rules.PlanetDamageMoraleBoosterLimit = 90;
    rules.PlanetDamageMoraleBoosterMultiplier = 2;
    rules.TerraformingGfxTimeChangeModel = 4;
    rules.TerraformingGfxTimeEndEffect = 10;
    rules.AutoTerraformingTime = 60;
    rules.AutoTerraformingCapacity = 100;
    rules.SpyDiseaseMultiplier = 0.01f;
}

cIASection& SectionOf(cInfAnalyzer& file)
{
    return file.GetRootSection().GetSections()[0];
}
} // namespace

std::string PlanetTypeSection(int populationShare, int terraformLevel, const CString& wantedTarget)
{
    std::string text = "    Base = \"PlanetType\"\n    [HUMAN]\n    {\n        PopulationModifier = " +
                       std::to_string(populationShare) +
                       "\n        TerraformLevel = " + std::to_string(terraformLevel) +
                       "\n        ColonisationInventionNeeded = \"Colonise\"\n";
    if (!wantedTarget.IsEmpty())
        text += "        TerraformWantedTarget = \"" + wantedTarget.Str() + "\"\n";
    return text + "    }\n    [PlanetModelInfo]\n    {\n        [Plain] { Modelname = \"planet_norm\" }\n    }\n";
}

void cSpaceWorld::WritePlanetBase(const std::string& name, const std::string& hull)
{
    WriteFile("game_inf/bases/" + name + ".inf", "[" + name + R"(]
{
    ClassID = 34
    Class = "Planet"
    Selectable = 1
    Obstacle = 1
    Attackable = 1
    MaxHP = 6000
    XPAmount = 0
    Invention = "Planet_Bonus"
    IsMoon = 0
    RadarRange = 1000
)" + hull + "}\n");
}

cSpaceWorld::cServices::cServices()
{
    RegisterGameProductClasses();
    AnimTimerServer().Reset();
    GameTimerServer().Reset();
    WriteBases();
    CopyModels();
    SetRules();
}

cSpaceWorld::cServices::~cServices() = default;

cSpaceWorld::cSpaceWorld() : m_World(std::make_unique<cWorld>())
{
    for (const char* name : {"placeholder", "HUMAN"})
    {
        auto* race = static_cast<cRace*>(cFactory::Get().CreateProduct("Race").release());
        race->SetStringID(name);
        m_World->AddRace(*race);
        m_Entities.push_back(race);
        m_Humans = race;
    }
    m_Humans->m_Name = "Human";
    m_Humans->m_MainRace = true;
    m_Humans->m_PopulationBase = 1000;
    m_Ownerless = &AddEmpire("None", 0);
    // A game starts frozen until its level plays.
    cGame::Get().Unfreeze();
}

cSpaceWorld::~cSpaceWorld()
{
    EndLevel();
}

void cSpaceWorld::SaveAndLoad()
{
    std::filesystem::create_directories("Save");
    cSaveGame::Get().SaveToFile("Save/test.dat", m_World.get());
    Load("Save/test.dat");
}

void cSpaceWorld::Load(const CString& fileName)
{
    EndLevel();
    cProductHolder::Get().GetSequenceCounters() = {};
    m_World = std::make_unique<cWorld>();
    cSaveGame::Get().LoadFromFile(fileName, m_World.get());
    cGame::Get().Unfreeze();
}

void cSpaceWorld::EndLevel()
{
    m_World.reset();
    m_Entities.clear();
}

cEmpire& cSpaceWorld::AddEmpire(const CString& name, int state)
{
    auto* empire = static_cast<cEmpire*>(cFactory::Get().CreateProduct("Empire").release());
    empire->SetStringID(name);
    empire->m_Name = name;
    empire->m_RaceID = name == "None" ? 0 : 1;
    empire->SetEmpireState(state);
    m_World->AddEmpire(*empire);
    if (state == 2)
        m_World->SetOwnEmpire(empire);
    m_Entities.push_back(empire);
    return *empire;
}

cPlanetType& cSpaceWorld::AddPlanetType(const CString& name, int populationShare, int terraformLevel,
                                        const CString& wantedTarget)
{
    cInfAnalyzer file = cInfAnalyzer::FromText(
        "[" + name.Str() + "]\n{\n" + PlanetTypeSection(populationShare, terraformLevel, wantedTarget) + "}\n",
        "level.inf");
    // The looks come again from the planet types file after a load.
    m_PlanetTypeLooks += "    [" + name.Str() +
                         "]\n    {\n        [PlanetModelInfo] { [Plain] { Modelname = \"planet_norm\" } }\n    }\n";
    WriteFile(cPlanetType::PLANET_TYPES_FILE, "[Planet types]\n{\n" + m_PlanetTypeLooks + "}\n");
    auto& type = static_cast<cPlanetType&>(*cFactory::Get().CreateProduct("PlanetType").release());
    type.ReadInstanceParameters(SectionOf(file));
    type.m_PlanetTypeID = static_cast<int>(m_World->m_PlanetTypes.size());
    m_World->m_PlanetTypes.push_back(&type);
    m_Entities.push_back(&type);
    return type;
}

cSolarSystem& cSpaceWorld::AddSolarSystem(const std::string& extraKeys)
{
    const int id = static_cast<int>(m_World->m_SolarSystems.size());
    cInfAnalyzer file =
        cInfAnalyzer::FromText("[System" + std::to_string(id) + "]\n{\n" + extraKeys + "\n}\n", "level.inf");
    auto& system = static_cast<cSolarSystem&>(*cFactory::Get().CreateProduct("SolarSystem").release());
    system.ReadInstanceParameters(SectionOf(file));
    m_World->m_SolarSystems.push_back(&system);
    system.SetSolarSystemID(id);
    m_Entities.push_back(&system);
    return system;
}

cPlanet& cSpaceWorld::AddPlanet(const CString& name, const CString& type, int solarSystemID,
                                const std::string& extraKeys, const CString& base)
{
    cInfAnalyzer file = cInfAnalyzer::FromText("[" + name.Str() + "]\n{\n    Base = \"" + base.Str() +
                                                   "\"\n    Owner = \"None\"\n    Type = \"" + type.Str() + "\"\n" +
                                                   extraKeys + "\n}\n",
                                               "level.inf");
    auto& planet = static_cast<cPlanet&>(*cFactory::Get().CreateProduct(base).release());
    planet.ReadInstanceParameters(SectionOf(file));
    planet.SetSolarSystem(solarSystemID);
    planet.FinishCreation();
    m_Entities.push_back(&planet);
    return planet;
}

cInvention& cSpaceWorld::AddInvention(const CString& name, cEmpire& owner, bool researched)
{
    auto* invention = static_cast<cInvention*>(cFactory::Get().CreateProduct("Invention").release());
    invention->SetStringID(name);
    invention->m_Owner = &owner;
    invention->m_State = researched ? INVENTION_RESEARCHED : INVENTION_UNAVAILABLE;
    m_Entities.push_back(invention);
    return *invention;
}

void cSpaceWorld::StartScenario()
{
    for (cEntity* entity : m_Entities)
        entity->StartScenario();
}

void cSpaceWorld::Advance(double seconds, double step)
{
    // A timer server caps a long step.
    const long longest = std::min(1000L, std::lround(step * 1000));
    for (long rest = std::lround(seconds * 1000); rest > 0; rest -= longest)
    {
        Os::Sleep(std::chrono::milliseconds(std::min(rest, longest)));
        AnimTimerServer().Refresh();
        GameTimerServer().Refresh();
    }
}
} // namespace Testing
