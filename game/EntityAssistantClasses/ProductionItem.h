#pragma once

#include "COMMON/Factory/Product.h"

class cGroup;
class cInvention;
class cSavedLinks;

/// One entry of a planet's production queue: how many units of an invention are still to come, and the group that
/// they join, if any. A template (any TemporaryMode but 0) only carries those values into a command: it has no
/// identifier and subscribes to nothing.
class cProductionItem : public cProduct
{
    DECLARE_PRODUCT(cProductionItem, cProduct, 103);

    /// For the factory's table and for loading.
    cProductionItem() = default;
    cProductionItem(int number, cGroup* targetGroup, cInvention* invention, int temporaryMode);
    ~cProductionItem() override;

    /// Moves the entry's link to its group, whose ProductionTarget flag follows it.
    void SetTargetGroup(cGroup* group);
    cGroup* GetTargetGroup() const { return m_TargetGroup; }

    /// The target group died; the entry keeps its place, and its next ship forms a new group.
    void OnTargetDeath();

    /// After a load: the entry's group, if any, tells it of its death through one subscription, and a template
    /// has none.
    void Startup() override;
    bool KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const override;

    /// One unit fewer; the next starts from the invention's full points.
    void UnitFinished();

    /// The largest number of units that the entry may ask for: 1 for an invention that makes nothing, the free
    /// places of the target group, or else the group size of the ship type.
    int GetMaxProductedNumber() const;

    /// The invention's points of one unit.
    float GetFullProductionPoint() const;

    int m_ProductedNumber = 0;       ///< Units still to be produced, the current one included.
    cGroup* m_TargetGroup = nullptr; ///< The group the ships join; null for a new group. Set it through SetTargetGroup.
    cInvention* m_Invention = nullptr;    ///< Not owned.
    bool m_NewGroup = false;              ///< Made without a target group.
    float m_RemainingProductionPoint = 0; ///< Still needed for the current unit.
    int m_TemporaryMode = 0;              ///< 0 for a queue entry; else a template for a command.

protected:
    void RegisterMembers(cMemberTable& members) const override;

private:
    /// The group's end, which a queue entry hears of.
    cSavedLinks SavedLinks() const;
};
