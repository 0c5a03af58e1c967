#include "COMMON/Factory/Factory.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Models/Model.h"
#include "game/Pods/ECMPod.h"
#include "tests/game/Pods/Support/PodStage.h"

#include <gtest/gtest.h>

using namespace Testing;

namespace
{
class CounterMeasures : public testing::Test
{
protected:
    CounterMeasures()
    {
        cPodStage::WriteShotType("Missile");
        stage.AddPod("ECM", "ecm", "ECM pod").AddItem("MaxRadius", 50);
        ship = &stage.MakeHull();
        ship->m_Modifiers[MODIFIER_ECM_CHANCE] = 150;
        ship->m_Modifiers[MODIFIER_ECM_DELAY] = 2.7f;
        Pod().UpdateFromInvention();
    }

    cECMPod& Pod() const { return ship->Pod<cECMPod>(0); }

    /// A missile in flight at that place, aimed at the ship.
    cTestShot& Missile(const tVec3<float>& position, float resistance = 1)
    {
        tProductPtr<> product = cFactory::Get().CreateProduct("Missile");
        auto* missile = KindCast<cTestShot>(product.get());
        missiles.emplace_back(static_cast<cTestShot*>(product.release()));
        missile->FinishCreation();
        missile->GetModel()->SetPosition(position);
        missile->m_ECMResistance = resistance;
        missile->Launch();
        ship->m_EnemyMissiles.push_back(missile);
        return *missile;
    }

    cPodStage stage;
    cTestHull* ship = nullptr;
    std::vector<tProductPtr<cTestShot>> missiles;
};

TEST_F(CounterMeasures, ShootDownMissilesWithinReachAndThenRest)
{
    cTestShot& far = Missile({60, 0, 0});
    EXPECT_EQ(Pod().Refresh1(), TIMER_KEEP);
    EXPECT_TRUE(far.m_ActiveRefresh);
    EXPECT_EQ(Pod().m_Delay, 0);

    cTestShot& near = Missile({40, 0, 0});
    cTestShot& proof = Missile({0, 30, 0}, 0);
    Pod().Refresh1();
    EXPECT_FALSE(near.m_ActiveRefresh);
    EXPECT_TRUE(proof.m_ActiveRefresh); // No resistance share: never destroyed.
    EXPECT_TRUE(far.m_ActiveRefresh);
    EXPECT_EQ(Pod().m_Delay, 2);

    // Two refreshes of rest, then it acts again.
    cTestShot& next = Missile({0, -45, 0});
    Pod().Refresh1();
    Pod().Refresh1();
    EXPECT_TRUE(next.m_ActiveRefresh);
    Pod().Refresh1();
    EXPECT_FALSE(next.m_ActiveRefresh);
}

TEST_F(CounterMeasures, WithoutANodeTheReachIsMeasuredFromTheOwner)
{
    // An owner whose model gives no node: the reach lies round the owner, not round the world's origin.
    ship->GetModel()->SetPosition({1000, 0, 0});
    Pod().m_SubObjectNode = t3dLink<c3dNode>();
    cTestShot& atOrigin = Missile({10, 0, 0});
    cTestShot& beside = Missile({1040, 0, 0});
    Pod().Refresh1();
    EXPECT_TRUE(atOrigin.m_ActiveRefresh);
    EXPECT_FALSE(beside.m_ActiveRefresh);
}

TEST_F(CounterMeasures, ANegativeRestDoesNotStopThemForEver)
{
    ship->m_Modifiers[MODIFIER_ECM_DELAY] = -3;
    Pod().UpdateFromInvention();
    Missile({10, 0, 0});
    Pod().Refresh1();
    EXPECT_EQ(Pod().m_Delay, 0);
    cTestShot& second = Missile({10, 0, 0});
    Pod().Refresh1();
    EXPECT_FALSE(second.m_ActiveRefresh);
}

TEST_F(CounterMeasures, DoNothingWithoutAChance)
{
    ship->m_Modifiers[MODIFIER_ECM_CHANCE] = 0;
    Pod().UpdateFromInvention();
    Pod().m_Delay = 1;
    cTestShot& missile = Missile({10, 0, 0});
    Pod().Refresh1();
    EXPECT_EQ(Pod().m_Delay, 0);
    Pod().Refresh1();
    EXPECT_TRUE(missile.m_ActiveRefresh);
}
} // namespace

TEST(CounterMeasureBinding, APodOnANodeThatTheModelLacksActsFromTheWholeModel)
{
    cPodStage stage;
    stage.AddPod("ECM", "ecm", "ECM pod").AddItem("SubObject", "Nowhere");
    cTestHull& ship = stage.MakeHull();
    cECMPod& pod = ship.Pod<cECMPod>(0);
    EXPECT_EQ(pod.m_SubObjectNode.Get(), ship.GetModel());
    EXPECT_TRUE(pod.GetSubObjectWorldMatrix().has_value());

    // So does a loaded pod whose saved name the model lacks.
    pod.m_SubObjectName = "Missing";
    pod.m_SubObjectNode = nullptr;
    pod.Startup();
    EXPECT_EQ(pod.m_SubObjectNode.Get(), ship.GetModel());
}
