#include "COMMON/Factory/Products.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/GameLogic/GameUI.h"
#include "game/Settings/GameParameters.h"
#include "tests/game/Entities/Support/ShipStage.h"

#include <gtest/gtest.h>

using Testing::cShipStage;
using Testing::IsFiled;

namespace
{
struct GroupDamageTest : testing::Test
{
    GroupDamageTest()
    {
        cShipStage::WriteType("Cruiser", cShipStage::ShipType(3));
        cShipStage::WriteType("Signaller", cShipStage::ShipType(3, {{"JumpNodeSignaller", "1"}}));
    }

    std::vector<float> HitPoints(const cGroup& group) const
    {
        std::vector<float> hp;
        for (const cShip* ship : group.GetMembers())
            hp.push_back(ship->GetHP());
        return hp;
    }

    cShipStage stage;
};

/// The notices that the simulation gives the screens: a prefixed one by its name, one posted as it stands marked so.
struct cMessageLog : cNullGameUI
{
    cMessageLog() { SetGameUI(this); }
    ~cMessageLog() override { SetGameUI(nullptr); }
    void ShowPrefixedMessage(const CString& messageId, const std::vector<CString>& arguments) override
    {
        m_Shown.push_back(messageId + " " + (arguments.empty() ? CString() : arguments.front()));
    }
    void ShowMessage(const CString& messageId, const std::vector<CString>& arguments) override
    {
        m_Shown.push_back("as it stands: " + messageId + " " + (arguments.empty() ? CString() : arguments.front()));
    }
    std::vector<CString> m_Shown;
};
} // namespace

TEST_F(GroupDamageTest, DamageAndRepairAreSharedEquallyOverTheShips)
{
    cGroup& group = stage.MakeFleet("Cruiser", stage.Red(), 3);
    group.DamageHP1(30, nullptr);
    EXPECT_EQ(HitPoints(group), (std::vector<float>{90, 90, 90}));
    group.RepairHP(-30, -1);
    EXPECT_EQ(HitPoints(group), (std::vector<float>{80, 80, 80})) << "a negative repair damages";
    group.RepairHP(15, -1);
    EXPECT_EQ(HitPoints(group), (std::vector<float>{85, 85, 85}));
    EXPECT_FLOAT_EQ(group.GetHP(), 255);
    EXPECT_FLOAT_EQ(group.GetMaxHP(), 300);
}

TEST_F(GroupDamageTest, AnInvulnerableGroupTakesNoDamageButAcceptsRepair)
{
    cGroup& group = stage.MakeFleet("Cruiser", stage.Red(), 2);
    group.DamageHP1(40, nullptr);
    group.SetInvulnerable(true);
    EXPECT_TRUE(group.GetShip(1)->m_Invulnerable) << "the switch reaches the ships";
    group.DamageHP1(40, nullptr);
    group.FieldDamageHP(40, nullptr);
    group.ScriptDamageHP(40, 0, 0, false, nullptr);
    group.RepairHP(-40, -1);
    EXPECT_EQ(HitPoints(group), (std::vector<float>{80, 80}));
    group.RepairHP(10, -1);
    EXPECT_EQ(HitPoints(group), (std::vector<float>{85, 85}));
}

TEST_F(GroupDamageTest, ScriptDamageToOneShipCountsRoundTheGroup)
{
    cGroup& group = stage.MakeFleet("Cruiser", stage.Red(), 3);
    group.ScriptDamageHP2(7, 30, 0, 0, false, nullptr);
    EXPECT_EQ(HitPoints(group), (std::vector<float>{100, 70, 100}));
}

TEST_F(GroupDamageTest, TheDeathOfTheLastShipDeletesTheGroupOnce)
{
    // Each way of killing a group's only ship; under the address sanitizer, any use of the deleted group fails.
    const std::vector<std::function<void(cGroup&)>> kills = {
        [](cGroup& group) { group.DamageHP1(500, nullptr); },
        [](cGroup& group) { group.FieldDamageHP(500, nullptr); },
        [](cGroup& group) { group.ScriptDamageHP(500, 0, 0, false, nullptr); },
        [](cGroup& group) { cGroup::KillAllShips(group, false, nullptr); },
        [](cGroup& group) { group.GetFirstShip()->Death(); },
    };
    for (size_t k = 0; k < kills.size(); ++k)
    {
        cGroup& group = stage.MakeFleet("Cruiser", stage.Red(), 1);
        group.SetStringID("fleet" + std::to_string(k));
        cShip& ship = *group.GetFirstShip();
        const int groupID = group.GetID();
        kills[k](group);
        EXPECT_FALSE(IsFiled(groupID)) << k;
        EXPECT_EQ(ship.GetGroup(), nullptr) << k;
        EXPECT_EQ(ship.m_OriginalGroupStringID, "fleet" + std::to_string(k)) << k;
    }
}

TEST_F(GroupDamageTest, AnOwnSquadThatLosesItsLastShipIsAnnouncedOnce)
{
    cMessageLog log;
    cGroup& own = stage.MakeFleet("Cruiser", stage.Red(), 2);
    own.m_Name = "Vanguard";
    cGroup& other = stage.MakeFleet("Cruiser", stage.Blue(), 1);
    own.GetFirstShip()->Death();
    EXPECT_TRUE(log.m_Shown.empty()) << "a ship is left";
    own.DamageHP1(500, nullptr);
    other.DamageHP1(500, nullptr);
    EXPECT_EQ(log.m_Shown, std::vector<CString>{"squad_lost_message Vanguard"}) << "another empire's goes unsaid";
}

// The attack notice names its message in full, by the squad's gender, and so is posted as it stands: given to the
// poster that puts the campaign's prefix in front, it was looked up as "OF_OF_Shipattack" and came out empty. The
// first hit in a system is told once; the squad's second hit and a second squad under fire there are not.
TEST_F(GroupDamageTest, TheFirstAttackOnAnOwnSquadIsAnnouncedOnceByItsFullName)
{
    cMessageLog log;
    cGroup& own = stage.MakeFleet("Cruiser", stage.Red(), 2);
    own.m_Name = "Vanguard";
    cGroup& second = stage.MakeFleet("Cruiser", stage.Red(), 1);
    cGroup& other = stage.MakeFleet("Cruiser", stage.Blue(), 1);
    other.NotifyShipAttack();
    own.NotifyShipAttack();
    own.NotifyShipAttack();
    second.NotifyShipAttack();
    EXPECT_EQ(log.m_Shown,
              std::vector<CString>{"as it stands: " + CString(own.m_Gender ? "OM" : "OF") + "_Shipattack Vanguard"});
}

TEST_F(GroupDamageTest, AKillOfAllShipsLeavesNoShipInTheGroup)
{
    cGroup& group = stage.MakeFleet("Cruiser", stage.Red(), 3);
    const int groupID = group.GetID();
    std::vector<cShip*> ships = group.GetMembers();
    cGroup::KillAllShips(group, true, nullptr);
    EXPECT_FALSE(IsFiled(groupID));
    for (const cShip* ship : ships)
        EXPECT_EQ(ship->m_Status, cSpaceEntity::STATUS_DYING);
}

TEST_F(GroupDamageTest, BattleTimersRunDownInTheSlowTick)
{
    cGroup& group = stage.MakeFleet("Cruiser", stage.Red(), 1);
    stage.StartScenario();
    group.MarkInBattle();
    group.NotifyShipAttack();
    EXPECT_TRUE(group.IsInBattle());
    EXPECT_TRUE(group.IsInCombat());
    stage.Advance(10.01);
    EXPECT_FALSE(group.IsInBattle()) << "10 seconds of battle end within five slow ticks";
    EXPECT_TRUE(group.IsInCombat()) << "the music's 15 seconds have not";
    stage.Advance(6);
    EXPECT_FALSE(group.IsInCombat());
    EXPECT_EQ(group.m_InBattleTime, 0) << "never negative";
}

TEST_F(GroupDamageTest, AShotThatKillsTheOnlyShipRevealsItsShooterToTheVictimsFriends)
{
    cGroup& shooters = stage.MakeFleet("Cruiser", stage.Blue(), 1, {3000, 0, 0});
    tProductPtr<cBulletEntity> shot(new cBulletEntity);
    shot->SetSource(shooters.GetFirstShip(), nullptr);

    cGroup& friendly = stage.MakeFleet("Cruiser", stage.Blue(), 1);
    friendly.DamageHP1(50, shot.get());
    EXPECT_FLOAT_EQ(friendly.GetHP(), 100) << "no damage between ships of one owner";
    EXPECT_FALSE(friendly.IsInBattle());

    cGroup& victim = stage.MakeFleet("Cruiser", stage.Red(), 1);
    const int victimID = victim.GetID();
    victim.DamageHP1(500, shot.get());
    EXPECT_FALSE(IsFiled(victimID));
    EXPECT_TRUE(shooters.IsVisibleTo(&stage.Red()));
    EXPECT_TRUE(shooters.IsVisibleTo(&stage.Green()));
    EXPECT_EQ(shooters.GetFirstShip()->GetGroup(), &shooters);
}

TEST_F(GroupDamageTest, AJumpToTheSignallerDamagesTheGroupAndMayEndIt)
{
    cGameParameters& rules = cGameParameters::Get();
    rules.JumpSignallerDamageHullMin = 30;
    rules.JumpSignallerDamageHullMax = 30;
    cGroup& signaller = stage.MakeFleet("Signaller", stage.Red(), 1, {5000, 0, 0});
    signaller.GetFirstShip()->SetDeployed(true);
    signaller.UpdateCapabilities();

    cGroup& sound = stage.MakeFleet("Cruiser", stage.Red(), 2);
    sound.JumpToSignaller();
    EXPECT_EQ(HitPoints(sound), (std::vector<float>{70, 70})) << "30 % of the group's hit points, shared";

    cGroup& weak = stage.MakeFleet("Cruiser", stage.Red(), 1, {-2000, 0, 0});
    weak.GetFirstShip()->DamageHP1(80, nullptr);
    const int weakID = weak.GetID();
    weak.JumpToSignaller();
    EXPECT_FALSE(IsFiled(weakID)) << "the damage of the jump destroyed its only ship";

    cGroup& stranger = stage.MakeFleet("Cruiser", stage.Blue(), 1);
    stranger.JumpToSignaller();
    EXPECT_FLOAT_EQ(stranger.GetHP(), 100) << "no signaller of its own owner: nothing happens";
}
