#include "game/Entities/Space/SpaceWorld.h"

#include "game/Entities/Core/Entity.h"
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
