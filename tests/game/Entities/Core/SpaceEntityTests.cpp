#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Meshes/3dObject.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/Entities/Core/SolarSystemObstacles.h"
#include "game/Entities/Space/Objects/BackgroundSphere.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "game/Pods/DrivePod.h"
#include "game/Pods/Pod.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "tests/COMMON/Factory/Support/MemberNames.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/game/Entities/Support/EntityStage.h"
#include "tests/game/Pods/Support/PodStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Testing;

namespace
{
/// Counts the deaths of an entity.
class cDeathListener : public cRoot
{
public:
    void OnDeath() { ++m_Count; }

    int m_Count = 0;
};

class SpaceEntities : public testing::Test
{
protected:
    SpaceEntities()
    {
        cEntityStage::WriteType("Rock", "ClassID = 22\n" + SPACE_KEYS);
        m_Entity = m_Stage.CreateSpaceEntity("Rock");
        m_Entity->GetEvents().Add(cEvent::Make<&cDeathListener::OnDeath>(ENTITY_EVENT_DESTROYED, &m_Deaths));
    }

    cEntityStage m_Stage;
    cDeathListener m_Deaths;
    tProductPtr<cSpaceEntity> m_Entity;
};

/// What one call does to an entity of 100 hit points that stands at the case's hit points.
struct cHullCase
{
    const char* m_Name;
    float m_HP;
    bool m_Invulnerable;
    std::function<void(cSpaceEntity&)> m_Act;
    float m_HPAfter;
    int m_Deaths;
};

TEST_F(SpaceEntities, HullDamageAndRepair)
{
    const cHullCase cases[] = {
        {"a hit beyond the hit points kills once", 20, false, [](cSpaceEntity& e) { e.DamageHP1(30, nullptr); }, 0, 1},
        {"a smaller hit does not", 50, false, [](cSpaceEntity& e) { e.DamageHP1(30, nullptr); }, 20, 0},
        {"invulnerable", 50, true, [](cSpaceEntity& e) { e.DamageHP1(30, nullptr); }, 50, 0},
        {"script damage goes through the hull", 50, false,
         [](cSpaceEntity& e) { e.ScriptDamageHP(60, 10, 10, false, nullptr); }, 0, 1},
        {"script damage spares the invulnerable", 50, true,
         [](cSpaceEntity& e) { e.ScriptDamageHP(60, 10, 10, false, nullptr); }, 50, 0},
        {"repair is clamped at the maximum", 90, false, [](cSpaceEntity& e) { e.RepairHP(30, -1); }, 100, 0},
        {"the invulnerable are repaired", 50, true, [](cSpaceEntity& e) { e.RepairHP(10, -1); }, 60, 0},
        {"repair below the limit", 79, false, [](cSpaceEntity& e) { e.RepairHP(5, 80); }, 84, 0},
        {"no repair at the limit", 79.99f, false, [](cSpaceEntity& e) { e.RepairHP(5, 80); }, 79.99f, 0},
        {"a negative repair can kill", 5, false, [](cSpaceEntity& e) { e.RepairHP(-10, -1); }, 0, 1},
        {"AddHP never kills", 5, false, [](cSpaceEntity& e) { e.AddHP(-10); }, 0, 0},
    };
    for (const cHullCase& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        // The listener outlives the entity, which tells it of its end too.
        cDeathListener deaths;
        tProductPtr<cSpaceEntity> entity = m_Stage.CreateSpaceEntity("Rock");
        entity->GetEvents().Add(cEvent::Make<&cDeathListener::OnDeath>(ENTITY_EVENT_DESTROYED, &deaths));
        entity->m_HP = c.m_HP;
        entity->SetInvulnerable(c.m_Invulnerable);
        c.m_Act(*entity);
        EXPECT_EQ(entity->m_HP, c.m_HPAfter);
        EXPECT_EQ(deaths.m_Count, c.m_Deaths);
        EXPECT_EQ(entity->m_Status, c.m_Deaths ? cSpaceEntity::STATUS_DYING : cSpaceEntity::STATUS_ALIVE);
        if (c.m_Deaths == 0)
            continue;
        entity->m_HP = 50;
        c.m_Act(*entity);
        EXPECT_EQ(entity->m_HP, 50.0f) << "a dying entity takes no more damage or repair";
        EXPECT_EQ(deaths.m_Count, 1);
    }
}

TEST_F(SpaceEntities, ALongDeathDriftsAndCountsDownBeforeTheEntityGoes)
{
    m_Entity->MoveTo({1000, 0, 0}, 10);
    m_Entity->Death();
    EXPECT_EQ(m_Entity->m_DyingCountDown, 25.0f);
    EXPECT_EQ(m_Entity->m_DyingSpeed, 10.0f) << "the speed of its move";
    EXPECT_TRUE(m_Entity->GetEvents().GetEvents().empty()) << "nobody waits for its death any more";

    cSpaceEntity* dying = m_Entity.release(); // Its dying refresh destroys it.
    const int id = dying->GetID();
    m_Stage.Advance(24.9);
    ASSERT_EQ(cProductHolder::Get().Search(id), dying);
    EXPECT_GT(dying->GetPosition().x, 0.0f);
    m_Stage.Advance(0.2);
    EXPECT_EQ(cProductHolder::Get().Search(id), nullptr);
}

TEST_F(SpaceEntities, DeathSetsTheSceneFlagOfEveryObjectOfItsModel)
{
    std::vector<const c3dObject*> objects;
    const std::function<void(const c3dNode&)> collect = [&](const c3dNode& node) {
        for (const c3dNode* child : node.GetNodes())
        {
            if (const auto* object = KindCast<c3dObject>(child))
                objects.push_back(object);
            collect(*child);
        }
    };
    collect(*m_Entity->GetModel());
    ASSERT_FALSE(objects.empty());
    EXPECT_TRUE(std::ranges::none_of(objects, &c3dObject::m_SceneFlag));

    m_Entity->Death();
    EXPECT_TRUE(std::ranges::all_of(objects, &c3dObject::m_SceneFlag));
}

TEST_F(SpaceEntities, AStraightMoveArrivesWithoutOvershootAndFiresBothEvents)
{
    struct cArrivals : cRoot
    {
        std::vector<int> m_Events;
        cSpaceEntity* m_Entity = nullptr;
        void OnEvent(int id)
        {
            m_Events.push_back(id);
            EXPECT_EQ(m_Entity->GetPosition(), tVec3<float>(10, 0, 0));
            EXPECT_FALSE(m_Entity->m_MoveNeeded);
        }
    } arrivals;
    arrivals.m_Entity = m_Entity.get();
    for (const int id : {ENTITY_EVENT_ARRIVED, ENTITY_EVENT_MOVE_ENDED})
        m_Entity->GetEvents().Add(cEvent::Make<&cArrivals::OnEvent>(id, &arrivals, id));
    m_Entity->StartScenario();

    m_Entity->MoveTo({10, 0, 0}, 1000);
    m_Stage.Advance(0.1);
    EXPECT_EQ(arrivals.m_Events, (std::vector<int>{ENTITY_EVENT_MOVE_ENDED, ENTITY_EVENT_ARRIVED}));
    EXPECT_FALSE(GameTimerServer().IsRegistered(MakeCallback<&cSpaceEntity::SpaceEntity_Refresh>(m_Entity.get())))
        << "the refresh leaves with the move";

    m_Entity->MoveTo({20, 0, 0}, 10);
    m_Entity->MoveTo({20, 0, 0}, 10);
    m_Stage.Advance(0.5);
    EXPECT_NEAR(m_Entity->GetPosition().x, 15, 0.2f) << "one refresh, not two";
}

TEST_F(SpaceEntities, AMoveThatAnArrivalListenerStartsRunsInTheSameRefresh)
{
    struct cNextLeg : cRoot
    {
        cSpaceEntity* m_Entity = nullptr;
        bool m_Started = false;
        void OnArrived()
        {
            if (!std::exchange(m_Started, true))
                m_Entity->MoveTo({0, 0, 0}, 10);
        }
    } nextLeg;
    nextLeg.m_Entity = m_Entity.get();
    m_Entity->GetEvents().Add(cEvent::Make<&cNextLeg::OnArrived>(ENTITY_EVENT_ARRIVED, &nextLeg));
    m_Entity->StartScenario();
    m_Entity->MoveTo({1, 0, 0}, 10);
    m_Stage.Advance(0.12);
    ASSERT_TRUE(nextLeg.m_Started);

    const float before = m_Entity->GetPosition().x;
    m_Stage.Advance(0.04);
    EXPECT_NEAR(before - m_Entity->GetPosition().x, 0.4f, 0.05f) << "10 a second, not twice that";
}

TEST_F(SpaceEntities, AHighlightFadesInTwentyFiveStepsAndThenStops)
{
    m_Entity->StartHighlight();
    for (int step = 0; step < 25; ++step)
        m_Stage.Step(std::chrono::milliseconds(10));
    EXPECT_EQ(m_Entity->m_HighlightLevel, 1.0f);
    EXPECT_FALSE(m_Entity->m_GfxRefreshActive);
    EXPECT_FALSE(AnimTimerServer().IsRegistered(MakeCallback<&cSpaceEntity::SpaceEntity_RefreshGfx>(m_Entity.get())));
}

TEST_F(SpaceEntities, HidingFiresTheChangedEventShowingDoesNot)
{
    struct cChanges : cRoot
    {
        int m_Count = 0;
        void OnChanged() { ++m_Count; }
    } changes;
    m_Entity->GetEvents().Add(cEvent::Make<&cChanges::OnChanged>(ENTITY_EVENT_CHANGED, &changes));
    m_Entity->SetHidden(true);
    m_Entity->SetHidden(true);
    m_Entity->SetHidden(false);
    EXPECT_EQ(changes.m_Count, 1);
    EXPECT_FALSE(m_Entity->GetModel()->IsHidden());
    // The entity tells of its end too, which the counter would not outlive.
    m_Entity.reset();
}

TEST_F(SpaceEntities, TheChecksumComparesBitPatterns)
{
    // The model takes a new position only when it compares unequal, which the two zeros do not.
    m_Entity->SetPosition({0.0f, 1, 2});
    const uint32_t positive = m_Entity->ComputeChecksum();
    m_Entity->SetPosition({5, 1, 2});
    m_Entity->SetPosition({-0.0f, 1, 2});
    EXPECT_NE(m_Entity->ComputeChecksum(), positive) << "a zero of the other sign is another state";
}

TEST_F(SpaceEntities, TheModelStateAndMembersSurviveASaveAndLoad)
{
    cMemberNames names;
    m_Entity->SetPosition({1, 2, 3});
    m_Entity->m_HP = 42;
    m_Entity->SetStringID("rock_a");
    const std::vector<std::byte> block = names.Save(*m_Entity);
    const int id = m_Entity->GetID();
    m_Entity.reset();

    tProductPtr<cSpaceEntity> loaded = m_Stage.CreateSpaceEntity("Rock");
    cByteReader reader(block, "test.sav");
    loaded->LoadMembers(reader);
    EXPECT_EQ(loaded->GetID(), id);
    EXPECT_EQ(loaded->GetPosition(), tVec3<float>(1, 2, 3));
    EXPECT_EQ(loaded->m_HP, 42.0f);
    EXPECT_EQ(loaded->GetStringID(), "rock_a");

    tProductPtr<cSpaceEntity> modelless = m_Stage.CreateSpaceEntity("Rock", false);
    cByteReader again(block, "damaged.sav");
    EXPECT_THROW(modelless->LoadMembers(again), std::exception) << "a model state for an entity that has none";
}

TEST_F(SpaceEntities, ARecordOfADroneControllerIsRefusedForATypeThatHasNone)
{
    cMemberNames names;
    tProductPtr<cSpaceEntity> modelless = m_Stage.CreateSpaceEntity("Rock", false);
    std::vector<std::byte> block = names.Save(*modelless);
    // The record ends with the model flag, the drone controller flag and a pod count of 0.
    const size_t droneFlag = block.size() - 1 - sizeof(int32_t);
    ASSERT_GE(block.size(), 2 + sizeof(int32_t));
    ASSERT_EQ(block[droneFlag], std::byte{0});
    block[droneFlag] = std::byte{1};

    tProductPtr<cSpaceEntity> loaded = m_Stage.CreateSpaceEntity("Rock", false);
    cByteReader reader(block, "damaged.sav");
    EXPECT_THROW(loaded->LoadMembers(reader), std::exception);
}

TEST_F(SpaceEntities, TheSkySavesTheSameWhereverTheCameraHasTakenItsModel)
{
    cEntityStage::WriteType("Sky", "ClassID = 30\n" + SPACE_KEYS);
    tProductPtr<cSpaceEntity> sky(new cBackgroundSphere);
    sky->AssignNewID();
    sky->InitFromBase(GetBaseByName("Sky"));
    sky->SetModel(LoadBoxModel());
    sky->FinishCreation();
    cMemberNames names;
    const std::vector<std::byte> before = names.Save(*sky);
    const uint32_t checksum = sky->ComputeChecksum();

    // Its drawing puts the sky around the eye of this machine's camera.
    sky->GetModel()->SetPosition({900, 40, -7});
    EXPECT_EQ(names.Save(*sky), before);
    EXPECT_EQ(sky->ComputeChecksum(), checksum);
}

/// A type whose hull has body pods of those identifiers, in that order.
std::string BodyPods(std::initializer_list<const char*> ids)
{
    std::string hull = "[Hull]\n{\n";
    for (const char* id : ids)
        hull += std::string("[Body]\n{\nID = \"") + id + "\"\n}\n";
    return hull + "}\n";
}

TEST_F(SpaceEntities, PodsAreLoadedIntoThePlacesOfTheirDescriptions)
{
    cMemberNames names;
    cEntityStage::WriteType("Old", "ClassID = 22\n" + SPACE_KEYS + BodyPods({"a", "b", "gone"}));
    cEntityStage::WriteType("New", "ClassID = 22\n" + SPACE_KEYS + BodyPods({"b", "c", "a"}));
    tProductPtr<cSpaceEntity> old = m_Stage.CreateSpaceEntity("Old");
    old->StartScenario();
    ASSERT_EQ(old->GetPods().size(), 3u);
    old->GetPods()[1]->m_NoMoneyForUpkeep = true;
    const std::vector<std::byte> block = names.Save(*old);
    old.reset();

    tProductPtr<cSpaceEntity> loaded = m_Stage.CreateSpaceEntity("New");
    cByteReader reader(block, "test.sav");
    loaded->LoadMembers(reader);
    EXPECT_TRUE(reader.IsAtEnd()) << "the pod that the type lost is passed over by its length";
    const auto& pods = loaded->GetPods();
    ASSERT_EQ(pods.size(), 3u);
    ASSERT_TRUE(pods[0] && pods[2]);
    EXPECT_EQ(pods[0]->m_BaseUID, "b");
    EXPECT_TRUE(pods[0]->m_NoMoneyForUpkeep) << "its members came along";
    EXPECT_EQ(pods[2]->m_BaseUID, "a");
    EXPECT_FALSE(pods[1]) << "the new description waits for the start-up";

    loaded->Startup();
    ASSERT_TRUE(loaded->GetPods()[1]);
    EXPECT_EQ(loaded->GetPods()[1]->m_BaseUID, "c");
}

TEST_F(SpaceEntities, TheWeaponAndDriveListsFollowThePodsThroughCreationLoadAndStartUp)
{
    const auto hull = [](std::initializer_list<std::pair<const char*, const char*>> pods) {
        std::string text = "ClassID = 22\n" + SPACE_KEYS + "[Hull]\n{\n";
        for (const auto& [kind, id] : pods)
        {
            text += std::string("[") + kind + "]\n{\nID = \"" + id + "\"\n";
            if (kind == std::string("Weapon"))
                text += "pod_type = \"Laser cannon\"\nTurretObjName = \"Turret\"\nBarellObjName = \"Barrel\"\n"
                        "MuzzleObjName = \"Muzzle\"\nEllipsoidSize = 1, 1, 1\n";
            text += "}\n";
        }
        return text + "}\n";
    };
    const auto create = [](const char* type) {
        tProductPtr<cSpaceEntity> entity(new cSpaceEntity);
        entity->AssignNewID();
        entity->InitFromBase(GetBaseByName(type));
        entity->SetModel(MakeHullModel());
        entity->FinishCreation();
        return entity;
    };
    const auto weapons = [](const cSpaceEntity& entity) {
        std::vector<std::string> ids;
        for (const cWeaponPod* weapon : entity.GetWeaponPods())
            ids.emplace_back(weapon->m_BaseUID.c_str());
        return ids;
    };
    cEntityStage::WriteType("Armed", hull({{"Body", "hull"}, {"Weapon", "gun"}}));
    cEntityStage::WriteType("Rearmed",
                            hull({{"Weapon", "new"}, {"Drive", "engine"}, {"Body", "hull"}, {"Weapon", "gun"}}));
    tProductPtr<cSpaceEntity> armed = create("Armed");
    armed->StartScenario();
    EXPECT_EQ(weapons(*armed), std::vector<std::string>{"gun"});
    EXPECT_EQ(armed->CountDrivePods(), 0);
    EXPECT_EQ(armed->GetDrivePercent(), 100) << "without drives";

    cMemberNames names;
    const std::vector<std::byte> block = names.Save(*armed);
    armed.reset();
    tProductPtr<cSpaceEntity> loaded = create("Rearmed");
    cByteReader reader(block, "test.sav");
    loaded->LoadMembers(reader);
    EXPECT_EQ(weapons(*loaded), std::vector<std::string>{"gun"}) << "the saved pods take the places of their names";
    EXPECT_EQ(loaded->CountDrivePods(), 0);
    loaded->Startup();
    EXPECT_EQ(weapons(*loaded), (std::vector<std::string>{"new", "gun"})) << "in the order of the pods";
    EXPECT_EQ(loaded->CountDrivePods(), 1) << "the start-up made the drive that the save lacked";
}

TEST(SpaceEntityDrives, TheDrivePercentWeighsTheWorkingDrivesHitPointsAgainstAllDrivesMaxima)
{
    cPodStage stage;
    cIASection& front = stage.AddPod("Drive", "front", "Drive pod");
    front.AddItem("SubObject", "Engine");
    front.AddItem("MaxHPPercent", 10);
    front.AddItem("StunTime", 3);
    stage.AddPod("Body", "hull", "Hull pod").AddItem("SubObject", "Body");
    cIASection& back = stage.AddPod("Drive", "back", "Drive pod");
    back.AddItem("SubObject", "Engine");
    back.AddItem("MaxHPPercent", 30);
    cTestHull& ship = stage.MakeHull(); // 1,000 hit points: the drives hold 100 and 300
    cDrivePod& first = ship.Pod<cDrivePod>(0);
    cDrivePod& second = ship.Pod<cDrivePod>(2);
    EXPECT_EQ(ship.CountDrivePods(), 2);

    struct cCase
    {
        const char* m_Name;
        std::function<void()> m_Change;
        float m_Percent;
    };
    for (const cCase& c :
         {cCase{"intact", [] {}, 100}, cCase{"the first lost half", [&] { first.DamageHP(50, nullptr); }, 87.5f},
          cCase{"the first stunned", [&] { first.Stun(1); }, 75},
          cCase{"the second switched off too", [&] { second.m_Enable = false; }, 0}})
    {
        c.m_Change();
        EXPECT_FLOAT_EQ(ship.GetDrivePercent(), c.m_Percent) << c.m_Name;
    }
}

TEST_F(SpaceEntities, ADescriptionThatMakesNoPodKeepsItsPlaceAtTheStart)
{
    // A plain pod without a pod type makes none.
    cEntityStage::WriteType("Gap", "ClassID = 22\n" + SPACE_KEYS +
                                       "[Hull]\n{\n[Body]\n{\nID = \"a\"\n}\n[Pod]\n{\nID = \"none\"\n}\n"
                                       "[Body]\n{\nID = \"c\"\n}\n}\n");
    tProductPtr<cSpaceEntity> entity = m_Stage.CreateSpaceEntity("Gap");
    entity->StartScenario();
    const auto& pods = entity->GetPods();
    ASSERT_EQ(pods.size(), 3u);
    EXPECT_FALSE(pods[1]);
    ASSERT_TRUE(pods[2]);
    EXPECT_EQ(pods[2]->m_BaseUID, "c") << "the pod after the gap stands beside its description";

    // The walks over the pods pass the gap by.
    entity->SetOwner(entity->GetOwner());
    entity->StopPods();
    cMemberNames names;
    const std::vector<std::byte> block = names.Save(*entity);
    tProductPtr<cSpaceEntity> loaded = m_Stage.CreateSpaceEntity("Gap");
    cByteReader reader(block, "test.sav");
    loaded->LoadMembers(reader);
    loaded->Startup();
    EXPECT_EQ(loaded->GetPods().size(), 3u);
}

TEST_F(SpaceEntities, AnObstacleIsListedOnceAndLeavesWhenItGoes)
{
    cSolarSystemObstacles& list = cSolarSystemObstacles::Of(0);
    list.Add(*m_Entity);
    list.Add(*m_Entity);
    ASSERT_EQ(list.GetEntities().size(), 1u);
    m_Entity.reset();
    EXPECT_TRUE(list.GetEntities().empty());
}

TEST_F(SpaceEntities, NamesAndMoveSpeeds)
{
    EXPECT_EQ(m_Entity->GetDisplayName(), "Cruiser");
    EXPECT_EQ(m_Entity->GetFullName(), "Cruiser");
    m_Entity->m_Name = "Alpha";
    EXPECT_EQ(m_Entity->GetDisplayName(), "Alpha");
    EXPECT_EQ(m_Entity->GetFullName(), "Alpha - Cruiser");

    m_Entity->m_DefMoveSpeed = 7;
    m_Entity->SetMoveSpeed(-2);
    EXPECT_EQ(m_Entity->m_MoveSpeed, -2.0f);
    EXPECT_TRUE(m_Entity->m_MoveSpeedOverloaded);
    m_Entity->SetMoveSpeed(-1);
    EXPECT_EQ(m_Entity->m_MoveSpeed, 7.0f);
    EXPECT_FALSE(m_Entity->m_MoveSpeedOverloaded);
    EXPECT_EQ(m_Entity->GetSpeed(), 0.0f) << "not moving";
}

TEST_F(SpaceEntities, TheLevelsKeysPlaceTurnAndHideTheEntityAndSetItsSpeedWithoutAMove)
{
    cIASection section;
    section.AddItem("Pos", 10, 20, 30);
    section.AddItem("Rot", 0, 0, 2, 90);
    section.AddItem("Hidden", 0.5f);
    section.AddSection("AutoMove").AddItem("MoveSpeed", 12);
    m_Entity->ReadInstanceParameters(section);
    EXPECT_EQ(m_Entity->GetPosition(), (tVec3<float>{10, 20, 30}));
    const quat turn = m_Entity->GetRotation();
    EXPECT_NEAR(turn.z, std::sqrt(0.5f), 1e-6f) << "a quarter turn about the normalised axis";
    EXPECT_NEAR(turn.w, std::sqrt(0.5f), 1e-6f);
    EXPECT_FALSE(m_Entity->m_Hidden) << "0.5 truncates to 0";
    EXPECT_EQ(m_Entity->m_MoveSpeed, 12.0f);
    EXPECT_EQ(m_Entity->m_DefMoveSpeed, 12.0f);
    EXPECT_FALSE(m_Entity->m_MoveNeeded);

    cIASection hide;
    hide.AddItem("Hidden", 1);
    hide.AddSection("AutoMove");
    m_Entity->ReadInstanceParameters(hide);
    EXPECT_TRUE(m_Entity->m_Hidden);
    EXPECT_EQ(m_Entity->m_MoveSpeed, 12.0f) << "an AutoMove without MoveSpeed changes nothing";
}

TEST(SpaceEntity, UnfreezingLeavesItStrandedOnlyInTheWorldsAnimationMode)
{
    // What a star map shows must not decide it: a game without screens would part from one with them.
    cEntityStage stage;
    cEntityStage::WriteType("Rock", "ClassID = 22\n" + SPACE_KEYS);
    tProductPtr<cWorld> world(new cWorld);
    tProductPtr<cSpaceEntity> entity = stage.CreateSpaceEntity("Rock");
    for (const bool animating : {false, true})
    {
        SCOPED_TRACE(animating ? "animating" : "not animating");
        world->m_AnimMode = animating;
        entity->SetFreezed(true);
        EXPECT_TRUE(entity->m_Stranded);
        entity->SetFreezed(false);
        EXPECT_FALSE(entity->m_Freezed);
        EXPECT_EQ(entity->m_Stranded, animating);
        entity->SetStranded(false);
    }
}
} // namespace

namespace
{
TEST_F(SpaceEntities, TheScreenPositionProjectsOntoTheVirtualScreenAndPutsWhatIsBehindFarAway)
{
    cCamera camera; // At the origin, looking along +y.
    camera.m_FieldOfView = DegToRad(90);
    camera.m_Near = 2;
    camera.Invalidate();
    cScene scene;
    scene.SetCamera(&camera);
    const struct
    {
        tVec3<float> m_At;
        tVec2<float> m_Screen;
    } cases[] = {
        {{0, 10, 0}, {400, 300}},          // the centre of the 800 x 600 screen
        {{5, 10, 5}, {550, 150}},          // right and up, the width narrowed by the aspect
        {{0, -10, 0}, {1000000, 1000000}}, // behind the camera
        {{0, 1, 0}, {1000000, 1000000}},   // in front of it but nearer than its near plane
    };
    for (const auto& c : cases)
    {
        m_Entity->SetPosition(c.m_At);
        const tVec2<float> screen = m_Entity->GetScreenPosition(scene);
        EXPECT_NEAR(screen.x, c.m_Screen.x, 0.01) << c.m_At.x << " " << c.m_At.y << " " << c.m_At.z;
        EXPECT_NEAR(screen.y, c.m_Screen.y, 0.01) << c.m_At.x << " " << c.m_At.y << " " << c.m_At.z;
    }
    scene.SetCamera(nullptr);
}
} // namespace
