#include "game/Entities/Space/SpaceWorld.h"

#include "COMMON/Factory/Products.h"
#include "game/Entities/Core/Entity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Messages.h"

void AddAdvisorMessage(const CString& key, const std::vector<CString>& arguments, cEntity* entity)
{
    cMessages::Get().Add(key, arguments, entity);
}

void ShowGeneralMessage(const CString& key, const std::vector<CString>& arguments)
{
    GameUI().ShowPrefixedMessage(key, arguments);
}

bool IsBattleInSystemTold(const cEmpire& empire, int solarSystemID)
{
    for (const cGroup& group : AllProducts<cGroup>())
        if (group.GetOwner() == &empire && group.IsAlive() && group.GetSolarSystemID() == solarSystemID &&
            group.IsInCombat())
            return true;
    for (const cPlanet& planet : AllProducts<cPlanet>())
        if (planet.GetOwner() == &empire && planet.IsInBattle() && planet.IsAlive() &&
            planet.GetSolarSystemID() == solarSystemID)
            return true;
    return false;
}
