#pragma once

#include "game/Entities/Ships/Ship.h"

class cJumpNode;

/// The type of a trader.
class cBaseTrader : public cBaseShip
{
public:
    DECLARE_KIND(cBaseTrader, cBaseShip);

    /// The ship's keys, then "Interstellar" and "RP".
    void ReadParameters(const cIASection& section) override;

    bool m_Interstellar = false; ///< It may also travel through jump nodes.
    int m_RP = 50;               ///< The most research points that a stop at a jump node brings.
};

/// A trader travels between planets and systems and earns money and research points for its owner.
class cTrader : public cShip
{
    DECLARE_PRODUCT(cTrader, cShip, 52);
    using cDefinition = cBaseTrader;

    void InitFromBase(const cBaseProduct& base) override;
    void ReadInstanceParameters(const cIASection& section) override;
    uint32_t ControllerRefreshRare() override;

    /// The end of a trip, called by the tick: pays at a planet, brings research through a node, or lands.
    void OnArrival();
    /// Picks the next planet or jump node, weighted by the owners' trade relation, and orders the group there.
    void ChooseRoute();
    /// At a populated planet of a real or independent empire: money by the distance since the last paid stop.
    void CollectTradeIncome();

    float m_Time = 0;               ///< Hundredths of a second at a stop.
    float m_DistanceMultiplier = 0; ///< Distance since the last paid stop, in standard distances.
    int m_State = 0;                ///< 0 at a stop, 1 under way, 2 arrived but not yet in a real solar system.
    cSpaceEntity* m_Target = nullptr;
    int m_RP = 50; ///< Not saved: the type's, or the level section's.

protected:
    void RegisterMembers(cMemberTable& members) const override;

private:
    const cBaseTrader& TraderType() const;
    bool IsInRealSystem() const;
    bool LeadsToAllies(const cJumpNode& node) const;
};
