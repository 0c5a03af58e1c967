#pragma once

#include "COMMON/Factory/Product.h"

#include <vector>

class cEntity;
class cPlanet;
class cProductionItem;

/// A planet's production queue: its entries in order, the first being the one in production. The planet saves the
/// queue's members inside its own record; the queue is never saved as a product of its own.
class cProduction : public cProduct
{
    DECLARE_PRODUCT(cProduction, cProduct, 100);

    /// For the factory's table; a queue in use always belongs to a planet.
    cProduction() = default;
    explicit cProduction(cPlanet& planet) : m_Planet(&planet) {}

    /// Destroys the entries.
    ~cProduction() override;

    bool IsSavedIndependently() const override { return false; }

    /// When the planet's scenario starts.
    void StartScenario();

    int GetItemCount() const { return static_cast<int>(m_ProductionItems.size()); }

    /// Null outside the queue.
    cProductionItem* GetItem(int index) const;

    /// Takes the entry, which the queue then owns, at the end.
    void AppendItem(cProductionItem* item);

    /// Destroys the entry; an index outside the queue changes nothing.
    void RemoveItem(int index);

    cPlanet* GetPlanet() const { return m_Planet; }

    // Saved members.

    std::vector<cProductionItem*> m_ProductionItems; ///< Owned.
    bool m_ScenarioStarted = false;
    bool m_IsTimerStarted = false;
    float m_ProductionEffectTime = 0;
    cEntity* m_ShipUnderProduction = nullptr; ///< Not owned.

protected:
    void RegisterMembers(cMemberTable& members) const override;

private:
    void ShipUnderProductionDied() { m_ShipUnderProduction = nullptr; }

    cPlanet* m_Planet = nullptr; ///< Not saved: the planet that owns the queue gives it.
};
