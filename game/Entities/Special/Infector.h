#pragma once

#include "game/Entities/Ships/Ship.h"

/// The type of an infector.
class cBaseInfector : public cBaseShip
{
public:
    DECLARE_KIND(cBaseInfector, cBaseShip);

    /// The ship's keys, then "PoisonTime", "PoisonChanche" and "OwnerChangeChanche".
    void ReadParameters(const cIASection& section) override;

    int m_PoisonTime = 1000;       ///< Kept; nothing uses it.
    int m_PoisonChanche = 50;      ///< Kept; nothing uses it.
    int m_OwnerChangeChanche = 50; ///< Percent: the base chance that a hit captures the target group.
};

/// An infector captures or destroys the groups it hits.
class cInfector : public cShip
{
    DECLARE_PRODUCT(cInfector, cShip, 63);
    using cDefinition = cBaseInfector;

    void InitFromBase(const cBaseProduct& base) override;
    void ReadInstanceParameters(const cIASection& section) override;
    uint32_t ControllerRefreshRare() override;

    /// A hit of one of its projectiles on a ship: by a chance that grows with its group's rank, the group that its
    /// group attacks is taken over, or destroyed when the owner leads as many groups of that category as it may.
    void Infect();

    // Not saved: a loaded infector takes its type's values again.
    int m_PoisonTime = 1000;
    int m_PoisonChanche = 50;
    int m_OwnerChangeChanche = 50;
};
