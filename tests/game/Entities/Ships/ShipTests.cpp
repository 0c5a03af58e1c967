#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/Sound/SoundServer.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Objects/Wreckage.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/Factory/Support/MemberNames.h"
#include "tests/COMMON/Sound/Support/SoundStudio.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/AdvisorFiles.h"
#include "tests/game/Entities/Support/ShipStage.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using Testing::cShipStage;
using Testing::IsFiled;

namespace
{
/// Drones without a launch path: the base repairs, and none of them flies.
constexpr const char* DRONES =
    "    [DroneController]\n    {\n        Drone = \"Drone\"\n        MaxDroneCount = 2\n    }\n";

struct ShipTest : testing::Test
{
    ShipTest()
    {
        cShipStage::WriteType("Cruiser", cShipStage::ShipType(3));
        cShipStage::WriteType("Drone",
                              "    Class = \"Drone\"\n    Invention = \"none\"\n    Model = "
                              "\"gfx/spaceentity/ship/fighter.bmod\"\n    Selectable = 0\n    Obstacle = 0\n"
                              "    MaxHP = 10\n    XPAmount = 0\n    Attackable = 0\n    Speed = 60\n"
                              "    SpeedAcceleration = 100\n    RotateSpeed = 20\n    RollSpeed = 10\n",
                              50);
        cShipStage::WriteType("Inhibitor", cShipStage::ShipType(2, {{"JumpNodeInhibitor", "1"}}));
        cShipStage::WriteType("Probe", cShipStage::ShipType(1, {{"Probe", "1"}, {"AttackCapable", "0"}}));
        cShipStage::WriteType(
            "Dock",
            cShipStage::ShipType(
                4, {{"RepairBase", "1"}, {"RepairRate", "0.1"}, {"RepairDistance", "100"}, {"MoveCapable", "0"}}) +
                DRONES);
        cShipStage::WriteType("Node",
                              "    Class = \"Node\"\n    Selectable = 1\n    Obstacle = 0\n    MaxHP = 1\n"
                              "    XPAmount = 0\n    Attackable = 0\n",
                              33);
    }

    cJumpNode& MakeNode()
    {
        tProductPtr<> product = cFactory::Get().CreateProduct("Node");
        auto* node = KindCast<cJumpNode>(product.release());
        node->FinishCreation();
        return *node;
    }

    cShipStage stage;
};
} // namespace

TEST_F(ShipTest, InhibitorsCountOnTheirJumpNodeAndItsPartner)
{
    cJumpNode& node = MakeNode();
    cJumpNode& partner = MakeNode();
    node.SetOtherNode(&partner);
    cShip& first = stage.MakeShip("Inhibitor", stage.Red());
    cShip& second = stage.MakeShip("Inhibitor", stage.Red());
    stage.MakeGroup(stage.Red(), {&first, &second});
    first.SetDeployedNear(&node);
    second.SetDeployedNear(&node);
    EXPECT_EQ(node.m_InhibitedCounter, 2);
    EXPECT_EQ(partner.m_InhibitedCounter, 2);
    EXPECT_TRUE(first.m_Deployed);
    EXPECT_TRUE(first.GetGroup()->m_Deployed);
    first.SetDeployedNear(nullptr);
    EXPECT_EQ(node.m_InhibitedCounter, 1);
    EXPECT_EQ(partner.m_InhibitedCounter, 1);
    EXPECT_FALSE(first.m_Deployed);

    // The node's destruction undeploys the ship that stands at it.
    node.DeleteSelf();
    EXPECT_EQ(second.GetDeployedNear(), nullptr);
    EXPECT_FALSE(second.m_Deployed);
    EXPECT_EQ(partner.m_InhibitedCounter, 0);
}

// The modder is told which entity of which file lacks its owner, not where the game reads it.
TEST_F(ShipTest, AShipOfALevelWithoutAnOwnerIsToldWithTheFileAndTheEntity)
{
    Testing::WriteFile("Levels/Drift/level.inf", "[Solar systems]\n{\n#include \"Sol.inf\"\n}\n");
    Testing::WriteFile("Levels/Drift/Sol.inf", "[Sol]\n{\n    [Entities]\n    {\n        [drifter]\n        {\n"
                                               "            Base = \"Cruiser\"\n        }\n    }\n}\n");
    const cInfAnalyzer level("Levels/Drift/level.inf");
    const cIASection& section = level.GetRootSection()
                                    .RequireSection("Solar systems")
                                    .RequireSection("Sol")
                                    .RequireSection("Entities")
                                    .RequireSection("drifter");
    const cLogCapture warnings(WarningLog);
    tProductPtr<> product = cFactory::Get().CreateProduct("Cruiser");
    KindCast<cShip>(product.get())->ReadInstanceParameters(section);

    const std::string told = warnings.GetText();
    EXPECT_THAT(told, testing::HasSubstr("Nincs beallitva az OWNER a 's_drifter' entitasban\n"
                                         "Levels/Drift/Sol.inf, the section Solar systems/Sol/Entities/drifter "
                                         "from line 7"));
    EXPECT_THAT(told, testing::Not(testing::HasSubstr("Entities\\Ship")));
}

TEST_F(ShipTest, LeavingItsGroupAsTheLastShipEndsTheGroup)
{
    cShip& ship = stage.MakeShip("Cruiser", stage.Red());
    EXPECT_EQ(ship.GetControlUnit(), &ship);
    cGroup& group = stage.MakeGroup(stage.Red(), {&ship});
    EXPECT_EQ(ship.GetControlUnit(), &group);
    const int groupID = group.GetID();
    ship.LeaveGroup();
    EXPECT_FALSE(IsFiled(groupID));
    EXPECT_EQ(ship.GetGroup(), nullptr);
}

TEST_F(ShipTest, TheMaximumSpeedIgnoresTheMultiplierWithoutAcceleration)
{
    cGroup& group = stage.MakeFleet("Cruiser", stage.Red(), 2);
    cShip& ship = *group.GetFirstShip();
    ship.m_SpeedMultiplier = 1.5f;
    group.SetMaxSpeed(300);
    EXPECT_FLOAT_EQ(ship.GetMaxSpeed(), 450);
    group.SetMaxSpeedNoAcceleration(300);
    EXPECT_FLOAT_EQ(ship.GetMaxSpeed(), 300);
    group.RestoreMaxSpeed();
    EXPECT_FLOAT_EQ(ship.m_MaxSpeed, 200);
    EXPECT_FALSE(ship.m_NoAccelerationMode);
}

TEST_F(ShipTest, OnlyAShipUnderWayIsToldTheSpeedOfItsTarget)
{
    cShip& hunter = stage.MakeShip("Cruiser", stage.Red());
    stage.MakeGroup(stage.Red(), {&hunter});
    cShip& prey = stage.MakeShip("Cruiser", stage.Blue(), {300, 0, 0});
    stage.StartScenario();
    prey.m_WantedTargetSpeed = 30;
    hunter.SetAutoAttackTarget(&prey, nullptr);

    const cMovementInputs idle = hunter.GetMovementInputs();
    EXPECT_TRUE(idle.m_HasAutoAttackTarget);
    EXPECT_EQ(idle.m_TargetSpeed, 0.0f);
    EXPECT_FALSE(idle.m_Engaged);

    hunter.SetTargetPosition({5000, 0, 0});
    EXPECT_EQ(hunter.GetMovementInputs().m_TargetSpeed, 30.0f);
}

// A big ship of the player's own says once that it is nearly lost, as it falls below a tenth of its hit points.
TEST_F(ShipTest, ABigShipOfThePlayersOwnRepliesOnceAsItFallsBelowATenthOfItsHitPoints)
{
    Testing::cSoundStudio studio;
    constexpr double TONE = 500;
    Testing::WriteTone("lowhp.wav", TONE, 0.1);
    Testing::WriteFile("inf/sounds.inf", "[English] { [LowHPF] { File = lowhp.wav }  [LowHPM] { File = lowhp.wav } }");
    cSoundServer& sounds = cSoundServer::Get();
    sounds.LoadSounds();
    sounds.SetSituationQuery([] { return cSoundSituation{.m_HasWorld = true, .m_Language = "ENGLISH"}; });
    const auto heard = [&studio] {
        return Testing::LevelAt(Testing::Cut(studio.Listen(0.2).m_Left, 0, 0.1), TONE) > Testing::ToneLevel(80) / 2;
    };
    cShipStage::WriteType("Battleship", cShipStage::ShipType(3, {{"SelectionSound", "1"}}));
    cShipStage::WriteType("Carrier", cShipStage::ShipType(4, {{"SelectionSound", "1"}}));
    cShipStage::WriteType("Frigate", cShipStage::ShipType(2, {{"SelectionSound", "1"}}));
    cShipStage::WriteType("Hulk", cShipStage::ShipType(3, {{"SelectionSound", "0"}}));

    struct sCase
    {
        const char* m_Type;
        bool m_Own;
        float m_From, m_To; ///< Hit points out of 100.
        bool m_Heard;
    };
    const sCase cases[] = {
        {"Battleship", true, 100, 15, false}, {"Battleship", true, 15, 8, true}, {"Carrier", true, 15, 10, true},
        {"Battleship", true, 8, 5, false},    {"Battleship", true, 8, 0, false}, {"Battleship", true, 15, 0, false},
        {"Battleship", false, 15, 8, false},  {"Frigate", true, 15, 8, false},   {"Hulk", true, 15, 8, false},
    };
    for (const sCase& test : cases)
    {
        cGroup& group = stage.MakeFleet(test.m_Type, test.m_Own ? stage.Red() : stage.Blue(), 1);
        cShip& ship = *group.GetFirstShip();
        ship.DamageHP1(100 - test.m_From, nullptr);
        ship.SetVisibleTo(&stage.Red(), true); // as the local player's sight finds it
        heard();
        ship.DamageHP1(test.m_From - test.m_To, nullptr);
        EXPECT_EQ(heard(), test.m_Heard) << test.m_Type << (test.m_Own ? "" : " of another") << " from " << test.m_From
                                         << " to " << test.m_To;
    }
}

TEST_F(ShipTest, AProbeThatIsNotDeployedTakesNoRepair)
{
    cGroup& group = stage.MakeFleet("Probe", stage.Red(), 1);
    cShip& probe = *group.GetFirstShip();
    probe.DamageHP1(40, nullptr);
    probe.RepairHP(30, -1);
    EXPECT_FLOAT_EQ(probe.GetHP(), 60);
    probe.SetDeployed(true);
    probe.RepairHP(30, -1);
    EXPECT_FLOAT_EQ(probe.GetHP(), 90);
}

TEST_F(ShipTest, ARepairBaseRepairsTheWholeGroupOfTheWeakestAlliedShipInItsRadar)
{
    cGroup& dock = stage.MakeFleet("Dock", stage.Red(), 1);
    cGroup& weak = stage.MakeFleet("Cruiser", stage.Green(), 2, {500, 0, 0});
    cGroup& other = stage.MakeFleet("Cruiser", stage.Red(), 1, {800, 0, 0});
    cGroup& enemy = stage.MakeFleet("Cruiser", stage.Blue(), 1, {300, 0, 0});
    weak.GetShip(0)->DamageHP1(50, nullptr);
    weak.GetShip(1)->DamageHP1(10, nullptr);
    other.GetFirstShip()->DamageHP1(40, nullptr);
    enemy.GetFirstShip()->DamageHP1(90, nullptr);
    stage.StartScenario();
    ASSERT_NE(dock.GetFirstShip()->GetDroneController(), nullptr);
    dock.GetFirstShip()->RepairNearbyShips(1);
    // A tenth of the maximum a second, for each ship of the chosen group; Blue is no ally.
    EXPECT_FLOAT_EQ(weak.GetShip(0)->GetHP(), 60);
    EXPECT_FLOAT_EQ(weak.GetShip(1)->GetHP(), 100);
    EXPECT_FLOAT_EQ(other.GetFirstShip()->GetHP(), 60);
    EXPECT_FLOAT_EQ(enemy.GetFirstShip()->GetHP(), 10);
    EXPECT_EQ(dock.GetFirstShip()->GetLastRepairedGroup(), &weak);

    const int weakID = weak.GetID();
    cGroup::KillAllShips(weak, false, nullptr);
    EXPECT_FALSE(IsFiled(weakID));
    EXPECT_EQ(dock.GetFirstShip()->GetLastRepairedGroup(), nullptr) << "the link follows the group's end";
}

TEST_F(ShipTest, TheStatisticsCountAShipByItsCategoryAndSize)
{
    struct cCase
    {
        const char* m_Group;
        int m_Class;
        int m_Kind;
    };
    const cCase cases[] = {{"1", 1, 0}, {"1", 3, 2}, {"1", 4, 3}, {"2", 3, 5}, {"3", 1, 4}, {"4", 2, 6}};
    for (const cCase& c : cases)
    {
        const std::string name = std::string("Kind") + c.m_Group + std::to_string(c.m_Class);
        cShipStage::WriteType(name, cShipStage::ShipType(c.m_Class, {{"FastSelectionGroup", c.m_Group}}));
        cShip& ship = stage.MakeShip(name.c_str(), stage.Blue());
        const int before = stage.Blue().GetStatistics().GetShipsLost(c.m_Kind);
        ship.DeleteSelf();
        EXPECT_EQ(stage.Blue().GetStatistics().GetShipsLost(c.m_Kind), before + 1) << name;
    }
}

TEST_F(ShipTest, ATypeOutsideTheCountedKindsIsRefused)
{
    for (const char* group : {"-1", "5", "40"})
    {
        const std::string name = std::string("Kind") + group;
        cShipStage::WriteType(name, cShipStage::ShipType(1, {{"FastSelectionGroup", group}}));
        EXPECT_THROW(stage.MakeShip(name.c_str(), stage.Blue()), std::exception) << group;
    }
    cShipStage::WriteType("Kind4", cShipStage::ShipType(1, {{"FastSelectionGroup", "4"}}));
    EXPECT_EQ(stage.MakeShip("Kind4", stage.Blue()).GetFastSelectionGroup(), 4);
}

TEST_F(ShipTest, AJumpNodeIsPairedOnlyWithAJumpNodeOfItsPartnersName)
{
    stage.MakeShip("Cruiser", stage.Red()).SetStringID("Gate_B");
    cJumpNode& partner = MakeNode();
    partner.SetStringID("Gate_C");
    cJumpNode& toShip = MakeNode();
    toShip.m_OtherNodeName = "gate_b";
    toShip.StartScenario();
    EXPECT_EQ(toShip.GetOtherNode(), nullptr) << "a ship of that name is no partner";
    EXPECT_FALSE(toShip.IsUsable());

    cJumpNode& toNode = MakeNode();
    toNode.m_OtherNodeName = "gate_c";
    toNode.StartScenario();
    EXPECT_EQ(toNode.GetOtherNode(), &partner);
}

// A wreck is the dead ship's own model, drawn as large as the ship was, and as large for what it is hit by.
TEST_F(ShipTest, AWreckKeepsTheSizeOfTheShipThatItWas)
{
    cShip& ship = stage.MakeShip("Cruiser", stage.Red(), {300, 0, 0});
    ship.SetSize({2, 2, 2});
    ship.RecalculateSize();
    const float radius = ship.GetRadius();
    stage.StartScenario();
    ship.m_CanMakeWreck = true;

    ship.ReleaseModel(0); // as its dying ends

    const cWreckage* wreck = nullptr;
    for (const cWreckage& made : AllProducts<cWreckage>())
        wreck = &made;
    ASSERT_NE(wreck, nullptr);
    EXPECT_EQ(wreck->GetSize(), (tVec3<float>{2, 2, 2}));
    EXPECT_FLOAT_EQ(wreck->GetRadius(), radius);
}

TEST_F(ShipTest, OnlyAShipAboveClassTwoLeavesAWreckNamedAfterItsGroupAndOnlyTheOwnProbeIsMourned)
{
    Testing::WriteAdvisorMessages({"ING_12"});
    cShipStage::WriteType("Frigate", cShipStage::ShipType(2));
    cGroup& cruisers = stage.MakeFleet("Cruiser", stage.Red(), 1, {300, 0, 0});
    cruisers.SetStringID("hammer");
    cGroup& frigates = stage.MakeFleet("Frigate", stage.Red(), 1, {600, 0, 0});
    cGroup& probes = stage.MakeFleet("Probe", stage.Red(), 1, {900, 0, 0});
    cGroup& enemyProbes = stage.MakeFleet("Probe", stage.Blue(), 1, {1200, 0, 0});
    stage.StartScenario();

    // As each one's dying ends.
    for (cGroup* group : {&cruisers, &frigates, &probes, &enemyProbes})
        group->GetFirstShip()->ReleaseModel(0);

    std::vector<const cWreckage*> wrecks;
    for (const cWreckage& wreck : AllProducts<cWreckage>())
        wrecks.push_back(&wreck);
    ASSERT_EQ(wrecks.size(), 1U) << "class sizes 1 and 2 leave none";
    EXPECT_EQ(wrecks[0]->m_StringID, "w_hammer");
    EXPECT_EQ(wrecks[0]->GetPosition(), (tVec3<float>{300, 0, 0}));
    EXPECT_EQ(cruisers.GetFirstShip()->m_OriginalGroupStringID, "hammer");
    std::vector<CString> advisor;
    for (const auto& entry : cMessages::Get().GetNormalQueue())
        advisor.push_back(entry->m_Definition->m_Identifier);
    EXPECT_EQ(advisor, std::vector<CString>{"ING_12"}) << "once, for the local player's probe";
}

// The load of a level refuses a wreck type that the game's data lacks; one gone since makes no wreck, and the ship's
// death takes no identifier that a game loaded from a save would not take as well.
TEST_F(ShipTest, AShipWhoseWreckTypeCannotBeHadDiesWithoutAWreckAndTakesNoIdentifier)
{
    const struct
    {
        const char* m_Damage;
        const char* m_Text; ///< Null: the file is gone.
    } cases[] = {
        {"gone", nullptr},
        {"without ClassID", "[Wreckage]\n{\n    Class = \"Wreck\"\n}\n"},
        {"of a ship's class", "[Wreckage]\n{\n    ClassID = 51\n}\n"},
    };
    std::vector<cShip*> ships;
    for (float x : {300.0f, 600.0f, 900.0f})
        ships.push_back(&stage.MakeShip("Cruiser", stage.Red(), {x, 0, 0}));
    stage.StartScenario();
    for (size_t k = 0; k < std::size(cases); ++k)
    {
        const auto& [damage, text] = cases[k];
        SCOPED_TRACE(damage);
        cShip& ship = *ships[k];
        ship.m_CanMakeWreck = true;
        if (text)
            Testing::WriteFile("game_inf/bases/Wreckage.inf", text);
        else
            std::filesystem::remove("game_inf/bases/Wreckage.inf");
        EXPECT_THROW(cShip::RequireWreckType(), cException);
        const auto counters = cProductHolder::Get().GetSequenceCounters();

        ship.ReleaseModel(0); // as its dying ends

        EXPECT_EQ(AllProducts<cWreckage>().Collect().size(), 0U);
        EXPECT_FALSE(ship.GetModel());
        EXPECT_EQ(cProductHolder::Get().GetSequenceCounters(), counters);
    }
}

TEST_F(ShipTest, ALoadedWreckCountsItsLifeDownAndKeepsOnlyTheTypeOfAShip)
{
    cMemberNames names;
    const cBaseShip& cruiser = stage.MakeShip("Cruiser", stage.Red()).Type();
    tProductPtr<cWreckage> saved(KindCast<cWreckage>(cFactory::Get().CreateProduct("Wreckage").release()));
    saved->FinishCreation();
    saved->SetShipType(&cruiser);
    saved->m_LivingTime = 5;
    const std::vector<std::byte> block = names.Save(*saved);
    saved.reset();

    // The type's name ends the block but for the hull node's empty name.
    const std::string_view savedName = "cruiser";
    ASSERT_GE(block.size(), savedName.size() + 2);
    const size_t nameAt = block.size() - savedName.size() - 2;
    ASSERT_EQ(std::string_view(reinterpret_cast<const char*>(&block[nameAt]), savedName.size()), savedName);
    const struct
    {
        std::string m_Name;
        const cBaseShip* m_Type;
    } cases[] = {{"cruiser", &cruiser}, {"game_inf\\bases\\Cruiser", &cruiser}, {"node", nullptr}, {"", nullptr}};
    for (const auto& c : cases)
    {
        std::vector<std::byte> edited(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(nameAt));
        for (const char letter : c.m_Name + std::string(2, '\0'))
            edited.push_back(static_cast<std::byte>(letter));
        tProductPtr<cWreckage> loaded(KindCast<cWreckage>(cFactory::Get().CreateProduct("Wreckage").release()));
        cByteReader reader(edited, "test.sav");
        loaded->LoadMembers(reader);
        loaded->Startup();
        EXPECT_EQ(loaded->GetShipType(), c.m_Type) << c.m_Name;
        // Two seconds take one or two steps off, as the once-a-second channel falls.
        stage.Advance(2);
        EXPECT_NEAR(loaded->m_LivingTime, 3, 1) << c.m_Name;
    }
}

TEST_F(ShipTest, ALoadedWreckTakesItsModelOnlyFromWithinTheProgramsFolders)
{
    // Though the file is there, a saved game may not lead the wreck to it by another way.
    cMemberNames names;
    tProductPtr<cWreckage> modelled(KindCast<cWreckage>(cFactory::Get().CreateProduct("Wreckage").release()));
    modelled->FinishCreation();
    modelled->SetModel(cBMODLoader::Load<cDynamicModel>("gfx/spaceentity/ship/corvette.bmod"));
    const std::string modelName(modelled->GetModel()->GetBaseModel()->GetName().View());
    const std::vector<std::byte> withModel = names.Save(*modelled);
    modelled.reset();
    const auto modelAt =
        std::ranges::search(withModel, std::as_bytes(std::span(modelName.c_str(), modelName.size() + 1)));
    ASSERT_FALSE(modelAt.empty()) << modelName;
    const auto load = [&](const std::string& name) {
        std::vector<std::byte> edited(withModel.begin(), modelAt.begin());
        for (const char letter : name + '\0')
            edited.push_back(static_cast<std::byte>(letter));
        edited.insert(edited.end(), modelAt.end(), withModel.end());
        tProductPtr<cWreckage> loaded(KindCast<cWreckage>(cFactory::Get().CreateProduct("Wreckage").release()));
        cByteReader reader(edited, "test.sav");
        loaded->LoadMembers(reader);
    };
    EXPECT_NO_THROW(load(modelName));
    EXPECT_THROW(load(std::filesystem::absolute(modelName).string()), std::exception);
    EXPECT_THROW(load("gfx/../" + modelName), std::exception);
}
