#pragma once

#include "COMMON/Factory/Product.h"
#include "COMMON/Math/Vec3.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/Platform/Os/Clock.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class cEmpire;
class cGroup;
class cShip;
class cWorld;

namespace Testing
{
/// A world of three empires, "Red", "Blue" and "Green": Red and Blue at war, Red and Green allied, Red the local
/// player's. Ship types are written into the sandbox by the test; ships and groups are made as the level reader makes
/// them, on the corvette's model of the built content, in solar system 0.
class cShipStage
{
public:
    cShipStage();
    ~cShipStage();

    /// The keys of a plain warship of that class size; a test overrides or leaves out keys through `changes`, where
    /// an empty value drops the key.
    static std::string ShipType(int classSize, const std::map<std::string, std::string>& changes = {});

    /// Writes game_inf/bases/<name>.inf.
    static void WriteType(const std::string& name, const std::string& keys, int classID = 51);

    cEmpire& Red() const { return *m_Empires[0]; }
    cEmpire& Blue() const { return *m_Empires[1]; }
    cEmpire& Green() const { return *m_Empires[2]; }

    /// A ship of the type, outside any group, at the place.
    cShip& MakeShip(const CString& type, cEmpire& owner, const tVec3<float>& position = {});

    /// A group of the ships, as production makes one.
    cGroup& MakeGroup(cEmpire& owner, std::initializer_list<cShip*> ships);

    /// A group of n new ships of the type, 100 apart along x from the place.
    cGroup& MakeFleet(const CString& type, cEmpire& owner, int n, const tVec3<float>& position = {});

    /// Gives the world that many solar systems and lists them for the computer players, as a level's start does; the
    /// stage's groups stand in system 0.
    void AddSolarSystems(int count);
    /// Takes a listed group to the solar system and back to its own, as two jumps do: its system's list then holds it
    /// last, while the product holder keeps its place.
    static void JumpAwayAndBack(cGroup& group, int system);
    /// Seeds the random channel and returns the next rolls it will give between the bounds, leaving its state where
    /// the seed put it, so that the code under test draws the same ones.
    static std::vector<int> NextRolls(int channel, int count, int low, int high);

    /// Starts the scenario of everything made so far.
    void StartScenario();

    /// Lets game time pass in steps, refreshing the timer servers after each.
    void Advance(double seconds, double step = 0.05);

    cWorld& World() const { return *m_World; }

private:
    cManualClock m_Clock;
    cNullGraphics m_Graphics;
    tProductPtr<cWorld> m_World;
    std::vector<cEmpire*> m_Empires;
};

/// A stage whose ship type "Cruiser" is a plain warship of class size 3.
class cCruiserStage : public cShipStage
{
public:
    cCruiserStage() { WriteType("Cruiser", ShipType(3)); }

    /// A group of n new cruisers, 100 apart along x from the place.
    cGroup& MakeCruisers(cEmpire& owner, int n, const tVec3<float>& position = {})
    {
        return MakeFleet("Cruiser", owner, n, position);
    }
};

/// Whether the product of that identifier still lives.
bool IsFiled(int id);
} // namespace Testing
