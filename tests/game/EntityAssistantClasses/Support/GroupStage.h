#pragma once

#include "COMMON/Factory/Product.h"
#include "COMMON/Math/Vec3.h"
#include "COMMON/Platform/Os/Clock.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class cEmpire;
class cGroup;
class cInvention;
class cJumpNode;
class cPlanet;
class cPlanetType;
class cShip;
class cSpaceEntity;
class cWorld;

namespace Testing
{
/// A level without a level file, for the group controller: a world of three empires in one solar system, where
/// "Red" (a human player) and "Blue" (a computer player) are at war and "Nobody" owns the free planets; a null
/// device, a manual clock that the game-time and real-time servers count, and the types that groups need. The
/// groups' computer player is switched off until a test clears cGameDataHolder's m_AIControllOff.
///
///     cGroupStage stage;
///     cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 3);
///     group.GetController().ExecutePosCommand(cGroupController::MOVE, {2000, 0, 0});
///     stage.Advance(10);
class cGroupStage
{
public:
    /// The ship types: "Fighter" (class size 1, speed 150) and "Cruiser" (class size 2, speed 80), which can
    /// attack, "Transport" (people), "Colonizer", "Spy", "MiningBase" (deploys at an asteroid), and "Gunship" and
    /// "Kamikaze", each with a gun that has no numbers until a test gives them; all fly the formations of
    /// WriteFormations.
    cGroupStage();
    ~cGroupStage();

    cEmpire& Red() const { return *m_Empires[1]; }

    cEmpire& Blue() const { return *m_Empires[2]; }
    cEmpire& Nobody() const { return *m_Empires[0]; }

    /// Started, with its ships around the position in their formation places.
    cGroup& MakeGroup(cEmpire& owner, const tVec3<float>& position, int ships, const std::string& type = "Fighter");

    /// Gives every ship of the group a design of that production cost, so that the group has a worth.
    void GiveWorth(cGroup& group, float productionCost);

    /// An obstacle of that radius, owned by nobody.
    cPlanet& MakePlanet(const tVec3<float>& position, float radius);

    /// The solar system through which jumps travel, made with the first pair of nodes.
    static constexpr int HYPERSPACE = 9;

    /// Two usable jump nodes, one here in the stage's solar system and its partner in the other, started.
    std::pair<cJumpNode*, cJumpNode*> MakeJumpNodes(const tVec3<float>& here, int otherSystem,
                                                    const tVec3<float>& there);

    /// A free planet that "Red" may settle: its type's colonisation invention, "colony", is researched by Red.
    cPlanet& MakeColony(const tVec3<float>& position);

    /// A black hole whose field reaches 500 out.
    cSpaceEntity& MakeBlackHole(const tVec3<float>& position);

    /// A free mineable asteroid.
    cSpaceEntity& MakeAsteroid(const tVec3<float>& position);

    /// Lets game time pass in refreshes of the given step, by the timer servers alone.
    void Advance(double seconds, std::chrono::milliseconds step = std::chrono::milliseconds(50));

    /// The same, and stops early, once the predicate holds after a refresh. False if it never does.
    template <class Predicate>
    bool AdvanceUntil(double seconds, Predicate done, std::chrono::milliseconds step = std::chrono::milliseconds(50))
    {
        const auto total =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(seconds));
        for (auto passed = std::chrono::milliseconds(0); passed < total; passed += step)
        {
            Step(step);
            if (done())
                return true;
        }
        return false;
    }

    void Step(std::chrono::milliseconds step);

    /// Saves the level, ends it and loads the save into a fresh world, as a saved game is played on. The empires,
    /// groups and planets are new objects afterwards: find them again by identifier. What runs once the save is written
    /// can put back a state that the game never makes, which the save holds but the level's end could not take.
    void SaveAndLoad(const std::function<void()>& afterWriting = {});

    cWorld& GetWorld() const { return *m_World; }

    /// The clock that the timer servers count, for a driver of the interface to advance.
    cManualClock& GetClock() { return m_Clock; }

private:
    void EndLevel();

    cManualClock m_Clock;
    cNullGraphics m_Graphics;
    std::unique_ptr<cWorld> m_World;
    std::vector<cEmpire*> m_Empires;
    cPlanetType* m_ColonyType = nullptr;
    std::vector<tProductPtr<cInvention>> m_Designs;
};

} // namespace Testing
