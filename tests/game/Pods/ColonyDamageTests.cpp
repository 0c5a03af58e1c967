#include "COMMON/Factory/Factory.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Space/BasePlanet.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/Pods/BodyPod.h"
#include "game/Settings/GameParameters.h"
#include "tests/game/Entities/Support/SpaceWorld.h"

#include <gtest/gtest.h>

using namespace Testing;

namespace
{
TEST(ColonyDamage, AHitOnAPlanetsSurfaceCostsPeopleUnlessThePlanetIsInvulnerable)
{
    cSpaceWorld world;
    cEmpire& player = world.AddEmpire("player", 2);
    world.AddPlanetType("Terran", 100);
    world.AddSolarSystem();
    cPlanet& planet = world.AddPlanet("Home", "Terran");
    world.StartScenario();
    planet.Colonise(&player, 500);
    cGameParameters::Get().PlanetDamagePopulationMultiplier = 1;

    cIASection root;
    cIASection& section = root.AddSection("Body");
    section.AddItem("ID", "ground");
    section.AddItem("pod_type", "Armor pod");
    section.AddItem("MaxHPPercent", 10);
    const std::unique_ptr<cBasePod> description =
        CreatePodDescription(GetBaseByName<cBasePlanet>("Planet"), section, {}, {}, true);
    const tProductPtr<cPod> pod = CreatePodFromDescription(*description, planet);
    cBodyPod& ground = *KindCast<cBodyPod>(pod.get());
    ground.RestoreHP();
    ASSERT_TRUE(ground.IsWorking());

    const float before = planet.m_Population;
    ground.DamageColony(40, nullptr);
    EXPECT_FLOAT_EQ(planet.m_Population, before - 40);

    planet.m_Invulnerable = true;
    ground.DamageColony(40, nullptr);
    EXPECT_FLOAT_EQ(planet.m_Population, before - 40);

    // A destroyed section passes nothing on to the colony.
    planet.m_Invulnerable = false;
    ground.Kill();
    ground.DamageColony(40, nullptr);
    EXPECT_FLOAT_EQ(planet.m_Population, before - 40);
    cGameParameters::Destroy();
}
} // namespace
