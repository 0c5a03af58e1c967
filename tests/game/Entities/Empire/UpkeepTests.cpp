#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Ship.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "tests/game/Entities/Empire/Support/EmpireWorld.h"

#include <gmock/gmock.h>

#include <vector>

namespace
{
/// Notes the general messages shown to the player.
class cMessageLog : public cNullGameUI
{
public:
    cMessageLog() { SetGameUI(this); }
    ~cMessageLog() override { SetGameUI(nullptr); }

    void ShowPrefixedMessage(const CString& messageId, const std::vector<CString>&) override
    {
        m_Shown.push_back(messageId);
    }

    std::vector<CString> m_Shown;
};

/// One empire with one ship whose invention costs the given upkeep every ten seconds.
class UpkeepTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_World.AddRace("HUMAN");
        // Independent, so that the defeat test of a real empire without planets leaves the ship alone.
        m_Empire = &m_World.AddEmpire("red", EMPIRE_STATE_INDEPENDENT);
        m_Design.m_MaxHP = 100;
        m_Invention.reset(new cInvention);
        m_Invention->AssignNewID();
        m_Invention->SetOwner(m_Empire);
        m_Ship.reset(new cShip);
        m_Ship->AssignNewID();
        m_Ship->InitFromBase(m_Design);
        m_Ship->SetOwner(m_Empire);
        m_Ship->m_Invention = m_Invention.get();
    }

    /// Runs one slow tick of the empire, as its timer would.
    void RunSlowTick(float money, float shipUpkeep)
    {
        m_Empire->m_Money = money;
        m_Invention->m_UpkeepCost = shipUpkeep;
        m_Empire->RareRefresh();
    }

    cEmpireWorld m_World;
    cEmpire* m_Empire = nullptr;
    cBaseShip m_Design;
    tProductPtr<cInvention> m_Invention;
    tProductPtr<cShip> m_Ship;
};
} // namespace

TEST_F(UpkeepTest, ShortMoneyPaysTheAffordableShareAndShipsDecayToIt)
{
    RunSlowTick(50, 100);
    EXPECT_EQ(m_Empire->m_UpKeepPercentage, 50);
    EXPECT_EQ(m_Empire->m_MoneyCategoryArray[MONEY_SHIP_UPKEEP], -50);
    EXPECT_EQ(m_Empire->m_Money, 0);
    EXPECT_EQ(m_Empire->m_NeededUpkeep, 100);
    EXPECT_EQ(m_Empire->m_UpKeepHPPercentage, 95);
    EXPECT_EQ(m_Ship->GetHP(), 95);
    for (int i = 0; i < 12; ++i)
        RunSlowTick(50, 100);
    EXPECT_EQ(m_Empire->m_UpKeepHPPercentage, 50);
    EXPECT_EQ(m_Ship->GetHP(), 50);

    RunSlowTick(1000, 100);
    EXPECT_EQ(m_Empire->m_UpKeepPercentage, 100);
    EXPECT_EQ(m_Empire->m_UpKeepHPPercentage, 70);
    EXPECT_EQ(m_Ship->GetHP(), 50) << "paying again repairs nothing";
}

TEST_F(UpkeepTest, ATreasuryInDebtPaysNothingAndIsNotCredited)
{
    RunSlowTick(-100, 50);
    EXPECT_EQ(m_Empire->m_UpKeepPercentage, 0);
    EXPECT_EQ(m_Empire->m_Money, -100);
    EXPECT_EQ(m_Empire->m_MoneyCategoryArray[MONEY_SHIP_UPKEEP], 0);
    EXPECT_GE(m_Empire->m_UpKeepHPPercentage, 0);
}

TEST_F(UpkeepTest, AnUnpaidHeroLowersTheShareOfTheShips)
{
    tProductPtr<cHero> hero(new cHero);
    hero->AssignNewID();
    hero->SetOwner(m_Empire);
    hero->m_BaseUpkeep = 100;
    RunSlowTick(100, 50);
    EXPECT_TRUE(hero->m_NoMoneyForUpkeep);
    EXPECT_EQ(m_Empire->m_UpKeepPercentage, 99);
    EXPECT_EQ(m_Empire->m_MoneyCategoryArray[MONEY_SHIP_UPKEEP], -49.5F);
    EXPECT_EQ(m_Empire->m_NeededUpkeep, 50 + hero->GetUpkeep());
}

TEST_F(UpkeepTest, AShipUnderProductionCostsNothingAndShipIncomeIsRolledOver)
{
    m_Ship->m_UnderProduction = true;
    m_Ship->m_NewIncome = 12;
    RunSlowTick(100, 50);
    EXPECT_EQ(m_Empire->m_NeededUpkeepShip, 0);
    EXPECT_EQ(m_Empire->m_Money, 100);
    EXPECT_EQ(m_Ship->m_Income, 12);
    EXPECT_EQ(m_Ship->m_NewIncome, 0);
}

TEST_F(UpkeepTest, AShortPeriodShowsInTheMoneyTexts)
{
    RunSlowTick(1000, 100);
    EXPECT_EQ(m_Empire->GetUpkeepColorCode(), "");
    EXPECT_EQ(m_Empire->GetUpkeepShortfallText(), "");
    RunSlowTick(50, 100);
    m_Empire->m_MoneyCategoryArray[MONEY_PRODUCTION] = -20;
    EXPECT_EQ(m_Empire->GetUpkeepColorCode(), "#c255,100,100,255#");
    EXPECT_EQ(m_Empire->GetUpkeepShortfallText(), " #c255,50,50,255#(120)");
}

TEST_F(UpkeepTest, ThePlayerIsToldOnceForEachRunOfShortPeriods)
{
    // Each slow tick speaks of the period that the previous one closed.
    cMessageLog log;
    RunSlowTick(50, 100);
    RunSlowTick(50, 100);
    EXPECT_TRUE(log.m_Shown.empty()) << "only the local player's empire speaks";
    RunSlowTick(1000, 100);

    m_World.GetWorld().SetOwnEmpire(m_Empire);
    RunSlowTick(1000, 100);
    RunSlowTick(1000, 100);
    EXPECT_TRUE(log.m_Shown.empty()) << "paid periods say nothing";
    RunSlowTick(50, 100);
    EXPECT_TRUE(log.m_Shown.empty()) << "the short period is told when the next tick closes it";
    RunSlowTick(0, 100);
    EXPECT_EQ(log.m_Shown, std::vector<CString>{"Nofund_Ship"});
    RunSlowTick(0, 100);
    RunSlowTick(1000, 100);
    EXPECT_EQ(log.m_Shown, std::vector<CString>{"Nofund_Ship"}) << "once for a run of short periods";
    RunSlowTick(50, 100);
    RunSlowTick(1000, 100);
    EXPECT_EQ(log.m_Shown, (std::vector<CString>{"Nofund_Ship", "Nofund_Ship"})) << "again after a paid period";
}
