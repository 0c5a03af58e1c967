#pragma once

#include "COMMON/Factory/Product.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/Reflection/Events/EventHolder.h"
#include "game/Entities/Core/BaseEntity.h"
#include "game/Entities/Core/SavedSubscription.h"

#include <vector>

/// The events that an entity's holder fires. Their numbers are saved with the subscriptions.
enum eEntityEvent : int
{
    ENTITY_EVENT_DESTROYED = 0,         ///< Also fired by a space entity's Death; the same as the effects' one.
    ENTITY_EVENT_MOVE_ENDED = 1,        ///< A move ended at its target.
    ENTITY_EVENT_ARRIVED = 2,           ///< An automatic move or a group's path arrived.
    ENTITY_EVENT_CHANGED = 3,           ///< Its parameter says what changed; ENTITY_PARAM_ALL for the whole object.
    ENTITY_EVENT_BUILDINGS_CHANGED = 4, ///< A planet's buildings changed.
};

/// As the parameter of a firing, reaches every subscriber of the event.
constexpr int ENTITY_PARAM_ALL = -1;

/// The root of every game object of a level. It has a script identifier, always in lower case, by which the holder's
/// name index finds it, a displayed name, and an event holder to which other objects subscribe; the subscriptions
/// between products are saved with it, and bound again by callback name after a load.
///
/// A filed entity ends only through DeleteSelf, which first tells its subscribers.
class cEntity : public cProduct
{
    DECLARE_PRODUCT(cEntity, cProduct, 0);
    using cDefinition = cBaseEntity;

    cEntity();
    ~cEntity() override;

    /// Fires the changed and destroyed events, leaves the name index and the holder, and deletes the object.
    void DeleteSelf() override;

    /// Stores the definition, and empties the identifier and the name.
    void InitFromBase(const cBaseProduct& base) override;

    /// The section's name becomes the identifier; a "Name" section gives the translated name.
    void ReadInstanceParameters(const cIASection& section) override;

    /// Enters the saved identifier into the name index.
    void Startup() override;

    /// Turns the saved targets of the subscriptions back into objects; a subscription whose target is gone is
    /// dropped. Runs for every entity of a saved game before any is started.
    virtual void ResolveReferences();

    /// Once every entity of the saved game has resolved its references, each subscriber is asked whether it knows of
    /// its subscriptions to this entity (cProduct::KeepsLoadedSubscription), and those it does not know are dropped.
    /// Asked any earlier, a subscriber whose own links are resolved later could not tell.
    void ConfirmLoadedSubscriptions();

    /// When the level starts playing. Space entities create their equipment here and start their refreshes.
    virtual void StartScenario();

    /// True here; a space entity is alive while it is neither dying nor hidden.
    virtual bool IsAlive() const { return true; }

    /// Fires ENTITY_EVENT_CHANGED with the parameter.
    virtual void FireChanged(int param);

    /// The first step of destruction: the changed event, the destroyed event, and the identifier cleared.
    void NotifyDestroyed();

    const CString& GetStringID() const { return m_StringID; }

    /// Lower-cases the identifier and keeps the name index in step. A group warns of another group that has it.
    void SetStringID(const CString& id);

    const CString& GetName() const { return m_Name; }

    /// Null before InitFromBase.
    const cBaseEntity* GetBase() const { return m_Base; }

    cEventHolder& GetEvents() { return m_Events; }
    const cEventHolder& GetEvents() const { return m_Events; }

protected:
    // The type ahead of the names: nearly every step asks an entity's type, and finds it in the first cache line,
    // beside the table of virtual operations; the names are read when shown, saved or looked up.
    const cBaseEntity* m_Base = nullptr; ///< Not owned.

public:
    bool m_ScenarioStarted = false; ///< Saved "ScenarioStarted".
    CString m_StringID;             ///< Saved "StringID". Change it only through SetStringID.
    CString m_Name;                 ///< Saved "Name"; already in the player's language.

protected:
    void RegisterMembers(cMemberTable& members) const override;

    /// The identifier, then the subscriptions to this entity.
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

    const CString* FindStringID() const override { return &m_StringID; }

private:
    void ReadName(const cIASection& names);
    void WarnOfDuplicateGroup(const CString& id) const;

    cEventHolder m_Events;
    std::vector<cSavedSubscription> m_LoadedSubscriptions; ///< Between Load and ResolveReferences.
    std::vector<const cEvent*> m_UnconfirmedEvents;        ///< Between ResolveReferences and their confirmation.
};
