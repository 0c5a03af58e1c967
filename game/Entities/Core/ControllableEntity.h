#pragma once

#include "game/Entities/Core/BaseControllableEntity.h"
#include "game/Entities/Core/SpaceEntity.h"

#include <vector>

/// A space entity that takes orders: groups and every mobile entity. It knows which empires see it, may be forced
/// visible to all, and runs a slow controller refresh once a second while the scenario runs and it is shown.
class cControllableEntity : public cSpaceEntity
{
    DECLARE_PRODUCT(cControllableEntity, cSpaceEntity, 31);
    using cDefinition = cBaseControllableEntity;

    /// One visibility entry for every empire that the world has now.
    cControllableEntity();
    ~cControllableEntity() override;

    void InitFromBase(const cBaseProduct& base) override;

    /// Starts the controller refresh again if it ran, and replays the saved visibility through SetVisibleTo.
    void Startup() override;

    void StartScenario() override;

    /// Also starts or stops the controller refresh.
    void SetHidden(bool hidden) override;

    /// The empire's entry, and not hidden. An empire beyond the array sees nothing.
    bool IsVisibleTo(const cEmpire* empire) const override;

    /// In the solar system on view and seen by the player's empire.
    bool IsInShownSolarSystem() const override;

    /// The slow controller refresh; nothing here.
    virtual uint32_t ControllerRefreshRare();

    /// Start and stop the slow refresh; the mobile entity adds its movement controller.
    virtual void SubscribeController();
    virtual void UnsubscribeController();

    /// The arrival tests, which the mobile entity answers; false here.
    virtual bool IsNearTarget() const;
    virtual bool IsNearTargetOrIdle() const;
    virtual bool HasArrived() const;

    /// Records whether the empire sees the entity; nothing here.
    virtual void SetVisibleTo(const cEmpire* empire, bool visible);

    /// ForceVisible becomes the type's again.
    void ResetForceVisible();

    /// Keeps the slow refresh subscribed exactly while the scenario runs and the entity is shown.
    void UpdateControllerTimer();

    bool IsDiscoverable() const;

    const cBaseControllableEntity* GetBase() const { return static_cast<const cBaseControllableEntity*>(m_Base); }

    std::vector<uint8_t> m_VisibleArray; ///< Saved "VisibleArray"; by empire index.
    bool m_ForceVisible = false;         ///< Saved.
    bool m_TimerStarted = false;         ///< Saved; the slow refresh is subscribed.

protected:
    void RegisterMembers(cMemberTable& members) const override;

    /// The entry of an empire, false beyond the array.
    bool IsSeenBy(const cEmpire* empire) const;

    // What it asks of the world: the index of an empire, the player's empire and the solar system on view.
    static int EmpireIndex(const cEmpire* empire); ///< -1 for none.
    static const cEmpire* PlayerEmpire();
    static int ShownSolarSystemID();

private:
    /// Hands every empire's saved entry to SetVisibleTo, in empire order.
    void ReplayVisibility();
};
