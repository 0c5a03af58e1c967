#include "game/GUI/StarMap/EntityInfoText.h"

#include "game/AI/AIEmpire.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIGroup.h"
#include "game/AI/AIPlanet.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "game/Settings/DebugSwitches.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"
#include "tests/game/Pods/Support/PodStage.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <numbers>
#include <string>

using namespace Testing;

namespace
{
std::string TextOf(const cSpaceEntity& entity)
{
    return cEntityInfoText::Build(entity).Str();
}

struct EntityInfoText : testing::Test
{
    cGroupStage stage;
};
} // namespace

TEST_F(EntityInfoText, AShipOfTheLocalPlayerShowsItsGroupItsOrderAndItsEmpire)
{
    cGroup& group = stage.MakeGroup(stage.Red(), {100, 0, 0}, 2, "Gunship");
    group.SetStringID("Hawks");
    group.m_XP = 7.9f;
    group.m_Sneak = true;
    group.GetController().ExecutePosCommand(cGroupController::MOVE, {400, 0, 400});
    cShip& ship = *group.GetFirstShip();
    ASSERT_FALSE(ship.GetPods().empty()) << "the gunship carries its gun";

    EXPECT_EQ(TextOf(ship), "Entity ID: hawks#b#EntityHP: 100.0 #b#EntityMaxHP: 100.0"
                            "#b#Owner: red#b#Relation: ALLIANCE#b#XP: 7"
                            "#b#Pos: (  100,   50,    0)#b#Speed: 0.000000#b#MaxSpeed: 80.000000"
                            "#b#DefMaxSpeed: 80.000000#b#PathFinding#b#Sneak"
                            "#b#Command: MOVE (  400,    0,  400)#b#Distance:   502 )"
                            "#b#AutoAttackTarget: NULL#b#AutoAttackTargetPod: NULL#b#AutoAttackTargetBlocked: FALSE"
                            "#b#Old 4 AI#b#AI In MoveToGuardPos#b#AIAttackMode: NORMAL "
                            "#b#AIMode: GUARD POS(   100,   50,    0 )#b#Guarded Distance: 3000.000000"
                            "#b#Not in AIFleet#b# Empire Real Empire#b# Empire Player Controlled");
}

TEST_F(EntityInfoText, APlanetShowsItsPlaceAndSizeInsteadOfAGroup)
{
    cPlanet& planet = stage.MakePlanet({3000, 0, -20}, 400);
    planet.SetStringID("Tarrow");
    planet.m_HP = 250;

    const std::string head = "Entity ID: tarrow#b#EntityHP: 250.0 #b#EntityMaxHP: 1000.0"
                             "#b#Owner: nobody#b#Relation: NEUTRAL#b#Pos: ( 3000,    0,  -20)"
                             "#b#Diameter: (1000)#b#AI Attach range: (0)#b#No Weapon!";
    EXPECT_EQ(TextOf(planet), head) << "the computer player lists no weapon of an unarmed planet";

    // With the developer's switch on, the planet's cannon targets follow, their distances less the planet's radius.
    cGroup& raider = stage.MakeGroup(stage.Blue(), {5000, 0, -20}, 1);
    raider.SetStringID("raider_1");
    ASSERT_NE(planet.GetAIPlanet(), nullptr);
    planet.GetAIPlanet()->AddTargetEntityCannon(&raider);
    planet.GetAIPlanet()->AddTargetEntityTurret(&raider);
    EXPECT_EQ(TextOf(planet), head) << "the target lists show only by the developer's switches";
    DebugShowCannonTargets = true;
    const std::string cannon = fmt::format("#b#AI Cannon TargetNr: (1)#b#Cannon: Distance to raider_1 ({:.0f})",
                                           (raider.GetPosition() - planet.GetPosition()).Length() - planet.GetRadius());
    EXPECT_EQ(TextOf(planet), head + cannon);
    DebugShowCannonTargets = false;
}

TEST_F(EntityInfoText, AGroupOfTheComputerPlayerShowsItsModeAndItsFleet)
{
    tProductPtr<cAIEmpire> empire(new cAIEmpire);
    empire->SetOwnerEmpire(&stage.Blue());
    empire->AssignNewID();
    tProductPtr<cAIFleet> fleet(new cAIFleet(empire.get()));
    fleet->m_Name = "Raiders";
    cGroup& lead = stage.MakeGroup(stage.Blue(), {-500, 0, 0}, 1);
    cGroup& wing = stage.MakeGroup(stage.Blue(), {-900, 0, 0}, 1);
    lead.SetStringID("Lead");
    wing.SetStringID("Wing");
    fleet->AddGroup(lead.GetAI());
    fleet->AddGroup(wing.GetAI());
    fleet->m_Mode = cAIFleet::MODE_JUMP;
    fleet->m_AttackMode = 2;
    lead.GetAI()->m_Mode = GroupModeAttack;
    lead.GetAI()->m_EscapeTimer = 3;

    const std::string text = TextOf(*lead.GetFirstShip());
    const std::string head = "Entity ID: lead#b#EntityHP: 100.0 #b#EntityMaxHP: 100.0#b#Owner: blue#b#Relation: WAR";
    EXPECT_EQ(text.substr(0, head.size()), head);
    const std::string tail = "#b#Command: STOP"
                             "#b#AutoAttackTarget: NULL#b#AutoAttackTargetPod: NULL#b#AutoAttackTargetBlocked: FALSE"
                             "#b#New 4 AI#b#ESCAPING: 3#b#AI In MoveToGuardPos#b#AIAttackMode: NORMAL #b#AIMode: ATTACK"
                             "#b#Guarded Distance: 3000.000000"
                             "#b#Raiders#b#Groups nr in this Fleet: 2#b#Groups in this Fleet: lead"
                             "#b#Groups in this Fleet: wing#b#Waiting for Formation completion"
                             "#b#AIFleet AttackMode: Attack in 2 Step #b#AIFleet Mode: JUMP to the Blue Sky...."
                             "#b#Guarded Entity: NONE#b#Fleet Guarded Distance: 2000.000000"
                             "#b# Empire Real Empire#b# Empire AI Controlled#b# Empire AIControll ON"
                             "#b# GameDataHolder AIControll OFF";
    ASSERT_NE(text.find("#b#Command: "), std::string::npos);
    EXPECT_EQ(text.substr(text.find("#b#Command: ")), tail);

    lead.GetAI()->LeaveFleet();
    EXPECT_NE(TextOf(*lead.GetFirstShip()).find("#b#Guarded Distance: 3000.000000#b#Not in AIFleet#b# Empire"),
              std::string::npos);
}

TEST_F(EntityInfoText, EveryCommandModeHasItsWord)
{
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1);
    group.m_AttackTargetType = 1;
    const std::pair<int, const char*> cases[] = {
        {cGroupController::GUARD, "GUARD#b#"},
        {cGroupController::ATTACK, "ATTACK_WEAPONS #b#"},
        {cGroupController::JUMP, "JUMP#b#"},
        {cGroupController::MINE_DEPLOY_POS, "MINE_DEPLOY_POS#b#"},
        {cGroupController::SIGNALLER_JUMP, "UNKNOWN#b#"},
        {cGroupController::DIPLOMATIC_MISSION, "DIPLOMATIC_MISSION#b##b#"},
    };
    for (const auto& [mode, word] : cases)
    {
        group.GetController().m_CommandMode = static_cast<cGroupController::eCommandMode>(mode);
        EXPECT_NE(TextOf(*group.GetFirstShip()).find(std::string("#b#Command: ") + word), std::string::npos) << mode;
    }
}

TEST_F(EntityInfoText, TheTargetsOfEachWeaponKindAreOneLineEachWithTheirDistance)
{
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1);
    cGroup& raider = stage.MakeGroup(stage.Blue(), {1000, 0, 0}, 1);
    raider.SetStringID("raider_1");
    cGroupController& controller = group.GetController();
    controller.m_TargetEntityCannonArray.Add(&raider);
    controller.m_TargetEntityBlasterArray.Add(&raider);
    const float distance = (raider.GetPosition() - group.GetPosition()).Length() - raider.GetRadius();
    const std::string line = fmt::format(": Distance to raider_1 ({:.0f})", distance);
    const std::string text = TextOf(*group.GetFirstShip());
    EXPECT_NE(text.find("#b#AutoAttackTargetBlocked: FALSE#b#Cannon" + line + "#b#Blaster" + line + "#b#"),
              std::string::npos)
        << text;
    controller.m_TargetEntityCannonArray.RemoveAll();
    controller.m_TargetEntityBlasterArray.RemoveAll();
}

TEST_F(EntityInfoText, AGroupThatTheComputerPlayerRefillsSaysSo)
{
    cGroup& group = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1);
    group.GetAI()->m_Mode = GroupModeRefill;
    EXPECT_NE(TextOf(*group.GetFirstShip()).find("#b#UnderRefill"), std::string::npos);
    group.GetAI()->m_Mode = GroupModeAttack;
    EXPECT_EQ(TextOf(*group.GetFirstShip()).find("#b#UnderRefill"), std::string::npos);
}

TEST_F(EntityInfoText, ASpySaysWhetherItIsInjuredAndWhetherItsEnemiesSeeIt)
{
    cGroup& spies = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1, "Spy");
    EXPECT_NE(TextOf(*spies.GetFirstShip()).find("#b#Spy - Not Injured#b#Spy - Not Visible By Enemy#b#Command: "),
              std::string::npos);
}

TEST(EntityPodInfoText, ThePodIndexPicksOneDriveOfThreeReadAsAnUnsignedNumber)
{
    cPodStage stage;
    for (const int percent : {10, 20, 30})
    {
        cIASection& drive = stage.AddPod("Drive", fmt::format("engine{}", percent).c_str(), "Drive pod");
        drive.AddItem("MaxHPPercent", percent);
        drive.AddItem("SubObject", "Engine");
    }
    cTestHull& ship = stage.MakeHull();
    const std::pair<int, const char*> cases[] = {{0, "DriveHP: 100.0/100.0"},
                                                 {1, "DriveHP: 200.0/200.0"},
                                                 {5, "DriveHP: 300.0/300.0"},
                                                 {-1, "DriveHP: 100.0/100.0"}, // 4294967295 modulo 3 is 0
                                                 {-2, "DriveHP: 300.0/300.0"}};
    for (const auto& [index, head] : cases)
    {
        ship.m_DebugPodIndex = index;
        const std::string text = cEntityInfoText::BuildPodText(ship, 3).Str();
        EXPECT_EQ(text.substr(0, std::string(head).size()), head) << index;
        EXPECT_NE(text.find("#b#PodType: Drive pod#b#SubObject: ENGINE#b#Absorb: 0.0%"), std::string::npos) << text;
    }
    EXPECT_EQ(cEntityInfoText::BuildPodText(ship, 4).Str(), "") << "no shield to show";
    EXPECT_EQ(cEntityInfoText::BuildPodText(ship, 2).Str(), "") << "mode 2 shows no pod";
}

TEST(EntityPodInfoText, AHullListsEachDeathAndWreckagePairOnceInOrder)
{
    cPodStage stage;
    cIASection& body = stage.AddPod("Body", "section", "Armor pod");
    body.AddItem("SubObject", "Body");
    body.AddItem("MaxHPPercent", 50);
    body.AddItem("DeathAndWreckageAnim", "explode", "");
    body.AddItem("DeathAndWreckageAnim", "burn", "wreck");
    cTestHull& ship = stage.MakeHull();

    EXPECT_EQ(cEntityInfoText::BuildPodText(ship, 6).Str(),
              "BodyHP: 500.0/500.0#b#PodType: Armor pod#b#SubObject: BODY#b#LowPolyObject: "
              "#b#DeathAndWreckAnim: explode, \"\"#b#DeathAndWreckAnim: burn, wreck#b#Absorb: 0.0%");
}

TEST_F(EntityInfoText, AWeaponShowsItsShotNumbersOnlyOnceItHasThem)
{
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1, "Gunship");
    cShip& ship = *group.GetFirstShip();
    ASSERT_EQ(ship.GetPods().size(), 1u);
    auto* gun = KindCast<cWeaponPod>(ship.GetPods().front().get());
    ASSERT_NE(gun, nullptr);
    gun->m_DelayForFire = 25;

    const std::string bare = cEntityInfoText::BuildWeaponText(ship, *gun).Str();
    EXPECT_EQ(bare.find("#b#BulletName"), std::string::npos) << bare;
    EXPECT_NE(bare.find("#b#DelayForFire 0.500000"), std::string::npos) << bare;

    cShotParameters& shot = gun->m_ShotParameters;
    shot.m_Unset = false;
    shot.m_BulletName = "slug";
    shot.m_PodDamageFactor = 0.25f;
    shot.m_Kill = 2;
    shot.m_Damage = 3;
    shot.m_StunChance = 0.5f;
    shot.m_ECMResistance = 0.75f;
    shot.m_MissChance = 0.1f;
    shot.m_MaxAngular = std::numbers::pi_v<float>;
    shot.m_BarellSpeed = 0.01f;
    shot.m_ShootAngle = std::numbers::pi_v<float> / 4;
    const std::string armed = cEntityInfoText::BuildWeaponText(ship, *gun).Str();
    EXPECT_NE(armed.find("#b#BulletName: slug#b#ArmorAbsorb: 75.0%#b#Kill: 2.0#b#Damage: 3.0#b#AreaEffect: 0.0"
                         "#b#StunChance: 50.0#b#ECMResistance: 25.0#b#Accuracy: 10.0"),
              std::string::npos)
        << armed;
    EXPECT_NE(armed.find("#b#MaxAngular: 180.0#b#Range: 0.0#b#BarellSpeed: 57.3#b#TurretSpeed: 0.0"
                         "#b#ShootAngle: 90.0"),
              std::string::npos)
        << armed;
}
