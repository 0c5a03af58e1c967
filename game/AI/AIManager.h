#pragma once

#include "COMMON/Datatypes/Singleton.h"

#include <vector>

class cEmpire;
class cGroup;
class cPlanet;

/// The computer player's registries of the level's groups and planets, by solar system and by empire, each in the
/// order in which the product holder keeps them.
class cAIManager : public tSingleton<cAIManager>
{
public:
    /// The live groups of the solar system.
    std::vector<cGroup*> GetGroupsOfSystem(int solarSystemID) const;
    std::vector<cPlanet*> GetPlanetsOfSystem(int solarSystemID) const;

    /// The groups of the empire.
    std::vector<cGroup*> GetGroupsOfEmpire(const cEmpire& empire) const;

    /// A group leaves the registries, or enters them again, as it changes its solar system or its owner.
    void RemoveGroup(cGroup& group);
    void AddGroup(cGroup& group);
};
