#pragma once

#include "COMMON/Factory/Product.h"

class cEntity;
class cInvention;

/// One entry of a planet's production queue: how many units of an invention are still to come, and the group that
/// they join, if any.
class cProductionItem : public cProduct
{
    DECLARE_PRODUCT(cProductionItem, cProduct, 103);

    int m_ProductedNumber = 0;            ///< Units still to be produced, the current one included.
    cEntity* m_TargetGroup = nullptr;     ///< The group the ships join; null for a new group. Not owned.
    cInvention* m_Invention = nullptr;    ///< Not owned.
    bool m_NewGroup = false;              ///< Made without a target group.
    float m_RemainingProductionPoint = 0; ///< Still needed for the current unit.
    int m_TemporaryMode = 0;              ///< 0 for a queue entry; else a template for a command.

    /// The largest number of units that the entry may ask for: 1 for an invention that makes no ship or planet, the
    /// free places of the target group, or else the group size of the ship type.
    int GetMaxProductedNumber() const;

protected:
    void RegisterMembers(cMemberTable& members) const override;
};
