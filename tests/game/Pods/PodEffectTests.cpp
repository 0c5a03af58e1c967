#include "game/Effects/Effect.h"
#include "game/Effects/EffectServer.h"
#include "game/Pods/BodyPod.h"
#include "game/Pods/DrivePod.h"
#include "game/Pods/ShieldPod.h"
#include "game/Settings/GameParameters.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/game/Pods/Support/PodStage.h"

#include <gtest/gtest.h>

using namespace Testing;

namespace
{
TEST(DriveEffects, TheEnginesBurnInTheOwnersColourWhileTheDriveLives)
{
    // An effect without parts, which plays for its duration.
    WriteIndexedFile("effects/glow.inf", "Duration = 1000\n");
    cPodStage stage;
    cIASection& drive = stage.AddPod("Drive", "engine", "Drive pod");
    drive.AddItem("SubObject", "Engine");
    drive.AddItem("MaxHPPercent", 10);
    drive.AddItem("EngineFlareEffect", "effects/glow.inf");
    drive.AddItem("EngineLineEffect", "effects/glow.inf");
    drive.AddItem("DeathEffect", "effects/glow.inf");
    drive.AddItem("EngineWidthFactor", 2);
    drive.AddItem("EngineLengthFactor", 3);
    cTestHull& ship = stage.MakeHull();
    cDrivePod& pod = ship.Pod<cDrivePod>(0);
    const cBaseDrivePod& description = *pod.GetDriveDescription();
    cEffectServer& effects = *ship.GetEffects();

    // Full hit points start the flare and the line, in opaque white until the owner gives a colour.
    ASSERT_TRUE(effects.IsPlaying(description.m_EngineFlareSlot));
    ASSERT_TRUE(effects.IsPlaying(description.m_EngineLineSlot));
    cEffect& line = *effects.GetEffect(description.m_EngineLineSlot);
    ASSERT_EQ(line.GetValues().GetCount(), 2);
    EXPECT_EQ(line.GetValues()[1], 3);
    pod.SetEngineColor(argb(255, 200, 0, 0));
    EXPECT_EQ(line.GetColors()[0], argb(255, 200, 0, 0));

    pod.DamageHP(100, nullptr); // All that it has; the hull keeps 900.
    EXPECT_FALSE(effects.IsPlaying(description.m_EngineFlareSlot));
    EXPECT_FALSE(effects.IsPlaying(description.m_EngineLineSlot));
    EXPECT_TRUE(effects.IsPlaying(description.m_DeathEffectSlot));

    pod.RepairHP(500, 1);
    EXPECT_TRUE(pod.IsWorking());
    EXPECT_TRUE(effects.IsPlaying(description.m_EngineFlareSlot));
    EXPECT_EQ(effects.GetEffect(description.m_EngineFlareSlot)->GetColors()[0], argb(255, 200, 0, 0));
}
TEST(BodyEffects, TheDeathSequencePlaysTheDyingEffectAndTheChosenDeathEffectLate)
{
    WriteIndexedFile("effects/glow.inf", "Duration = 1000\n");
    for (const int index : {7, 1})
    {
        cPodStage stage;
        cIASection& body = stage.AddPod("Body", "section", "Armor pod");
        body.AddItem("SubObject", "Body");
        body.AddItem("MaxHPPercent", 20);
        body.AddItem("DyingEffect", "effects/glow.inf");
        for (int i = 0; i < 3; ++i)
            body.AddItem("DeathEffect", "effects/glow.inf");
        body.AddItem("DelayForDeathEffect", 0.5f);
        cTestHull& ship = stage.MakeHull();
        cBodyPod& section = ship.Pod<cBodyPod>(0);
        const cBaseBodyPod& description = *section.GetBodyDescription();
        cEffectServer& effects = *ship.GetEffects();
        ASSERT_EQ(description.m_DeathEffectSlots.size(), 3u);

        section.m_DeathEffectIndex = index; // Beyond the list it takes the last.
        section.Kill();
        EXPECT_TRUE(effects.IsPlaying(description.m_DyingEffectSlot));
        const size_t chosen = index >= 3 ? 2 : static_cast<size_t>(index);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(effects.GetEffect(description.m_DeathEffectSlots[i]) != nullptr, i == chosen) << index;
        EXPECT_EQ(effects.GetEffect(description.m_DeathEffectSlots[chosen])->m_startDelay, 0.5f);
        EXPECT_EQ(effects.GetEffect(description.m_DyingEffectSlot)->GetVectors().GetCount(), 3);
    }
}
TEST(ShieldEffects, LightOnHitsByTheirChanceAndMarkTheShieldGoingDownAndUp)
{
    WriteIndexedFile("effects/glow.inf", "Duration = 1000\n");
    for (const float chance : {0.0f, 100.0f})
    {
        cPodStage stage;
        cGameParameters::Get().ShieldEffectChance = chance;
        cIASection& section = stage.AddPod("Shield", "shield", "Shield pod");
        section.AddItem("SubObject", "Body");
        section.AddItem("EllipsoidSize", 20, 20, 20);
        for (const char* key : {"Effect", "BirthEffect", "DeathEffect"})
            section.AddItem(key, "effects/glow.inf");
        cTestHull& ship = stage.MakeHull();
        ship.m_Modifiers[MODIFIER_SHIELD_ENABLE] = 1;
        ship.m_Modifiers[MODIFIER_SHIELD_GOESUP] = 25;
        cShieldPod& shield = ship.Pod<cShieldPod>(0);
        shield.UpdateFromInvention();
        const cBaseShieldPod& description = *shield.GetShieldDescription();
        cEffectServer& effects = *ship.GetEffects();

        shield.DamageHP(100, nullptr);
        EXPECT_EQ(effects.IsPlaying(description.m_ShieldEffectSlot), chance == 100) << chance;
        EXPECT_FALSE(effects.IsPlaying(description.m_DeathEffectSlot));

        shield.DamageHP(300, nullptr); // The hull falls to 600, below the line of 750.
        EXPECT_FALSE(shield.IsWorking());
        EXPECT_TRUE(effects.IsPlaying(description.m_DeathEffectSlot));

        shield.RepairHP(100, 1); // Not yet back over the line.
        EXPECT_FALSE(effects.IsPlaying(description.m_BirthEffectSlot));
        shield.RepairHP(200, 1);
        EXPECT_TRUE(effects.IsPlaying(description.m_BirthEffectSlot));
        cGameParameters::Destroy();
    }
}
} // namespace
