#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Models/Model.h"
#include "game/Settings/GameParameters.h"
#include "tests/game/Entities/Empire/Support/EmpireWorld.h"
#include "tests/game/Entities/Support/EntityStage.h"

#include <gtest/gtest.h>

using namespace Testing;

namespace
{
/// Two empires, the player's first, and a unit of the player's.
class Visibility : public testing::Test
{
protected:
    Visibility()
    {
        cEntityStage::WriteType("Scout", "ClassID = 41\n" + MOBILE_KEYS);
        m_Unit = m_Stage.CreateMobile("Scout");
        m_Unit->SetOwner(&m_Player);
    }

    bool ControllerRuns() const
    {
        return GameTimerServer().IsRegistered(
            MakeCallback<&cMobileEntity::ControllerRefresh>(static_cast<cMobileEntity*>(m_Unit.get())));
    }

    cEmpireWorld m_World;
    cEmpire& m_Player = m_World.AddEmpire("red", 1);
    cEmpire& m_Other = m_World.AddEmpire("blue", 2);
    int m_PlayerIsOwn = (m_World.GetWorld().SetOwnEmpire(&m_Player), 0);
    cEntityStage m_Stage;
    tProductPtr<cTestMobile> m_Unit;
};

TEST_F(Visibility, AnEmpireSeesWhatItWasShownUnlessItIsHidden)
{
    EXPECT_FALSE(m_Unit->IsVisibleTo(&m_Other)) << "in play a new unit is seen by nobody";
    m_Unit->SetVisibleTo(&m_Other, true);
    EXPECT_TRUE(m_Unit->IsVisibleTo(&m_Other));

    m_Unit->SetHidden(true);
    EXPECT_FALSE(m_Unit->IsVisibleTo(&m_Other));
    m_Unit->SetVisibleTo(&m_Player, true);
    m_Unit->SetHidden(false);
    EXPECT_FALSE(m_Unit->IsVisibleTo(&m_Player)) << "a hidden unit cannot be shown to anyone";

    cEmpire& late = m_World.AddEmpire("green", 2);
    EXPECT_FALSE(m_Unit->IsVisibleTo(&late)) << "an empire beyond the array sees nothing";
    m_Unit->SetVisibleTo(&late, true);
}

TEST_F(Visibility, TheModelIsDrawnWhenThePlayerSeesTheUnit)
{
    m_Unit->SetVisibleTo(&m_Player, false);
    EXPECT_TRUE(m_Unit->GetModel()->IsHidden());
    m_Unit->SetVisibleTo(&m_Player, true);
    EXPECT_FALSE(m_Unit->GetModel()->IsHidden());

    m_Unit->SetVisibleTo(&m_Player, false);
    cGameParameters::Get().ForceVisibleAllUnit = true;
    m_Unit->UpdateModel();
    EXPECT_FALSE(m_Unit->GetModel()->IsHidden());
}

TEST_F(Visibility, TheControllerRunsWhileTheScenarioRunsAndTheUnitIsShown)
{
    m_Unit->SetHidden(true);
    m_Unit->SetHidden(false);
    EXPECT_FALSE(ControllerRuns()) << "nothing runs before the scenario";

    m_Unit->SetHidden(true);
    m_Unit->StartScenario();
    EXPECT_FALSE(ControllerRuns()) << "a unit that starts hidden waits";
    m_Unit->SetHidden(false);
    EXPECT_TRUE(ControllerRuns());
    m_Unit->SetHidden(true);
    m_Unit->SetHidden(true);
    EXPECT_FALSE(ControllerRuns());
    EXPECT_FALSE(m_Unit->m_TimerStarted);
}

TEST_F(Visibility, OnlyTheShownSolarSystemCountsAsShown)
{
    m_Unit->SetVisibleTo(&m_Player, true);
    m_World.GetWorld().m_ActSolarSystemID = 0;
    m_Unit->SetSolarSystemID(1);
    EXPECT_FALSE(m_Unit->IsInShownSolarSystem());
    m_Unit->SetSolarSystemID(0);
    EXPECT_TRUE(m_Unit->IsInShownSolarSystem());
}
} // namespace
