#pragma once

#include "COMMON/Reflection/Events/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class cEntity;
class cProduct;

/// What a product holds of other entities across a save, and the one rule for it. A link is an entity that the product
/// keeps, in a list or as a single pointer, together with a subscription on one of that entity's events that calls one
/// of the product's handlers, by which the product hears that the entity went or changed. A saved game holds the two
/// sides apart: the entry with the product, the subscription with the entity's record. A damaged one can hold either
/// without the other, or the subscription on another entity or another event, where nothing takes it back once the
/// product has gone.
///
/// A class says its links once, in a function that fills this from its lists, and both sides of a load ask it:
///
///     cSavedLinks cAIEmpire::SavedLinks() const
///     {
///         cSavedLinks links(*this);
///         links.Follow<&cAIEmpire::OnGuardedEntityDeath>(ENTITY_EVENT_DESTROYED, {m_GuardedEntity});
///         return links;
///     }
///
///     bool cAIEmpire::KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const
///     {
///         return SavedLinks().Keeps(source, event, handler).value_or(true);
///     }
///
/// and Startup, once the class has put its own lists in order, calls SavedLinks().Renew().
class cSavedLinks
{
public:
    /// The subscription that a link's entity is given when it lacks one.
    using cMake = std::function<std::unique_ptr<cEvent>(cEntity& entity)>;

    /// Which of an entity's loaded subscriptions to a link serves it.
    enum eLoaded
    {
        LOADED_KEPT,        ///< The first, which stays.
        LOADED_NAMING_KEPT, ///< The first whose argument is the entity, which stays.
        LOADED_REMADE,      ///< The first, in whose place a new one goes: the parameter and an argument that is no
                            ///< entity are not saved.
    };

    explicit cSavedLinks(const cProduct& owner);

    /// The handler hears of the event of each of the entities; a null entity is none, and one named twice is one.
    /// The loaded subscription that serves a link keeps its place among the entity's subscribers; an entity without
    /// one is given one, unless `make` is empty: the link then only may be there.
    void Follow(cEventFunction handler, int event, std::vector<cEntity*> entities, cMake make,
                eLoaded loaded = LOADED_KEPT);

    /// With the subscription that cEvent::Make gives a handler that is passed nothing, or the object of the firing.
    template <auto Handler> void Follow(int event, std::vector<cEntity*> entities)
    {
        auto* owner = static_cast<tClassOfMethod<Handler>*>(m_Owner);
        Follow(cEventFunction::Of<Handler>(), event, std::move(entities),
               [owner, event](cEntity&) { return cEvent::Make<Handler>(event, owner); });
    }

    /// With the subscription that cEvent::Make gives a handler that is passed an argument, which `argument` gives for
    /// each entity.
    template <auto Handler, class cArgument>
    void Follow(int event, std::vector<cEntity*> entities, cArgument argument, eLoaded loaded)
    {
        auto* owner = static_cast<tClassOfMethod<Handler>*>(m_Owner);
        Follow(
            cEventFunction::Of<Handler>(), event, std::move(entities),
            [owner, event, argument](cEntity& entity) { return cEvent::Make<Handler>(event, owner, argument(entity)); },
            loaded);
    }

    /// Every entity of a list of pointers.
    template <class cList> static std::vector<cEntity*> Each(const cList& list)
    {
        std::vector<cEntity*> entities;
        for (auto* entity : list)
            entities.push_back(entity);
        return entities;
    }

    /// Whether a loaded subscription is one of the links'; none for a handler that no link has.
    std::optional<bool> Keeps(const cProduct& source, int event, cEventFunction handler) const;

    /// The subscription that serves a link on one of its entities.
    using cServed = std::function<void(cEntity& entity, cEvent& subscription)>;

    /// After a load: each entity holds each of its links' subscriptions once, and no other to the links' handlers.
    /// `served` is told of each subscription that stays or is made, for an owner that keeps it.
    void Renew(const cServed& served = {}) const;

private:
    struct cLink
    {
        cEventFunction m_Handler;
        int m_Event;
        std::vector<cEntity*> m_Entities; ///< Without nulls or repeats.
        cMake m_Make;
        eLoaded m_Loaded;
    };

    /// Whether the event calls one of the links' handlers on the owner.
    bool Governs(const cEvent& event) const;
    cEvent* RenewOn(const cLink& link, cEntity& entity, const std::vector<const cEvent*>& kept) const;

    cRoot* m_Owner; ///< What the subscriptions call; not owned.
    std::vector<cLink> m_Links;
};
