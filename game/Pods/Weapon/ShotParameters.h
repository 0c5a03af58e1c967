#pragma once

#include "COMMON/Nomfc/CString.h"
#include "game/Pods/PodServer.h"

class cInvention;
class cSpaceEntity;

/// The numbers with which a weapon turns, aims and fires, and which its projectiles receive: from its invention,
/// from the kind of weapon and from the owner's modifiers of that kind. Computed, never saved.
class cShotParameters
{
public:
    /// Without an invention or a pod type the record is reset and stays Unset.
    void Calculate(const cSpaceEntity& owner, const cInvention* invention, const cPodServer::cPodDescription* podType);

    void Reset() { *this = {}; }

    /// The class of the shots of a weapon of that pod type, 1 to 3; 0 for a pod type that is no weapon's. The pod
    /// types of weapons are those of the weapon category, which a weapon's description asks for.
    static int WeaponClassOf(int podTypeID);

    // What the weapon reads as it turns, on every refresh, first: they end the weapon's line of clocks and angles.
    // What its ship's range tests and a weapon that is ready to fire read follows.
    float m_BarellSpeed = 0; ///< Radians per fiftieth of a second.
    float m_TurretSpeed = 0; ///< Radians per fiftieth of a second.
    bool m_Unset = true;
    float m_Range = 0;
    float m_ShootAngle = 0; ///< Half the invention's angle, in radians: the aim tolerance for firing.

    CString m_BulletName;        ///< The projectile type that each shot makes.
    int m_WeaponClass = 0;       ///< 1 cannon, 2 turret, 3 blaster.
    float m_PodDamageFactor = 0; ///< On the damage that the weapon pod itself takes.
    float m_Kill = 0;
    float m_Damage = 0;
    float m_AreaEffect = 0;
    float m_StunChance = 0;
    float m_ECMResistance = 0; ///< One minus the resistance: the factor on a counter-measure's chance.
    float m_MissChance = 0;    ///< One minus the accuracy.
    float m_ReloadTime = 0;    ///< Seconds.
    float m_StartSpeed = 0;
    float m_MaxSpeed = 0;
    float m_Acceleration = 0;
    float m_MaxAngular = 0;
    float m_StunTimeFactor = 0;

private:
    void ApplyKindModifiers(const cSpaceEntity& owner, int podTypeID, float& resistance, float& accuracy);
};
