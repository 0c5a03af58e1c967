#include "COMMON/GameEngine/TimerServer.h"
#include "bench/Support/Figure.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Space/Planet.h"
#include "tests/game/Entities/Support/SpaceWorld.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
/// A world of that many solar systems of twelve owned planets each, with their economy under way.
class cPlanetWorld
{
public:
    explicit cPlanetWorld(int systems)
    {
        cEmpire& player = m_World.AddEmpire("player", 2);
        cEmpire& rival = m_World.AddEmpire("rival", 3);
        m_World.AddPlanetType("Terran", 100);
        for (int s = 0; s < systems; ++s)
        {
            m_World.AddSolarSystem();
            for (int p = 0; p < PLANETS_PER_SYSTEM; ++p)
                m_Planets.push_back(&m_World.AddPlanet(("P" + std::to_string(s) + "_" + std::to_string(p)).c_str(),
                                                       "Terran", s, "Pos = " + std::to_string(p * 5000) + ", 0, 0"));
        }
        m_World.StartScenario();
        for (size_t i = 0; i < m_Planets.size(); ++i)
            m_Planets[i]->Colonise(i % 2 ? &player : &rival, 500);
    }

    /// The slow tick of every planet, as the timer server runs it every 20 seconds.
    void SlowTick()
    {
        for (cPlanet* planet : m_Planets)
            planet->RefereshRare();
    }

    static constexpr int PLANETS_PER_SYSTEM = 12;

private:
    Testing::cSpaceWorld m_World;
    std::vector<cPlanet*> m_Planets;
};

constexpr int LARGE_SYSTEMS = 12;
constexpr int TURNS = 20;
constexpr int RUNS_PER_TURN = 300;

/// The fastest slow tick of a world of that many systems, built for the purpose. Both worlds tick as many times: the
/// fastest of more runs lies lower, so a world given more runs than the other would be favoured by the count alone.
double SlowTickSeconds(int systems)
{
    cPlanetWorld world(systems);
    return BestSeconds([&] { world.SlowTick(); }, RUNS_PER_TURN);
}
} // namespace

FIGURE(PlanetSlowTickScales, "Planets' slow tick, 12 systems of 12 planets against one of 12: time ratio", AtMost(12))
{
    // One world lives at a time, so the two take turns, each world built afresh for its turn. The two ticks of a turn
    // meet the machine in the same mood, which can last for seconds while others share its cores and caches; the
    // middle ratio of the turns is the figure, so that a few turns in which the mood changed do not decide it.
    std::vector<double> ratios;
    for (int turn = 0; turn < TURNS; ++turn)
    {
        const double small = SlowTickSeconds(1);
        ratios.push_back(SlowTickSeconds(LARGE_SYSTEMS) / small);
    }
    const auto middle = ratios.begin() + TURNS / 2;
    std::nth_element(ratios.begin(), middle, ratios.end());
    return *middle;
}
