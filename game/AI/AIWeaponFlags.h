#pragma once

/// What a group, planet or jump node can do in a fight, in the seven flags that the entity holders keep for each
/// listed entity and that the targeting record holds for the last entity summed up.
struct cAIWeaponFlags
{
    bool m_IsCannon = false;
    bool m_IsTurret = false;
    bool m_IsBlaster = false;
    bool m_IsMissile = false; ///< A launcher or the monster weapon works.
    bool m_CanKill = false;   ///< Some working weapon has a kill value above 0.
    bool m_HasWeapon = false; ///< Armed, led by a marine carrier, or protected by armed friends near it.
    bool m_IsArmed = false;   ///< Armed of its own, or led by a marine carrier.

    bool operator==(const cAIWeaponFlags&) const = default;
};
