#pragma once

#include "COMMON/Factory/Product.h"
#include "tests/game/Entities/Empire/Support/EmpireWorld.h"

class cInvention;
class cPlanet;

/// Writes the fighter type Skiff (no model, group size 6, made by the invention "skiff"), the group type that new
/// groups take, the skill that every group holds, and the fighters' names.
void WriteProductionTypes();

/// An empire "red" with a planet, outside any solar system, and a researched invention of a fighter without a model
/// ("skiff", the type Skiff of group size 6). The ownerless empire comes first, as in a level.
class cProductionStage
{
public:
    cProductionStage();

    /// The produced groups and their ships go before the inventions that they name.
    ~cProductionStage();

    cEmpireWorld m_World;
    cEmpire* m_Empire = nullptr;
    // Inventions outlive the planet, whose buildings and queue name them.
    tProductPtr<cInvention> m_Invention;
    tProductPtr<cPlanet> m_Planet;
};
