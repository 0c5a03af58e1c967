#pragma once

#include "COMMON/Reflection/Events/Event.h"

#include <algorithm>
#include <utility>
#include <vector>

/// The subscriptions to one object, called in the order in which they were added. A handler may add and remove
/// events, fire again, and destroy its own object or the holder's. A target must remove its events before it dies.
class cEventHolder
{
public:
    cEventHolder() = default;
    ~cEventHolder();

    cEventHolder(const cEventHolder&) = delete;
    cEventHolder& operator=(const cEventHolder&) = delete;

    /// Appends. An event that is added during a firing waits for the next.
    cEvent& Add(std::unique_ptr<cEvent> event);

    /// Appends, in place of all events with the same identifier.
    cEvent& Set(std::unique_ptr<cEvent> event);

    /// The predicate is given a `const cEvent&`.
    template <class Predicate> void RemoveIf(Predicate predicate)
    {
        for (const std::unique_ptr<cEvent>& event : m_Events)
            event->m_Removed = event->m_Removed || predicate(std::as_const(*event));
        Purge();
    }

    /// Puts the event in the place of the first live one that the predicate picks, so that it is called where that
    /// one was, or appends it when none is picked. During a firing the picked one is removed and the event appended.
    /// The predicate is given a `const cEvent&`.
    template <class Predicate> cEvent& Replace(Predicate predicate, std::unique_ptr<cEvent> event)
    {
        for (std::unique_ptr<cEvent>& held : m_Events)
        {
            if (held->m_Removed || !predicate(std::as_const(*held)))
                continue;
            if (IsFiring())
            {
                held->m_Removed = true;
                break;
            }
            event->m_AddedInRound = 0;
            held = std::move(event);
            return *held;
        }
        return Add(std::move(event));
    }

    void Remove(int id);

    /// `Remove<&cShip::OnTargetLost>(id, this)`
    template <auto Method> void Remove(int id, const cRoot* target)
    {
        RemoveIf(
            [&](const cEvent& event) { return event.m_ID == id && event.Calls(target, cEventFunction::Of<Method>()); });
    }

    /// Whether a live event of that identifier calls the method of the target.
    template <auto Method> bool Holds(int id, const cRoot* target) const
    {
        return std::ranges::any_of(m_Events, [&](const std::unique_ptr<cEvent>& event) {
            return !event->m_Removed && event->m_ID == id && event->Calls(target, cEventFunction::Of<Method>());
        });
    }

    void RemoveTarget(const cRoot* target);
    void RemoveAll();

    /// Calls the events of that identifier and parameter; those of the object kind are given the argument.
    /// False if a handler destroyed the holder: the caller must then not touch the holder's owner either.
    bool Fire(int id, int param = cEvent::ANY_PARAM, cObject* argument = nullptr);

    /// Deletes the removed events, unless a firing is under way, whose end will.
    void Purge();

    bool IsFiring() const { return m_Firing != nullptr; }

    /// With removed events that still await a purge.
    const std::vector<std::unique_ptr<cEvent>>& GetEvents() const { return m_Events; }

private:
    struct cFiring;

    std::vector<std::unique_ptr<cEvent>> m_Events;
    cFiring* m_Firing = nullptr; ///< The innermost call of Fire.
    uint64_t m_Rounds = 0;       ///< Firings begun.
};
