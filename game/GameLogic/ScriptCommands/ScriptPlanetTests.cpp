#include "game/GameLogic/ScriptCommands/ScriptPlanetTests.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"

bool PlanetTestAnswers::IsMaxPopulation(const CString& name)
{
    const cPlanet* planet = FindNamed<cPlanet>(name);
    if (!planet)
        ScriptLog.Write("Planet Not Found: \"%s\" %s", name, "Script\\ScriptIsMaxPopulation");
    return planet && planet->m_Population == planet->m_MaxPopulation;
}

bool PlanetTestAnswers::IsEnableWormhole(const CString& name)
{
    const cJumpNode* node = FindNamed<cJumpNode>(name);
    return node && node->m_Active;
}
