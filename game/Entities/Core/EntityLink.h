#pragma once

#include "COMMON/Reflection/Events/EventHolder.h"
#include "game/Entities/Core/Entity.h"

/// A pointer to an entity that can die. While it points somewhere it holds a subscription to the target's destroyed
/// event, which calls the owner's handler `OnLost`; the handler calls Forget. So the link is null once the target has
/// died or gone, and a reader only tests it:
///
///     class cShip : public cMobileEntity
///     {
///         void OnAutoAttackTargetLost() { m_AutoAttackTarget.Forget(); }
///         tEntityLink<cSpaceEntity, &cShip::OnAutoAttackTargetLost> m_AutoAttackTarget{this};
///
/// The owner names the handler in its RegisterMembers, so that the subscription is saved with the target, and
/// saves the pointer itself as a member through Raw() if it is to survive a load:
///
///     members.AddCallback<&cShip::OnAutoAttackTargetLost>("OnAutoAttackTargetLost");
///     members.AddMember<cShip>("AutoAttackTarget", [](cShip& s) -> auto& { return s.m_AutoAttackTarget.Raw(); });
///
/// After a load the pointer comes back through the member and the subscription through the target's own record. A
/// damaged save can lack that subscription, or give it to another entity, where nothing would take it back; so the
/// owner renews its links in Startup and keeps, in KeepsLoadedSubscription, no loaded one that a link refuses:
///
///     return !m_AutoAttackTarget.RefusesLoaded(source, event, handler) && ...;
template <class T, auto OnLost> class tEntityLink
{
public:
    using cOwner = tClassOfMethod<OnLost>;

    explicit tEntityLink(cOwner* owner) : m_Owner(owner) {}
    tEntityLink(const tEntityLink&) = delete;
    tEntityLink& operator=(const tEntityLink&) = delete;

    /// The owner's destructor runs this: a target must not keep a subscription to an object that is gone.
    ~tEntityLink() { Unsubscribe(); }

    T* Get() const { return m_Target; }
    T* operator->() const { return m_Target; }
    explicit operator bool() const { return m_Target != nullptr; }
    bool operator==(const T* other) const { return m_Target == other; }

    /// Points at the target, or at nothing; the previous target's subscription goes.
    void Set(T* target)
    {
        if (target == m_Target)
            return;
        Unsubscribe();
        m_Target = target;
        if (m_Target)
            Holder().Add(cEvent::Make<OnLost>(ENTITY_EVENT_DESTROYED, m_Owner));
    }

    void Clear()
    {
        Unsubscribe();
        m_Target = nullptr;
    }

    /// For the handler: the target has fired its destroyed event, which drops its subscriptions.
    void Forget() { m_Target = nullptr; }

    /// For the member table. A loaded pointer needs no new subscription: that comes back with the target's record.
    T*& Raw() { return m_Target; }

    /// After a load: a subscription to this link's handler on another entity than its target, or on another event.
    bool RefusesLoaded(const cProduct& source, int event, const cEventFunction& handler) const
    {
        return handler == cEventFunction::Of<OnLost>() &&
               (&source != static_cast<const cProduct*>(m_Target) || event != ENTITY_EVENT_DESTROYED);
    }

    /// After a load: the target holds the link's subscription to its destroyed event, if its record lacked it, and
    /// none to another of its events, which would let the link go while the target lives and keep the subscription.
    void Renew()
    {
        if (!m_Target)
            return;
        cEventHolder& events = Holder();
        events.RemoveIf([this](const cEvent& event) {
            return event.m_ID != ENTITY_EVENT_DESTROYED && event.Calls(m_Owner, cEventFunction::Of<OnLost>());
        });
        if (!events.template Holds<OnLost>(ENTITY_EVENT_DESTROYED, m_Owner))
            events.Add(cEvent::Make<OnLost>(ENTITY_EVENT_DESTROYED, m_Owner));
    }

private:
    cEventHolder& Holder() const { return static_cast<cEntity*>(m_Target)->GetEvents(); }

    void Unsubscribe()
    {
        if (m_Target)
            Holder().template Remove<OnLost>(ENTITY_EVENT_DESTROYED, m_Owner);
    }

    T* m_Target = nullptr;
    cOwner* m_Owner;
};
