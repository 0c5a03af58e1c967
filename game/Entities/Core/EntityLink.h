#pragma once

#include "COMMON/Reflection/Events/EventHolder.h"
#include "game/Entities/Core/Entity.h"
#include "game/Entities/Core/SavedLinks.h"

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
/// After a load the pointer comes back through the member and the subscription through the target's own record, two
/// sides that a damaged save can hold apart; the link is one of its owner's saved links (cSavedLinks):
///
///     m_AutoAttackTarget.Follow(links);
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

    /// Among its owner's saved links: the target's end.
    void Follow(cSavedLinks& links) const
    {
        links.Follow<OnLost>(ENTITY_EVENT_DESTROYED, {static_cast<cEntity*>(m_Target)});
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
