#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Objects/Wreckage.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/World.h"
#include "game/Settings/GameParameters.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/content/Support/ContentCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

namespace
{
/// The starter duel, played a step at a time with the computer players' orders switched off.
class Colonisation : public testing::Test
{
protected:
    Colonisation()
    {
        Testing::CopyContent();
        StartSimulation();
        cGame::Get();
        RandomSeed(1);
        cGame::Get().StartLevel("game_inf/Levels/TestDuel/level.inf", cWorld::GAME_MODE_MULTI, 0, 0, "");
        cGame::Get().StartWorld();
        cGame::Get().StartPlay();
        cGameDataHolder::Get().m_AIControllOff = true;
    }

    ~Colonisation() override { cGame::Get().ExitGameStart(); }

    static cPlanet& Planet(const char* name)
    {
        for (cPlanet& planet : AllProducts<cPlanet>())
            if (planet.m_Name == name)
                return planet;
        throw std::runtime_error(std::string("no planet ") + name);
    }

    /// Plays until the condition holds, at most that long; false if it never did.
    bool PlayUntil(int seconds, const std::function<bool()>& done)
    {
        for (int step = 0; step < seconds * STEPS_A_SECOND; ++step)
        {
            m_Clock.Advance(std::chrono::milliseconds(1000 / STEPS_A_SECOND));
            AnimTimerServer().Refresh();
            GameTimerServer().Refresh();
            if (done())
                return true;
        }
        return false;
    }

    static constexpr int STEPS_A_SECOND = 20;

    cManualClock m_Clock;
    cNullGraphics m_Graphics;
};

/// The empire's invention whose product is a colony ship.
cInvention* ColoniserOf(const cEmpire& empire)
{
    for (cInvention& invention : AllProducts<cInvention>())
        if (invention.GetOwner() == &empire && invention.GetShipBase() && invention.GetShipBase()->m_Colonization)
            return &invention;
    return nullptr;
}
} // namespace

// A coloniser that a planet builds takes its settlers from that planet's people, founds a colony with them on a
// free world and lands there; it leaves no wreck, as only a ship that dies does.
TEST_F(Colonisation, ABuiltColoniserCarriesPeopleOfItsPlanetAndLandsWithoutLeavingAWreck)
{
    cPlanet& home = Planet("BlueHome");
    cPlanet& haven = Planet("Haven");
    cEmpire& blue = *home.GetOwner();
    cInvention* coloniser = ColoniserOf(blue);
    ASSERT_NE(coloniser, nullptr);
    ASSERT_TRUE(coloniser->IsResearched());
    home.GetProduction()->AddProduction(0, tProductPtr<cProductionItem>(new cProductionItem(1, nullptr, coloniser, 1)));

    cGroup* built = nullptr;
    ASSERT_TRUE(PlayUntil(600, [&] {
        for (cGroup& group : AllProducts<cGroup>())
            if (group.GetOwner() == &blue && group.m_Colonization && group.GetFirstShip() &&
                !group.GetFirstShip()->m_UnderProduction)
                built = &group;
        return built != nullptr;
    }));
    const cGameParameters& rules = cGameParameters::Get();
    const int persons = built->m_NumberOfTransportedPersons;
    const float before = home.m_Population + static_cast<float>(persons);
    EXPECT_EQ(persons, FloatToInt(std::min(rules.Colonizer_Population_Add_Max,
                                           rules.Colonizer_Population_Planet_Multiplier * before)));
    EXPECT_GT(persons, 0);

    built->GetController().ExecuteEntityCommand(cGroupController::COLONISATION, &haven);
    ASSERT_EQ(built->GetController().m_CommandMode, cGroupController::COLONISATION);
    const int groupID = built->GetID();
    ASSERT_TRUE(PlayUntil(600, [&] { return haven.GetOwner() == &blue; }));
    EXPECT_TRUE(PlayUntil(120, [&] { return !FindProductByID<cGroup>(groupID); })) << "the coloniser lands";
    for (const cWreckage& wreck : AllProducts<cWreckage>())
        ADD_FAILURE() << "a wreck at " << wreck.GetPosition().x << ", " << wreck.GetPosition().y;
}

// The empire and planet pages show a planet's research as the shipped parameters scale it; the work that a home world
// does in a second is a fraction of one, which the pages, truncating, would show as no research at all.
TEST_F(Colonisation, AHomeWorldsResearchShowsAsAFigureAboveNothing)
{
    cPlanet& home = Planet("BlueHome");
    ASSERT_TRUE(PlayUntil(60, [&] { return home.GetOwner()->m_ResearchCapacity > 0; }));
    const cGameParameters& rules = cGameParameters::Get();
    for (const float capacity : {home.m_ResearchCapacity, home.GetOwner()->m_ResearchCapacity})
        EXPECT_GE(FloatToInt(rules.ResearchDisplayMultiplier * capacity / rules.ResearchSpeedMultiplier), 1)
            << capacity;
}
