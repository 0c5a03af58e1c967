#include "game/Entities/Core/SavedLinks.h"

#include "game/Entities/Core/Entity.h"

#include <algorithm>

cSavedLinks::cSavedLinks(const cProduct& owner)
    // The subscriptions call the owner, which is why they hold it as one that can change.
    : m_Owner(const_cast<cProduct*>(&owner))
{
}

void cSavedLinks::Follow(cEventFunction handler, int event, std::vector<cEntity*> entities, cMake make, eLoaded loaded)
{
    std::vector<cEntity*> distinct;
    for (cEntity* entity : entities)
        if (entity && std::ranges::find(distinct, entity) == distinct.end())
            distinct.push_back(entity);
    m_Links.push_back({handler, event, std::move(distinct), std::move(make), loaded});
}

std::optional<bool> cSavedLinks::Keeps(const cProduct& source, int event, cEventFunction handler) const
{
    std::optional<bool> keeps;
    for (const cLink& link : m_Links)
    {
        if (link.m_Handler != handler)
            continue;
        keeps = false;
        if (link.m_Event == event && std::ranges::any_of(link.m_Entities, [&](const cEntity* entity) {
                return static_cast<const cProduct*>(entity) == &source;
            }))
            return true;
    }
    return keeps;
}

bool cSavedLinks::Governs(const cEvent& event) const
{
    return event.m_CallBack && event.m_CallBack->m_Target == m_Owner &&
           std::ranges::any_of(m_Links,
                               [&](const cLink& link) { return link.m_Handler == event.m_CallBack->GetFunction(); });
}

cEvent* cSavedLinks::RenewOn(const cLink& link, cEntity& entity, const std::vector<const cEvent*>& kept) const
{
    cEventHolder& events = entity.GetEvents();
    const auto loaded = [&](const cEvent& event) {
        if (event.m_Removed || event.m_ID != link.m_Event || !event.Calls(m_Owner, link.m_Handler) ||
            std::ranges::find(kept, &event) != kept.end())
            return false;
        const auto* named = KindCast<const cEvent::cCallBackRoot>(event.m_CallBack.get());
        return link.m_Loaded != LOADED_NAMING_KEPT || (named && named->m_Arg == &entity);
    };
    const auto found =
        std::ranges::find_if(events.GetEvents(), [&](const std::unique_ptr<cEvent>& event) { return loaded(*event); });
    if (found != events.GetEvents().end() && link.m_Loaded != LOADED_REMADE)
        return found->get();
    if (found == events.GetEvents().end() && !link.m_Make)
        return nullptr;
    return &events.Replace(loaded, link.m_Make(entity));
}

void cSavedLinks::Renew(const cServed& served) const
{
    std::vector<const cEvent*> kept;
    std::vector<cEntity*> entities;
    for (const cLink& link : m_Links)
        for (cEntity* entity : link.m_Entities)
        {
            if (cEvent* event = RenewOn(link, *entity, kept))
            {
                kept.push_back(event);
                if (served)
                    served(*entity, *event);
            }
            if (std::ranges::find(entities, entity) == entities.end())
                entities.push_back(entity);
        }
    // A second subscription to a link, or one on another event than the link's, would outlive what it tells of.
    for (cEntity* entity : entities)
        entity->GetEvents().RemoveIf(
            [&](const cEvent& event) { return Governs(event) && std::ranges::find(kept, &event) == kept.end(); });
}
