#include "COMMON/Factory/Factory.h"
#include "COMMON/Scene/Models/Model.h"
#include "game/Effects/EffectSystem.h"
#include "game/Effects/EffectWorld.h"
#include "game/Entities/Projectiles/LaserEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/ProductClasses.h"
#include "game/GameLogic/World.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/SpaceWorld.h"

#include <gtest/gtest.h>

namespace
{
// A shot's beam and its sound are effects of its model: they are drawn, and heard from the shown system's camera, only
// in the scene of the solar system it was fired in, and only while the level tells the effects what is shown.
TEST(ProjectileScene, AShotStandsInTheSceneOfItsSolarSystemAndTheLevelShowsItsEffectsTheShownOne)
{
    Testing::cSpaceWorld level;
    cSolarSystem& near = level.AddSolarSystem();
    cSolarSystem& far = level.AddSolarSystem();
    level.StartScenario();
    ASSERT_NE(near.GetScene(), nullptr);
    ASSERT_NE(far.GetScene(), near.GetScene());

    cEffectWorld* effects = cEffectSystem::Get().m_World;
    ASSERT_EQ(effects, &level.GetWorld());
    level.GetWorld().m_ActSolarSystemID = 1;
    EXPECT_EQ(effects->ActiveScene(), far.GetScene());

    RegisterProductClasses<cLaserEntity>();
    Testing::WriteFile("game_inf/bases/TestBeam.inf", "[Projectile]\n{\nClassID = 82\nType = \"Laser\"\n}\n");
    tProductPtr<> product = cFactory::Get().CreateProduct("TestBeam");
    auto* beam = KindCast<cLaserEntity>(product.release());
    ASSERT_NE(beam, nullptr);
    beam->FinishCreation();
    beam->SetSolarSystem(1);
    EXPECT_EQ(beam->GetModel()->GetScene(), far.GetScene());
    beam->SetSolarSystem(0);
    EXPECT_EQ(beam->GetModel()->GetScene(), near.GetScene());

    level.EndLevel();
    EXPECT_EQ(cEffectSystem::Get().m_World, nullptr) << "no effect may ask a level that is gone";
}
} // namespace
