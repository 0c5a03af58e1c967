#pragma once

#include "COMMON/Math/Quat.h"
#include "COMMON/Math/Vec2.h"
#include "COMMON/Math/Vec3.h"
#include "game/Entities/Core/EntityLink.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Space/BaseSatelliteEntity.h"

#include <array>
#include <cstdint>
#include <vector>

class c3dNode;
class cAIPlanet;
class cPlanet;
class cSatelliteControllerPod;

/// A small armed body that orbits a planet, carried by one of the planet's satellite-controller buildings, which
/// creates, keeps and saves it. It climbs from the surface to its orbit, keeps away from the planet's other satellites
/// and turns towards its target, which it and its weapons take from the planet's computer-player record; it opens
/// its wings while idle and raises the planet's alarm when it is shot.
class cSatelliteEntity : public cSpaceEntity
{
    DECLARE_PRODUCT(cSatelliteEntity, cSpaceEntity, 32);
    using cDefinition = cBaseSatelliteEntity;

    /// Draws a random direction on channel 14.
    cSatelliteEntity();
    ~cSatelliteEntity() override;

    /// The model, hidden, with its rolling node and wing track; the roll and turning speeds on channel 14. A model
    /// without the rolling node that the type names ends the program.
    void InitFromBase(const cBaseProduct& base) override;

    /// Its pod saves it.
    bool IsSavedIndependently() const override { return false; }

    /// The pod that carries it; shows the model and starts the two ticks.
    void SetHost(cSatelliteControllerPod* host);
    cSatelliteControllerPod* GetHost() const { return m_HostPod; }

    /// The planet of the carrying pod; null without one.
    cPlanet* GetHostPlanet() const;

    /// The previous target's subscription goes.
    void SetTarget(cSpaceEntity* target);
    cSpaceEntity* GetTarget() const { return m_TargetEntity.Get(); }

    /// The target's destroyed event.
    void OnTargetDeath() { m_TargetEntity.Forget(); }

    /// The nearest of the list; for a group, its nearest live member.
    void ChooseNearestTarget(const std::vector<cSpaceEntity*>& candidates);

    /// The best range of its armed weapons; 0 without one.
    float GetMaxWeaponRange() const;

    /// The host planet's value; 0 without a host.
    float GetModifier(int modifierType) const override;

    /// Raises the planet's alarm when another empire's shot hits.
    void DamageHP1(float damage, cBulletEntity* projectile) override;

    /// Raises the planet's alarm whoever hits.
    void OnDamageHP2(const sphere3& blast, float damage, cBulletEntity* projectile) override;

    /// Also drops the target.
    void Death() override;

    /// Targets and wings, once a second.
    uint32_t Refresh1();

    /// The orbit, 50 times a second, or 20 in a network game.
    uint32_t Refresh50();

    /// Places this satellite: turns it towards its wanted direction and sets its position, rotation and scale.
    void UpdatePlacement(float k);

    const cBaseSatelliteEntity* GetBase() const { return static_cast<const cBaseSatelliteEntity*>(m_Base); }

    /// A rectangle of the virtual 800 x 600 screen in a colour 0xAARRGGBB.
    struct cScreenRect
    {
        tVec2<float> m_Position;
        tVec2<float> m_Size;
        uint32_t m_Color = 0;
    };

    /// While the star map shows hit-point bars and is neither animating nor zoomed out.
    static bool IsHealthBarShown();

    /// The satellite's hit-point bar around its place on the screen: a frame in its owner's colour at half strength,
    /// a black ground, and the bar in the owner's colour, as long as the share of hit points left.
    std::array<cScreenRect, 3> GetHealthBar(const tVec2<float>& screenPosition) const;

    /// The channel of the orbit tick, by whether a network game runs.
    static int GetOrbitChannel();

    // Saved members.

    int m_WingStatus = 0;              ///< 1 after the wings opened (no target), 0 after they closed.
    float m_Altitude = 0;              ///< 0 on the surface, 1 on the orbit.
    tVec3<float> m_TargetDir{1, 0, 0}; ///< From the planet's centre; unit length.
    tVec3<float> m_ActualDir{1, 0, 0}; ///< From the planet's centre; unit length.
    float m_RollVelocity = 0;          ///< Radians in 1/50 s.
    float m_Roll = 0;                  ///< Radians.
    float m_AngularVelocity = 0;       ///< Radians in 1/50 s.

    /// Turns v about the unit axis by the angle: v cos a - (axis x v) sin a + axis (axis . v)(1 - cos a), which is
    /// how the engine's rotation quaternions turn a row vector.
    static tVec3<float> TurnAbout(const tVec3<float>& v, const tVec3<float>& axis, float angle);

    /// The model's rotation that turns its x axis onto the unit direction, so that it faces away from the planet.
    static quat FacingRotation(const tVec3<float>& direction);

protected:
    void RegisterMembers(cMemberTable& members) const override;

private:
    void GiveWeaponsTargets(const cAIPlanet& ai);

    /// Plays the wing track unless it is running; false when it did not start.
    bool PlayWings(bool reversed);
    tVec3<float> ComputeWantedDirection(const cPlanet& planet, bool& leader) const;
    void PlaceSiblings(const cPlanet& planet, float k) const;

    cSatelliteControllerPod* m_HostPod = nullptr; ///< Not owned: the pod owns the satellite.
    CString m_SubObjectName;
    c3dNode* m_SubObject = nullptr;                                                   ///< In the model, which owns it.
    tEntityLink<cSpaceEntity, &cSatelliteEntity::OnTargetDeath> m_TargetEntity{this}; ///< Saved "TargetEntity".
};
