#pragma once

#include "game/Entities/Projectiles/BulletEntity.h"

/// The type of a homing missile; it reads nothing beyond the projectile keys.
class cBaseMissileEntity : public cBaseBulletEntity
{
public:
    DECLARE_KIND(cBaseMissileEntity, cBaseBulletEntity);
};

/// A homing missile: it accelerates from its launch speed, turns toward its target's aim node, and strikes where it
/// predicts its current line first meets something. While it flies it stands in its target's list of enemy missiles,
/// where counter-measures find it.
class cMissileEntity : public cBulletEntity
{
    DECLARE_PRODUCT(cMissileEntity, cBulletEntity, 83);
    using cDefinition = cBaseMissileEntity;

    ~cMissileEntity() override;

    void Startup() override;
    tVec3<float> GetPosition() const override { return m_Flight.m_Pos; }

    /// Ends an active flight at once, with the self-destruct effect.
    void SelfDestruct() override;

    /// The flight tick; a network game runs it 20 times a second, single-player every frame.
    uint32_t Refresh20();

    const cFlightState& GetFlight() const { return m_Flight; }
    const tVec3<float>& GetVelocity() const { return m_Velocity; }

protected:
    void RegisterMembers(cMemberTable& members) const override;

    void OnTargetChanging(cSpaceEntity* target) override;
    void Launch() override;
    bool Refresh() override;
    void CalcDestination() override;
    void UpdateVisuals() override;

private:
    void EndFlight();
    /// Turns the velocity toward the aim point and keeps it under the top speed.
    void Steer();

    cFlightState m_Flight;
    tVec3<float> m_Velocity{};           ///< World units per hundredth of a second.
    tVec3<float> m_VelocityDir{1, 0, 0}; ///< The unit direction of the velocity before the tick's turn.
};
