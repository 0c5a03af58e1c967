#pragma once

#include "game/Entities/Ships/Ship.h"

#include <array>

/// The type of a resource base.
class cBaseResBase : public cBaseShip
{
public:
    DECLARE_KIND(cBaseResBase, cBaseShip);

    static constexpr int LEVEL_COUNT = 10;

    cBaseResBase();

    /// The ship's keys, then "Money" and "LevelMultiplier0" to "LevelMultiplier9"; multiplier N is N + 1 when missing.
    void ReadParameters(const cIASection& section) override;

    int m_Money = 50;                                   ///< Income of one payment before the rank's factor.
    std::array<float, LEVEL_COUNT> m_LevelMultiplier{}; ///< The factor for a group of rank N; fractions count.
};

/// A resource base pays its owner by its group's rank.
class cResBase : public cShip
{
    DECLARE_PRODUCT(cResBase, cShip, 55);
    using cDefinition = cBaseResBase;

    void InitFromBase(const cBaseProduct& base) override;
    void ReadInstanceParameters(const cIASection& section) override;
    uint32_t ControllerRefreshRare() override;

    float m_Time = 0; ///< Hundredths of a second to the next payment.
    int m_Money = 50; ///< Not saved.

protected:
    void RegisterMembers(cMemberTable& members) const override;
};
