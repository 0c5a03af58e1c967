#pragma once

#include "COMMON/Factory/Product.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/Platform/Os/Clock.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"

#include <memory>
#include <string>
#include <vector>

class cEmpire;
class cEntity;
class cInvention;
class cPlanet;
class cPlanetType;
class cRace;
class cSolarSystem;
class cWorld;

namespace Testing
{
/// A small world for the tests of planets and solar systems: a placeholder race and the race "HUMAN", the ownerless
/// empire and the empires that a test adds, planet types, solar systems and planets, with rules of round numbers.
/// Time runs on a manual clock. The world is taken down as at the end of a level.
class cSpaceWorld
{
public:
    cSpaceWorld();
    ~cSpaceWorld();

    cSpaceWorld(const cSpaceWorld&) = delete;
    cSpaceWorld& operator=(const cSpaceWorld&) = delete;

    /// State 2 for the local player, 3 for a computer player, 1 independent.
    cEmpire& AddEmpire(const CString& name, int state);
    cEmpire& GetOwnerless() const { return *m_Ownerless; }

    /// A type with the given population share for humans, and a look of the plain model.
    cPlanetType& AddPlanetType(const CString& name, int populationShare, int terraformLevel = 1,
                               const CString& wantedTarget = {});

    cSolarSystem& AddSolarSystem(const std::string& extraKeys = {});

    /// The type definition of a planet as "Planet" is, under another name and with the sections of a hull given.
    static void WritePlanetBase(const std::string& name, const std::string& hull = {});

    /// A planet of the type definition "Planet", or of the one named, in the system, with the level keys given.
    cPlanet& AddPlanet(const CString& name, const CString& type, int solarSystemID = 0,
                       const std::string& extraKeys = {}, const CString& base = "Planet");

    /// An invention of the empire, researched or not.
    cInvention& AddInvention(const CString& name, cEmpire& owner, bool researched);

    /// Starts every product's scenario, in the order of creation.
    void StartScenario();

    /// Runs the game-time and real-time servers for that long, in steps of at most a second.
    void Advance(double seconds, double step = 1.0);

    cWorld& GetWorld() const { return *m_World; }

    /// Saves the game, ends the level and loads the save into a fresh world. What the test held is gone then.
    void SaveAndLoad();
    /// Ends the level and loads the file into a fresh world.
    void Load(const CString& fileName);

    /// Ends the level as the world does: every entity in the holder's order, empires before planets.
    void EndLevel();

private:
    struct cServices
    {
        cServices();
        ~cServices();
        cManualClock m_Clock;
        cNullGraphics m_Graphics;
    };

    cServices m_Services;
    std::unique_ptr<cWorld> m_World;
    std::vector<cEntity*> m_Entities; ///< In the order of creation; the world deletes them.
    std::string m_PlanetTypeLooks;    ///< The planet types file's sections so far.
    cEmpire* m_Ownerless = nullptr;
    cRace* m_Humans = nullptr;
};

/// Level keys of a planet type for the race "HUMAN".
std::string PlanetTypeSection(int populationShare, int terraformLevel, const CString& wantedTarget);
} // namespace Testing
