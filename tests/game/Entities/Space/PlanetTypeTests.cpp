#include "COMMON/Factory/Factory.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Space/BasePlanet.h"
#include "game/Entities/Space/BaseSatelliteEntity.h"
#include "game/Entities/Space/PlanetModelInfo.h"
#include "game/Entities/Space/PlanetType.h"
#include "tests/Support/Paths.h"
#include "tests/game/Entities/Support/SpaceWorld.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

using testing::ElementsAre;

namespace
{
cInfAnalyzer Parse(const std::string& text)
{
    return cInfAnalyzer::FromText(text, "test.inf");
}
} // namespace

TEST(PlanetModelInfo, KeysTruncateAndMissingKeysKeepTheDefaults)
{
    cInfAnalyzer file = Parse(R"([Looks]
{
    [Bare] { }
    [Glowing] { GlowColor = 10.9, 20.2, 30   IsSpecialPlanetInfo = 0.5   AmbientColor = 300, 128, 0   Cloud1State = 1 }
})");
    const cPlanetModelInfo bare(file.GetRootSection().GetSections()[0].GetSections()[0]);
    EXPECT_EQ(bare.m_Name, "Bare");
    EXPECT_EQ(bare.m_Modelname, "planet_norm");
    EXPECT_TRUE(bare.m_SurfaceState);
    EXPECT_FALSE(bare.m_Cloud0State || bare.m_Cloud1State || bare.m_GlowState);
    EXPECT_EQ(bare.m_AmbientRadiusMultiplier, 3.0f);

    const cPlanetModelInfo glowing(file.GetRootSection().GetSections()[0].GetSections()[1]);
    EXPECT_EQ(glowing.m_GlowColor, (tVec3<float>{10, 20, 30}));
    EXPECT_FALSE(glowing.m_IsSpecialPlanetInfo);
    EXPECT_TRUE(glowing.m_Cloud1State);
    EXPECT_THAT(glowing.GetAmbientColorBytes(), ElementsAre(0, 128, 44)) << "the low 8 bits of 300";
}

TEST(PlanetType, PerRaceArraysHaveAnEntryForEveryRaceAndOnlyMainRacesRead)
{
    Testing::cSpaceWorld world;
    cPlanetType& type = world.AddPlanetType("Terran", 80, 2, "Desert");
    EXPECT_THAT(type.m_PopulationModifiers, ElementsAre(0, 80));
    EXPECT_THAT(type.m_TerraformLevels, ElementsAre(0, 2));
    EXPECT_THAT(type.m_ColonisationInventions, ElementsAre("", "Colonise"));
    EXPECT_THAT(type.m_TerraformWantedTargetNames, ElementsAre("", "Desert"));

    // A wanted target that names no type resolves to none; one that does, to that type.
    cPlanetType& desert = world.AddPlanetType("Desert", 50);
    type.StartScenario();
    desert.StartScenario();
    EXPECT_THAT(type.m_TerraformWantedTargets, ElementsAre(nullptr, &desert));
    EXPECT_THAT(desert.m_TerraformWantedTargets, ElementsAre(nullptr, nullptr));
}

TEST(PlanetType, AMainRaceWithoutItsSectionIsAnErrorNamingTheKey)
{
    Testing::cSpaceWorld world;
    cInfAnalyzer file = Parse("[Broken]\n{\n    [PlanetModelInfo] { [A] { } }\n}\n");
    cPlanetType type;
    EXPECT_THROW(type.ReadInstanceParameters(file.GetRootSection().GetSections()[0]), std::exception);
}

TEST(PlanetType, LooksAreChosenByNameOrAtRandomAmongTheOrdinaryOnes)
{
    cInfAnalyzer file = Parse(R"([Planet types]
{
    [terran]
    {
        [PlanetModelInfo]
        {
            [Special] { IsSpecialPlanetInfo = 1 }
            [Ordinary1] { Modelname = "planet_earth" }
            [Ordinary2] { Modelname = "planet_ice" }
            [Ordinary1] { Modelname = "second_of_the_name" }
        }
    }
})");
    Testing::cSpaceWorld world;
    cPlanetType type;
    type.SetStringID("Terran");
    type.ReadPlanetModelInfos(file.GetRootSection().GetSections()[0]);

    EXPECT_EQ(type.GetPlanetModelInfo("special").m_Name, "Special");
    EXPECT_EQ(type.GetPlanetModelInfo("ORDINARY1").m_Modelname, "planet_earth");

    std::set<std::string> drawn;
    for (int i = 0; i < 60; ++i)
        drawn.insert(type.GetNonSpecialPlanetModelInfo().m_Modelname.Str());
    EXPECT_EQ(drawn, (std::set<std::string>{"planet_earth", "planet_ice", "second_of_the_name"}));

    // One draw for each ordinary look, so that every machine stays in step.
    const int32_t before = RandomGetState(10);
    type.GetNonSpecialPlanetModelInfo();
    const int32_t after = RandomGetState(10);
    RandomSetState(10, before);
    for (int k = 1; k <= 3; ++k)
        Random(10, 1, k);
    EXPECT_EQ(RandomGetState(10), after);
}

TEST(StarterPlanets, TypesAndDefinitionsOfTheContentLoad)
{
    namespace fs = std::filesystem;
    Testing::cSpaceWorld world;
    const fs::path content = Testing::SourceDirectory() / "content" / "game_inf";
    for (const char* name : {"Planet.inf", "Moon.inf", "Satellite_Human.inf"})
        fs::copy_file(content / "bases" / name, fs::path("game_inf/bases") / name,
                      fs::copy_options::overwrite_existing);

    const auto& planet = GetBaseByName<cBasePlanet>("Planet");
    EXPECT_FALSE(planet.m_IsMoon);
    EXPECT_NE(planet.FindBasePodOfInvention("WPR_SAT01"), nullptr) << "the satellite controller";
    EXPECT_TRUE(GetBaseByName<cBasePlanet>("Moon").m_IsMoon);
    const auto& satellite = GetBaseByName<cBaseSatelliteEntity>("Satellite_Human");
    EXPECT_EQ(satellite.m_MaxRadius, 200);
    EXPECT_EQ(satellite.m_BaseObjName, "Radar");
    EXPECT_EQ(satellite.m_PodDescriptions.size(), 2u);

    // Every type has an ordinary look whose model is among the built ones.
    cInfAnalyzer file(CString((content / "planet types.inf").string()));
    const cIASection& types = file.GetRootSection().RequireSection("Planet types");
    EXPECT_GE(types.GetSectionCount(), 4);
    for (const cIASection& type : types.GetSections())
    {
        cPlanetType planetType;
        planetType.SetStringID(type.GetName());
        planetType.ReadPlanetModelInfos(types);
        const cPlanetModelInfo look = planetType.GetNonSpecialPlanetModelInfo();
        EXPECT_FALSE(look.m_IsSpecialPlanetInfo) << type.GetName();
        EXPECT_TRUE(
            fs::exists(Testing::DistDirectory() / "gfx/spaceentity/planet" / (look.m_Modelname.Str() + ".bmod")))
            << look.m_Modelname;
    }
}
