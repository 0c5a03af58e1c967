#include "game/Entities/Core/Entity.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Ships/Group.h"
#include "game/GameLogic/LanguageServer.h"

#include <algorithm>
#include <utility>

cEntity::cEntity() = default;

cEntity::~cEntity() = default;

void cEntity::DeleteSelf()
{
    NotifyDestroyed();
    cProductHolder::Get().Remove(*this);
    cProduct::DeleteSelf();
}

void cEntity::InitFromBase(const cBaseProduct& base)
{
    m_Base = dynamic_cast<const cBaseEntity*>(&base);
    // Through SetStringID, so that an identifier given before leaves the name index too.
    SetStringID("");
    m_Name.Empty();
}

void cEntity::ReadInstanceParameters(const cIASection& section)
{
    SetStringID(section.GetName());
    if (const cIASection* names = section.GetSection("Name"))
        ReadName(*names);
}

void cEntity::ReadName(const cIASection& names)
{
    // The player's language wins, "english" stands in for it, and a number is no name.
    const auto readName = [&](std::string_view language) {
        const cIAItem* item = names.GetItem(language);
        if (item && item->HasValue(0) && !item->GetValue(0).IsNumber())
            m_Name = cLanguageServer::Get().Translate(item->GetValue(0).GetString().View());
    };
    readName("english");
    readName(cLanguageServer::Get().GetLanguage().View());
}

void cEntity::Startup()
{
    WarnOfDuplicateGroup(m_StringID);
    if (!m_StringID.IsEmpty())
        cProductHolder::Get().AddHash(m_StringID, *this);
}

void cEntity::ResolveReferences()
{
    // Until now the loaded subscriptions held identifiers, and so could not be fired.
    for (const cSavedSubscription& saved : m_LoadedSubscriptions)
        if (std::unique_ptr<cEvent> event = saved.Resolve())
            m_UnconfirmedEvents.push_back(&m_Events.Add(std::move(event)));
    m_LoadedSubscriptions.clear();
}

void cEntity::ConfirmLoadedSubscriptions()
{
    // The loaded events are only compared with those the holder has, never followed.
    const std::vector<const cEvent*> loaded = std::exchange(m_UnconfirmedEvents, {});
    m_Events.RemoveIf([&](const cEvent& event) {
        if (std::ranges::find(loaded, &event) == loaded.end())
            return false;
        const auto* subscriber = KindCast<cProduct>(event.m_CallBack->m_Target);
        return subscriber && !subscriber->KeepsLoadedSubscription(*this, event.m_ID, event.m_CallBack->GetFunction());
    });
}

void cEntity::StartScenario()
{
    m_ScenarioStarted = true;
}

void cEntity::FireChanged(int param)
{
    m_Events.Fire(ENTITY_EVENT_CHANGED, param);
}

void cEntity::NotifyDestroyed()
{
    FireChanged(ENTITY_PARAM_ALL);
    m_Events.Fire(ENTITY_EVENT_DESTROYED, ENTITY_PARAM_ALL);
    SetStringID("");
}

void cEntity::SetStringID(const CString& id)
{
    CString lower = id;
    lower.MakeLower();
    if (lower == m_StringID)
        return;
    if (!m_StringID.IsEmpty())
        cProductHolder::Get().RemoveHash(m_StringID, *this);
    WarnOfDuplicateGroup(lower);
    m_StringID = std::move(lower);
    if (!m_StringID.IsEmpty())
        cProductHolder::Get().AddHash(m_StringID, *this);
}

void cEntity::WarnOfDuplicateGroup(const CString& id) const
{
    // Groups are the one class whose identifiers the scripts rely on being unique; the duplicate is still taken.
    if (id.IsEmpty() || !IsKindOf<cGroup>())
        return;
    const cGroup* first = ProductsNamed<cGroup>(id).First();
    if (first && first != this)
        LogWarning("Duplicated group string ID: '" + id + "'");
}

void cEntity::RegisterMembers(cMemberTable& members) const
{
    cProduct::RegisterMembers(members);
    members.AddMember("StringID", &cEntity::m_StringID);
    members.AddMember("Name", &cEntity::m_Name);
    members.AddMember("ScenarioStarted", &cEntity::m_ScenarioStarted);
}

void cEntity::Save(cByteWriter& writer) const
{
    cProduct::Save(writer);
    cSavedSubscription::SaveAll(m_Events, writer);
}

void cEntity::Load(cByteReader& reader)
{
    cProduct::Load(reader);
    m_LoadedSubscriptions = cSavedSubscription::LoadAll(reader);
}
