#pragma once

#include "game/Entities/Special/Drone.h"

/// The type of a mine.
class cBaseMine : public cBaseDrone
{
public:
    DECLARE_KIND(cBaseMine, cBaseDrone);

    /// The mobile entity's keys, then "Damage", "MinRadius", "MaxRadius" and "SelfDestruct".
    void ReadParameters(const cIASection& section) override;

    float m_Damage = 100.0f;    ///< At full strength.
    float m_MinRadius = 500.0f; ///< Where it goes off, and the radius of full damage.
    float m_MaxRadius = 1000.0f;
    bool m_SelfDestruct = true; ///< Kept; nothing reads it.
};

/// A mine that a carrier's drone controller lays: it watches for enemy ships and explodes.
class cMine : public cDrone
{
    DECLARE_PRODUCT(cMine, cDrone, 70);
    using cDefinition = cBaseMine;

    void StartScenario() override;

    /// The drone's death, then the explosion. Destroying a mine is no death: it does not explode.
    void Death() override;

    /// Every two game seconds: the watch for enemies.
    uint32_t MineRefresh();

    /// Every ship within MaxRadius takes damage, full up to MinRadius and falling to nothing at MaxRadius.
    void Explode();

    float m_ExplodeCounter = -1.0f; ///< Below 0 while it watches.

    const cBaseMine& MineType() const { return *static_cast<const cBaseMine*>(m_Base); }

protected:
    void RegisterMembers(cMemberTable& members) const override;

    /// Whether the watch runs.
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;
};
