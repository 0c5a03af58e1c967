#pragma once

#include "game/Entities/Projectiles/BulletEntity.h"

/// The type of a ballistic shot; it reads nothing beyond the projectile keys.
class cBaseShootEntity : public cBaseBulletEntity
{
public:
    DECLARE_KIND(cBaseShootEntity, cBaseBulletEntity);
};

/// A ballistic shot: it flies straight along its launch node's x axis at its start speed, and strikes where it
/// predicts that line first meets something. It neither steers nor looks at its target on the way.
class cShootEntity : public cBulletEntity
{
    DECLARE_PRODUCT(cShootEntity, cBulletEntity, 81);
    using cDefinition = cBaseShootEntity;

    ~cShootEntity() override;

    void Startup() override;
    tVec3<float> GetPosition() const override { return m_Flight.m_Pos; }

    /// The flight tick; a network game runs it 20 times a second, single-player every frame.
    uint32_t Refresh20();

    const cFlightState& GetFlight() const { return m_Flight; }
    const tVec3<float>& GetDirection() const { return m_Dir; }

protected:
    void RegisterMembers(cMemberTable& members) const override;

    void Launch() override;
    bool Refresh() override;
    void CalcDestination() override;
    void UpdateVisuals() override;

private:
    /// Turns the model along the flight direction.
    void FaceFlight();

    cFlightState m_Flight{.m_Axis = {}};
    tVec3<float> m_Dir{}; ///< Unit flight direction, fixed at launch.
};
