#pragma once

#include "game/Entities/Ships/Ship.h"

/// The type of a marine carrier.
class cBaseSMC : public cBaseShip
{
public:
    DECLARE_KIND(cBaseSMC, cBaseShip);

    /// The ship's keys, then "RevotingChanche", "Morale", "MarinerNr" and "SuccessXP".
    void ReadParameters(const cIASection& section) override;

    int m_RevotingChanche = 75; ///< Percent per rank that a landing sets the planet's morale.
    int m_Morale = 5;           ///< The morale the planet then gets.
    int m_MarinerNr = 50;       ///< Kept; nothing uses it.
    int m_SuccessXP = 10;       ///< Kept; nothing uses it.
};

/// A marine carrier demolishes a planet's buildings, lands, and may throw its morale down.
class cSMC : public cShip
{
    DECLARE_PRODUCT(cSMC, cShip, 62);
    using cDefinition = cBaseSMC;

    void InitFromBase(const cBaseProduct& base) override;
    void ReadInstanceParameters(const cIASection& section) override;
    void StartScenario() override;
    uint32_t ControllerRefreshRare() override;

    void OnArrival();

    float m_Time = 0;                 ///< Saved; nothing changes it.
    float m_DistanceMultiplier = 0;   ///< Saved; nothing changes it.
    cSpaceEntity* m_Target = nullptr; ///< Saved; nothing changes it.

    // Not saved: a loaded carrier takes its type's values again.
    int m_RevotingChanche = 75;
    int m_Morale = 5;
    int m_MarinerNr = 50;
    int m_SuccessXP = 10;

protected:
    void RegisterMembers(cMemberTable& members) const override;
};
