#pragma once

#include "game/Entities/Ships/BaseShip.h"

/// The three numbers that the devastation and EMP probes and the kamikaze share.
struct cDamageKeys
{
    static constexpr int DEFAULT_DISTANCE = 1000;
    static constexpr int DEFAULT_MIN_DAMAGE = 10;
    static constexpr int DEFAULT_MAX_DAMAGE = 100;

    /// Each key that the section has replaces the value.
    void Read(const cIASection& section);

    int m_Distance = DEFAULT_DISTANCE;    ///< Kept and saved; the strike reaches as far as the group's radar.
    int m_MinDamage = DEFAULT_MIN_DAMAGE; ///< Percent of the struck group's hit points.
    int m_MaxDamage = DEFAULT_MAX_DAMAGE;
};

/// The type of a ship that strikes by a percentage of its victims' hit points.
class cBaseDamageShip : public cBaseShip
{
public:
    DECLARE_KIND(cBaseDamageShip, cBaseShip);

    /// The ship's keys, then "Distance", "MinDamage" and "MaxDamage".
    void ReadParameters(const cIASection& section) override;

    cDamageKeys m_Keys;
};
