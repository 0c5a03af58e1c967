#pragma once

#include "game/Entities/Projectiles/BulletEntity.h"

/// The type of a laser; it reads nothing beyond the projectile keys.
class cBaseLaserEntity : public cBaseBulletEntity
{
public:
    DECLARE_KIND(cBaseLaserEntity, cBaseBulletEntity);
};

/// A beam from the firing node along its x axis, for as long as its shoot effect lasts. It follows the node, and
/// every tick hurts what it meets within range by the tick's share of the damage, so that a beam held on one target
/// deals its damage once in all.
class cLaserEntity : public cBulletEntity
{
    DECLARE_PRODUCT(cLaserEntity, cBulletEntity, 82);
    using cDefinition = cBaseLaserEntity;

    ~cLaserEntity() override;

    /// Takes the beam's duration from the effect in the shoot slot; without one the beam lasts no time.
    void InitFromBase(const cBaseProduct& base) override;
    void Startup() override;

    /// The damage tick; a network game runs it 10 times a second, single-player every frame.
    uint32_t Refresh10();

    float GetDuration() const { return m_Duration; }
    float GetRemaining() const { return m_Refresh10Counter; }

protected:
    void RegisterMembers(cMemberTable& members) const override;

    void Launch() override;
    bool Refresh() override;
    void UpdateVisuals() override;

private:
    void Subscribe();
    void Unsubscribe();
    /// From the firing node along its x axis; false without a node to fire from.
    bool BeamRay(line3& ray) const;
    /// What the beam strikes within range.
    bool FindBeamHit(const line3& ray, cRayHit& hit) const;

    float m_Duration = 0;         ///< Hundredths of a second.
    float m_Refresh10Counter = 0; ///< Remaining beam time in tenths of a second.
};
