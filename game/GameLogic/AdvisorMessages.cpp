#include "game/GameLogic/AdvisorMessages.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "game/Entities/Core/Entity.h"
#include "game/GameLogic/GameUI.h"

void cAdvisorMessages::Add(const CString& key, std::vector<CString> arguments, const cEntity* entity, int flag)
{
    arguments.resize(ARGUMENT_COUNT);
    m_Messages.push_back({key, std::move(arguments), entity ? entity->GetID() : -1, flag});
    GameUI().OnAdvisorMessagesChanged();
}

void cAdvisorMessages::RemoveMessage(const CString& key)
{
    std::erase_if(m_Messages, [&](const cMessage& message) { return StringEqualsNoCase(message.m_Key, key); });
}

void cAdvisorMessages::SetBriefing(std::vector<CString> keys)
{
    m_Briefing = std::move(keys);
    m_BriefingShown = false;
    GameUI().OnAdvisorMessagesChanged();
}

void cAdvisorMessages::Reset()
{
    m_Messages.clear();
    m_Briefing.clear();
    m_BriefingShown = false;
    GameUI().OnAdvisorMessagesChanged();
}
