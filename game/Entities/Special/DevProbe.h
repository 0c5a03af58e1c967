#pragma once

#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Special/BaseDamageShip.h"

class cBaseDevProbe : public cBaseDamageShip
{
public:
    DECLARE_KIND(cBaseDevProbe, cBaseDamageShip);
};

/// A devastation probe strikes the groups around it when it is detonated.
class cDevProbe : public cShip
{
    DECLARE_PRODUCT(cDevProbe, cShip, 56);
    using cDefinition = cBaseDevProbe;

    cDevProbe();

    void InitFromBase(const cBaseProduct& base) override;

    /// A key that the level section lacks takes its constant default, not the type's value.
    void ReadInstanceParameters(const cIASection& section) override;

    /// The ship's tick, for a probe that is alive, shown, not landing and finished; nothing of its own follows.
    uint32_t ControllerRefreshRare() override;

    float m_Time = 0;                 ///< Saved; nothing sets it.
    cSpaceEntity* m_Target = nullptr; ///< Saved; nothing sets it.
    cDamageKeys m_Keys;

protected:
    void RegisterMembers(cMemberTable& members) const override;
};
