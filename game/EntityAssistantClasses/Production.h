#pragma once

#include "COMMON/Factory/Product.h"

#include <cstdint>
#include <vector>

class cPlanet;
class cProductionItem;
class cShip;

/// A planet's production queue: up to four entries in order, the first being the one in production. Ten times a
/// second of game time its tick spends the planet's production capacity on the first entry, pays for it from the
/// owner's money and completes its units; a ship is built visibly, as a ship under production next to the planet.
/// The planet saves the queue's members inside its own record; the queue is never saved as a product of its own.
///
/// Every edit of a player travels as a game command (the Send operations), so that all machines change their queues
/// in the same frame; the computer player edits the queue directly.
class cProduction : public cProduct
{
    DECLARE_PRODUCT(cProduction, cProduct, 100);

    static constexpr int MAX_ITEMS = 4;

    /// For the factory's table; a queue in use always belongs to a planet.
    cProduction() = default;
    explicit cProduction(cPlanet& planet);

    /// Destroys the entries and lets go of the ship under production, without refunds.
    ~cProduction() override;

    bool IsSavedIndependently() const override { return false; }

    /// After a load: the tick and the ship's begin effect resume.
    void Startup() override;

    /// When the planet's scenario starts; a queue filled before then starts ticking now.
    void StartScenario();

    /// Registers the tick while the queue has entries, and removes it when it has none.
    void UpdateTimer();

    int GetItemCount() const { return static_cast<int>(m_ProductionItems.size()); }

    /// Null outside the queue.
    cProductionItem* GetItem(int index) const;

    // The edits. An edit of entry 0 cancels its running unit: the money spent on it comes back and its ship goes.

    /// Replaces the entry at the index, or appends at or past the end.
    void SetProduction(int index, tProductPtr<cProductionItem> item);

    /// Inserts at the index, clamped to the end; a full queue refuses the entry. A displaced entry 0 starts its unit
    /// again from the full points, since what it had spent was refunded.
    void AddProduction(int index, tProductPtr<cProductionItem> item);

    /// Destroys the entry; an index outside the queue changes nothing.
    void RemoveItem(int index);

    // The same edits as commands to every machine. The template carries number, target group and invention, and is
    // destroyed after sending.

    void SendSetProduction(int index, tProductPtr<cProductionItem> templ);
    void SendAddProduction(int index, tProductPtr<cProductionItem> templ);
    void SendDeleteProduction(int index);

    // Of entry 0; the queue must not be empty.

    /// Seconds for a whole unit at the planet's capacity; 0 without capacity.
    float GetFullProductionTime() const;
    float GetRemainingProductionTime() const;

    /// The share of the current unit already produced, 0 to 1.
    float GetProgress() const;

    /// The next tick completes the current unit. It changes this machine only, and so does nothing in a network game.
    void FinishCurrentUnit();

    /// The tick, on the game-time channel of ten a second.
    uint32_t Refresh();

    /// Begins entry 0: a campaign sets the planet's project, a ship invention makes its ship under production.
    void OneProductionStarted();

    /// Ends the current unit of entry 0: a cancelled one is refunded and its ship destroyed without a wreck, a
    /// completed one lets its ship go.
    void OneProductionFinished(bool cancelled);

    void SetShipUnderProduction(cShip* ship);
    cShip* GetShipUnderProduction() const { return m_ShipUnderProduction; }

    /// The ship under production died, or an installation cannot be afforded in population: the unit is lost.
    void ShipUnderProductionDied();

    cPlanet* GetPlanet() const { return m_Planet; }

    // Saved members.

    std::vector<cProductionItem*> m_ProductionItems; ///< Owned.
    bool m_ScenarioStarted = false;
    bool m_IsTimerStarted = false;
    float m_ProductionEffectTime = 0; ///< Seconds since the current ship's begin effect started.
    cShip* m_ShipUnderProduction = nullptr;

protected:
    void RegisterMembers(cMemberTable& members) const override;

private:
    /// After a load: each entry belongs to one place of one queue.
    void KeepOwnedItems();
    bool IsQueuedElsewhere(const cProductionItem& item) const;
    void CancelRunningUnit();
    void DestroyItem(int index);
    void DropUsedUpHead();
    void RunCampaign(float dt);
    bool IsInstallationShortOfPopulation() const;
    bool PayAndProduce(float dt);
    void CompleteUnit();
    void FinishItem();
    void Redirect(int groupID) const;
    bool MayStartHead();

    cPlanet* m_Planet = nullptr; ///< Not saved: the planet that owns the queue gives it.
};
