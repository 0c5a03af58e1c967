#include "game/Entities/Space/SpaceWorld.h"

#include "game/GameLogic/AdvisorMessages.h"
#include "game/GameLogic/GameUI.h"

void AddAdvisorMessage(const CString& key, const std::vector<CString>& arguments, cEntity* entity)
{
    cAdvisorMessages::Get().Add(key, arguments, entity);
}

void ShowGeneralMessage(const CString& key, const std::vector<CString>& arguments)
{
    GameUI().ShowPrefixedMessage(key, arguments);
}
