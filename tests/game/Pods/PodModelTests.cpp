#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Models/Model.h"
#include "game/Pods/BodyPod.h"
#include "game/Pods/DrivePod.h"
#include "game/Pods/ECMPod.h"
#include "game/Pods/ShieldPod.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "tests/game/Pods/Support/PodStage.h"

#include <gtest/gtest.h>

using namespace Testing;

namespace
{
TEST(PodDescriptions, TheSectionNameChoosesTheKindExactly)
{
    cPodStage stage;
    stage.AddPod("Body", "hull", "Hull pod");
    stage.AddPod("body", "lower", "Hull pod");
    stage.AddPod("Drive", "engine", "Drive pod");
    stage.AddPod("WEAPON", "upper", "Laser cannon");
    stage.AddPod("Pod", "scanner", "Scanner pod");
    stage.AddPod("Pod", "planetary", "Ion planetary gun");
    const cBaseSpaceEntity& type = stage.Type();

    ASSERT_EQ(type.m_PodDescriptions.size(), 4u);
    EXPECT_TRUE(type.m_PodDescriptions[0]->IsKindOf<cBaseBodyPod>());
    EXPECT_TRUE(type.m_PodDescriptions[1]->IsKindOf<cBaseDrivePod>());
    EXPECT_FALSE(type.m_PodDescriptions[2]->IsKindOf<cBaseSurfacePod>());
    EXPECT_EQ(type.m_PodDescriptions[2]->m_ID, "scanner");
    EXPECT_EQ(type.m_PodDescriptions[3]->m_PodType->ID, 57);

    // A plain description makes a pod only for a pod type of the pod category.
    cTestHull& hull = stage.MakeHull();
    ASSERT_EQ(hull.GetPods().size(), 4u);
    EXPECT_NE(KindCast<cPod>(hull.GetPods()[2].get()), nullptr);
    EXPECT_EQ(hull.GetPods()[3], nullptr);
}

TEST(PodDescriptions, PrefixesAreTriedForEachValueInTurn)
{
    cPodStage stage;
    cIASection root;
    cIASection& section = root.AddSection("Pod");
    section.AddItem("ID", "p");
    section.AddItem("pod_type", "pod real", "pod");
    const std::vector<CString> prefixes = {"Armor ", "Drive "};
    const auto description = CreatePodDescription(stage.Type(), section, prefixes, {}, false);
    // "Armor pod real" comes before "Drive pod real", and both before any prefix with "pod".
    ASSERT_NE(description->m_PodType, nullptr);
    EXPECT_EQ(description->m_PodType->Name, "Armor pod real");

    const std::vector<CString> onlyDrive = {"Scanner ", "Drive "};
    EXPECT_EQ(CreatePodDescription(stage.Type(), section, onlyDrive, {}, false)->m_PodType->Name, "Drive pod real");
}

TEST(PodIdentifiers, EveryConstructorLevelDrawsOne)
{
    cPodStage stage;
    stage.AddPod("Drive", "engine", "Drive pod");
    cTestHull& hull = stage.MakeHull();
    const int driveID = hull.GetPods()[0]->GetID();
    EXPECT_EQ(ClassOfEntityID(driveID), cDrivePod::StaticClassID());

    // The drive took a number from the counters of 110 and 114 as well: the next plain pod shows it.
    cPod plain(nullptr, nullptr, &hull);
    cPod second(nullptr, nullptr, &hull);
    EXPECT_EQ(ClassOfEntityID(plain.GetID()), cPod::StaticClassID());
    EXPECT_EQ(SequenceOfEntityID(second.GetID()), SequenceOfEntityID(plain.GetID()) + 1);
    EXPECT_GE(SequenceOfEntityID(plain.GetID()), 1u);
    EXPECT_TRUE(plain.m_PlanetWeapon);
    EXPECT_TRUE(plain.m_BaseUID.IsEmpty());
}

TEST(SurfacePodStun, LastsStrengthTimesStunTimeInHundredths)
{
    struct cCase
    {
        float m_StunTime;
        float m_Strength;
        int m_Ticks;
    };
    const cCase cases[] = {{2.5f, 1, 250}, {2.5f, 3, 750}, {2.5f, 0.5f, 125}, {2.5f, 0, 0}, {0, 1, 0}, {0.001f, 1, 0}};
    for (const cCase& c : cases)
    {
        cPodStage stage;
        cIASection& section = stage.AddPod("Drive", "engine", "Drive pod");
        section.AddItem("SubObject", "Engine");
        section.AddItem("MaxHPPercent", 10);
        section.AddItem("StunTime", c.m_StunTime);
        cTestHull& hull = stage.MakeHull();
        cDrivePod& drive = hull.Pod<cDrivePod>(0);

        drive.Stun(c.m_Strength);
        EXPECT_EQ(drive.m_StunCount, c.m_Ticks) << c.m_StunTime << " x " << c.m_Strength;
        if (c.m_Ticks > 0)
        {
            drive.Stun(10); // A running stun is neither extended nor restarted.
            EXPECT_EQ(drive.m_StunCount, c.m_Ticks);
        }
        EXPECT_EQ(drive.IsWorking(), c.m_Ticks == 0);

        stage.Advance(c.m_Ticks / 100.0 - 0.02);
        EXPECT_EQ(drive.IsWorking(), c.m_Ticks == 0);
        stage.Advance(0.03);
        EXPECT_TRUE(drive.IsWorking());
        EXPECT_FALSE(GameTimerServer().IsRegistered(
            MakeCallback<&cSurfacePod::UnstunCallback>(static_cast<cSurfacePod*>(&drive))));
    }
}

TEST(SurfacePodBinding, FindsItsNodeByNameAndFallsBackToTheModel)
{
    cPodStage stage;
    stage.AddPod("Shield", "shield", "Shield pod").AddItem("SubObject", "engine");
    stage.AddPod("Shield", "lost", "Shield pod").AddItem("SubObject", "Nowhere");
    cTestHull& hull = stage.MakeHull();
    cShieldPod& found = hull.Pod<cShieldPod>(0);
    cShieldPod& lost = hull.Pod<cShieldPod>(1);
    ASSERT_NE(found.GetBoundNode(), nullptr);
    EXPECT_EQ(found.m_SubObjectName, "ENGINE");
    EXPECT_EQ(lost.GetBoundNode(), nullptr);
    EXPECT_TRUE(lost.m_SubObjectName.IsEmpty());
    EXPECT_EQ(lost.GetSubObjectNode(), hull.GetModel());

    // Rebinding by name: an unknown name or the model's own name take the model itself.
    found.m_SubObjectName = "Missing";
    found.BindToModel(hull.GetModel());
    EXPECT_EQ(found.GetBoundNode(), hull.GetModel());
    found.m_SubObjectName.Empty();
    found.BindToModel(hull.GetModel());
    EXPECT_EQ(found.GetBoundNode(), nullptr);
}
} // namespace
