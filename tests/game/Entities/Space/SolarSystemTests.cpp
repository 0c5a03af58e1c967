#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Math/Frgba.h"
#include "COMMON/Scene/Lights/DirectionalLight.h"
#include "COMMON/Scene/Lights/SimulatedPointLight.h"
#include "COMMON/Scene/Lights/Universe.h"
#include "COMMON/Scene/Meshes/3dObject.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Scene/Scene.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/SpaceWorld.h"

#include <gmock/gmock.h>

using Testing::cSpaceWorld;

namespace
{
argb Bytes(const frgba& color)
{
    return color.ToArgb();
}
} // namespace

namespace
{
bool IsInGroup(const cLight* light, uint32_t group)
{
    return std::ranges::count(cUniverse::Get().GetLights(group), light) == 1;
}

/// The lights that the ground of the planet's model takes when drawn.
std::vector<const cLight*> LightsOfGround(const cPlanet& planet)
{
    c3dObject* ground = KindCast<c3dObject>(planet.GetModel()->FindNode("Sphere01"));
    if (!ground)
        return {};
    ground->GatherLights();
    return {ground->GetGatheredLights().begin(), ground->GetGatheredLights().end()};
}
} // namespace

TEST(SolarSystem, WithoutALightSectionTheDefaultSunLightsShipsAndPlanets)
{
    cSpaceWorld world;
    const cSolarSystem& system = world.AddSolarSystem();
    ASSERT_NE(system.GetSunPointLight(), nullptr);
    ASSERT_NE(system.GetPlanetSunLight(), nullptr);
    EXPECT_EQ(system.GetSunPointLight()->GetLocalPosition(), (tVec3<float>{0, 0, 20000}));
    EXPECT_EQ(system.GetPlanetSunLight()->GetLocalPosition(), (tVec3<float>{0, 0, 0}));
    EXPECT_EQ(system.m_SunPosition, (tVec3<float>{0, 0, 20000})) << "what a save holds";
    EXPECT_EQ(Bytes(system.GetSunPointLight()->GetDiffuse()), argb(255, 255, 255, 220));
    EXPECT_EQ(Bytes(system.GetPlanetSunLight()->GetDiffuse()), argb(255, 255, 255, 220));
    EXPECT_TRUE(IsInGroup(system.GetSunPointLight(), 1));
    EXPECT_TRUE(IsInGroup(system.GetPlanetSunLight(), 2));
    EXPECT_EQ(system.GetScene()->m_AmbientColor, argb(255, 100, 133, 160));
}

// A planet's ground that gathers no light are drawn unlit, at twice their textures' brightness, which washes the
// ground out to white: whatever light section its system has, the sun reaches the planet, and only once.
TEST(SolarSystem, EverySunLightsThePlanetsOfItsSystemOnce)
{
    struct cCase
    {
        const char* m_Name;
        const char* m_Keys;
    };
    for (const cCase& c :
         {cCase{"default", ""},
          cCase{"point", "[PointLight]\n{\n Diffuse = 255, 235, 210\n Specular = 1, 1, 1\n Position = 0, 0, 4000\n}\n"},
          cCase{"directional",
                "[DirectionalLight]\n{\n Diffuse = 1, 1, 1\n Specular = 1, 1, 1\n Direction = 0, 3, 4\n}\n"}})
    {
        SCOPED_TRACE(c.m_Name);
        cSpaceWorld world;
        world.AddPlanetType("Plain", 100);
        const cSolarSystem& system = world.AddSolarSystem(c.m_Keys);
        cPlanet& planet = world.AddPlanet("World", "Plain", system.GetSolarSystemID(), "Pos = 0, 5000, 0\n");
        ASSERT_NE(planet.GetModel(), nullptr);
        const cLight* sun = system.GetPlanetSunLight() ? static_cast<const cLight*>(system.GetPlanetSunLight())
                                                       : system.GetSunDirectionalLight();
        EXPECT_THAT(LightsOfGround(planet), testing::ElementsAre(sun));
    }
}

TEST(SolarSystem, SunColoursFromZeroToOneAreScaledAndClamped)
{
    struct cCase
    {
        const char* m_Diffuse;
        argb m_Expected;
    };
    for (const cCase& c : {cCase{"0.5, 0.5, 0.5", argb(255, 127, 127, 127)}, cCase{"1, 5, 1", argb(255, 1, 5, 1)},
                           cCase{"300, 10, 10", argb(255, 255, 10, 10)}})
    {
        cSpaceWorld world;
        const cSolarSystem& system =
            world.AddSolarSystem(std::string("[PointLight]\n{\n    Diffuse = ") + c.m_Diffuse +
                                 "\n    Specular = 1, 1, 1\n    Position = 100, 200, 300\n}\n");
        EXPECT_EQ(Bytes(system.GetSunPointLight()->GetDiffuse()), c.m_Expected) << c.m_Diffuse;
        EXPECT_EQ(system.GetSunPointLight()->GetLocalPosition(), (tVec3<float>{100, 200, 300}));
        ASSERT_NE(system.GetPlanetSunLight(), nullptr);
        EXPECT_EQ(system.GetPlanetSunLight()->GetLocalPosition(), (tVec3<float>{100, 200, 0}));
        EXPECT_EQ(system.m_SunPosition, (tVec3<float>{100, 200, 0}));
    }
}

TEST(SolarSystem, ADirectionalLightOfNoDirectionHasTheZeroDirection)
{
    cSpaceWorld world;
    const cSolarSystem& system =
        world.AddSolarSystem("[DirectionalLight]\n{\n Diffuse = 1, 1, 1\n Specular = 1, 1, 1\n Direction = 0, 0, 0\n}");
    ASSERT_NE(system.GetSunDirectionalLight(), nullptr);
    EXPECT_EQ(system.GetSunPointLight(), nullptr);
    EXPECT_EQ(system.GetSunDirectionalLight()->GetLocalDirection(), (tVec3<float>{0, 0, 0}));
}

TEST(SolarSystem, ALoadedDefaultLitSystemComesBackWithBothPointLightsAndTheDefaultAmbient)
{
    cSpaceWorld world;
    world.AddEmpire("player", 2);
    world.AddSolarSystem("Ambient = 10, 20, 30\n");
    world.StartScenario();
    world.SaveAndLoad();

    const cSolarSystem* system = AllProducts<cSolarSystem>().First();
    ASSERT_NE(system, nullptr);
    // The save keeps only whether a point light stood, so the default light returns as the sun and its planet twin.
    ASSERT_NE(system->GetSunPointLight(), nullptr);
    ASSERT_NE(system->GetPlanetSunLight(), nullptr);
    EXPECT_EQ(system->GetSunDirectionalLight(), nullptr);
    EXPECT_EQ(system->GetSunPointLight()->GetLocalPosition(), (tVec3<float>{0, 0, 20000}));
    EXPECT_EQ(system->GetPlanetSunLight()->GetLocalPosition(), (tVec3<float>{0, 0, 0}));
    EXPECT_EQ(Bytes(system->GetPlanetSunLight()->GetDiffuse()), argb(255, 255, 255, 220));
    EXPECT_EQ(system->GetScene()->m_AmbientColor, argb(255, 100, 133, 160)) << "the ambient colour is not saved";
}

TEST(SolarSystem, ALoadedDirectionallyLitSystemKeepsItsDirectionalLight)
{
    cSpaceWorld world;
    world.AddEmpire("player", 2);
    world.AddSolarSystem("[DirectionalLight]\n{\n Diffuse = 1, 0.5, 0\n Specular = 1, 1, 1\n Direction = 0, 3, 4\n}");
    world.StartScenario();
    world.SaveAndLoad();

    const cSolarSystem* system = AllProducts<cSolarSystem>().First();
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->GetSunDirectionalLight(), nullptr);
    EXPECT_EQ(system->GetSunPointLight(), nullptr);
    EXPECT_EQ(system->GetPlanetSunLight(), nullptr);
    EXPECT_EQ(Bytes(system->GetSunDirectionalLight()->GetDiffuse()), argb(255, 255, 127, 0));
    const tVec3<float> direction = system->GetSunDirectionalLight()->GetLocalDirection();
    EXPECT_FLOAT_EQ(direction.y, 0.6f);
    EXPECT_FLOAT_EQ(direction.z, 0.8f);
}

TEST(SolarSystem, ReconAndRevealAreSetNotAddedAndRunDown)
{
    cSpaceWorld world;
    cEmpire& player = world.AddEmpire("player", 2);
    cEmpire& rival = world.AddEmpire("rival", 3);
    cSolarSystem& system = world.AddSolarSystem();
    world.StartScenario();
    world.Advance(1);
    const int me = player.m_EmpireID;

    system.ReconBy(player, 30);
    world.Advance(1);
    EXPECT_EQ(system.m_WhoCanSee_TimeArray[me], 29);
    system.ReconBy(player, 10);
    EXPECT_EQ(system.m_WhoCanSee_TimeArray[me], 10);
    EXPECT_TRUE(system.CanSeeEmpire(player, rival));
    world.Advance(12);
    EXPECT_EQ(system.m_WhoCanSee_TimeArray[me], 0);
    EXPECT_FALSE(system.CanSeeEmpire(player, rival));
    EXPECT_TRUE(system.m_EmpireCanSeeArray[me]) << "a system once seen stays seen";

    system.RevealEmpireTo(player, rival, 5);
    EXPECT_TRUE(system.CanSeeEmpire(player, rival));
    EXPECT_FALSE(system.CanSeeEmpire(rival, player));
}

TEST(SolarSystem, ASightTableWithFewerRowsThanEmpiresLeavesTheMissingObserversToTheirReconnaissance)
{
    cSpaceWorld world;
    cEmpire& player = world.AddEmpire("player", 2);
    cEmpire& rival = world.AddEmpire("rival", 3);
    cSolarSystem& system = world.AddSolarSystem();
    world.StartScenario();
    // As a saved game's record may give it: the rows that it holds, none here.
    system.m_EmpireSeesEmpireTime.clear();
    EXPECT_FALSE(system.CanSeeEmpire(player, rival));
    system.ReconBy(player, 5);
    EXPECT_TRUE(system.CanSeeEmpire(player, rival));
    world.Advance(1);
}

TEST(SolarSystem, SearchFreeSpaceReturnsTheFirstFreeLatticePoint)
{
    cSpaceWorld world;
    world.AddPlanetType("Terran", 100);
    cSolarSystem& system = world.AddSolarSystem();
    const tVec3<float> wanted{10000, 0, 0};
    EXPECT_EQ(system.SearchFreeSpace(wanted, 50, nullptr), wanted) << "empty there";
    EXPECT_EQ(system.SearchFreeSpace({0, 0, 0}, 0, nullptr), (tVec3<float>{0, 0, 0})) << "no radius, no search";

    cPlanet& planet = world.AddPlanet("Home", "Terran");
    const float size = planet.GetRadius();
    ASSERT_GT(size, 0);
    EXPECT_FALSE(system.IsSpaceFree({0, 0, 0}, 50, nullptr));
    EXPECT_TRUE(system.IsSpaceFree({0, 0, 0}, 50, &planet));
    EXPECT_TRUE(system.IsSpaceFree({size + 50, 0, 0}, 50, nullptr)) << "touching counts as free";
    // A lattice of no spacing would never leave the planet.
    EXPECT_EQ(system.SearchFreeSpace({0, 0, 0}, 0, nullptr), (tVec3<float>{0, 0, 0})) << "a taken place, no radius";

    // Every point of the first shell lies within 1.5 sizes of the planet; the second shell is tried from its corner
    // (-x, +y, -z) on, which clears it, so the answer is that corner and not the nearest free point.
    EXPECT_EQ(system.SearchFreeSpace({0, 0, 0}, size / 2, nullptr), (tVec3<float>{-size, size, -size}));

    // The same answer as trying every lattice point in order against the whole holder.
    const float radius = size / 3;
    const tVec3<float> found = system.SearchFreeSpace({0, 0, 0}, radius, nullptr);
    EXPECT_TRUE(system.IsSpaceFree(found, radius, nullptr));
    const float n = std::max({std::abs(found.x), std::abs(found.y), std::abs(found.z)}) / radius;
    EXPECT_FLOAT_EQ(n, std::round(n));
    for (float shell = 1; shell < n; shell += 1)
        for (float x = -shell; x <= shell; x += 1)
            for (float y = -shell; y <= shell; y += 1)
                for (float z = -shell; z <= shell; z += 1)
                    EXPECT_FALSE(system.IsSpaceFree({x * radius, y * radius, z * radius}, radius, nullptr))
                        << "an inner shell had room at " << x << ", " << y << ", " << z;
}

// A ship of a group that a level placed inside a planet is placed from the group's position: the shells around it
// grew with the planet, and at a planet of 10^12 the floats gave no step between their points at all.
TEST(SolarSystem, SearchFreeSpaceFromDeepInsideAPlanetOfAnySizeEndsAtItsRim)
{
    for (const bool isRepresentable : {true, false})
    {
        cSpaceWorld world;
        world.AddPlanetType("Terran", 100);
        cSolarSystem& system = world.AddSolarSystem();
        const std::string diameter = isRepresentable ? "1000000" : "1000000000000";
        SCOPED_TRACE(diameter);
        const cPlanet& planet = world.AddPlanet("Giant", "Terran", 0, "Pos = 0, 10000, 0\nDiameter = " + diameter);
        const tVec3<float> offset{1113, -2078, 0};
        const float radius = 16;
        ASSERT_GT(planet.GetRadius(), 10000 * radius);

        const tVec3<float> found = system.SearchFreeSpace(planet.GetPosition() + offset, radius, nullptr);
        // Out along the line from the centre, within a shell or two of the rim.
        const tVec3<float> out = found - planet.GetPosition();
        EXPECT_NEAR(out.Length() / (planet.GetRadius() + radius), 1, 1e-4);
        EXPECT_GT(Dot(out.Normalized(), offset.Normalized()), 0.99f);
        if (isRepresentable)
        {
            EXPECT_TRUE(system.IsSpaceFree(found, radius, nullptr));
        }
    }
}

TEST(SolarSystem, APlayersFirstSightingAfterTheQuietTimeBlinksForSevenSecondsOfRealTime)
{
    cSpaceWorld world;
    cEmpire& player = world.AddEmpire("player", 2);
    world.AddPlanetType("Terran", 100);
    cSolarSystem& home = world.AddSolarSystem();
    cSolarSystem& far = world.AddSolarSystem();
    cPlanet& colony = world.AddPlanet("Home", "Terran", 0);
    cPlanet& outpost = world.AddPlanet("Outpost", "Terran", 1);
    world.StartScenario();
    colony.Colonise(&player, 100);
    world.Advance(2);
    EXPECT_TRUE(home.m_EmpireCanSeeArray[player.m_EmpireID]);
    EXPECT_LT(home.m_BlinkTime, 0) << "seen in the quiet time: no blink";

    world.Advance(8);
    EXPECT_EQ(far.m_BlinkTime, 0);
    outpost.Colonise(&player, 100);
    world.Advance(1);
    EXPECT_TRUE(far.m_EmpireCanSeeArray[player.m_EmpireID]);
    EXPECT_GT(far.m_BlinkTime, 6);
    world.Advance(5);
    EXPECT_GT(far.m_BlinkTime, 0);
    world.Advance(3);
    EXPECT_EQ(far.m_BlinkTime, 0);
}

TEST(SolarSystem, CountsItsLiveJumpNodesOnly)
{
    cSpaceWorld world;
    cSolarSystem& system = world.AddSolarSystem();
    world.AddSolarSystem();
    Testing::WriteFile("game_inf/bases/Gate.inf", R"([Gate]
{
    ClassID = 33
    Class = "Jump node"
    Model = "GFX/SpaceEntity/Planet/planet_norm.bmod"
    Selectable = 1
    Obstacle = 0
    Attackable = 0
    MaxHP = 1000
    XPAmount = 0
}
)");
    std::vector<cJumpNode*> nodes;
    for (int solarSystemID : {0, 0, 1})
    {
        auto* node = static_cast<cJumpNode*>(cFactory::Get().CreateProduct("Gate").release());
        node->SetSolarSystem(solarSystemID);
        nodes.push_back(node);
    }
    EXPECT_EQ(system.CountJumpNodes(), 2);
    nodes[0]->m_Status = cSpaceEntity::STATUS_DYING;
    EXPECT_EQ(system.CountJumpNodes(), 1);
}
