#include "game/Pods/Weapon/ShotParameters.h"

#include "COMMON/Math/Scalar.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Empire/Invention.h"
#include "game/EntityAssistantClasses/ModifierPair.h"
#include "game/EntityAssistantClasses/ModifierServer.h"

#include <optional>

namespace
{
struct cWeaponKind
{
    int m_PodTypeID;
    int m_WeaponClass;
    std::optional<eWeaponFamily> m_Family; ///< Without one the kind takes no modifiers.
};

using enum eWeaponFamily;

const cWeaponKind WeaponKinds[] = {
    {39, 1, VarekFighterWeapon},
    {40, 2, VarekCorvetteWeapon},
    {41, 3, VarekCruiserWeapon},
    {42, 3, std::nullopt}, // The base weapon takes only its stun chance.
    {44, 1, VarekCannon},
    {45, 2, VarekTurret},
    {46, 3, VarekBlaster},
    {47, 3, std::nullopt},
    {48, 3, std::nullopt},
    {49, 3, std::nullopt},
    {50, 3, std::nullopt},
    {51, 1, LaserCannon},
    {52, 2, LaserTurret},
    {53, 3, LaserBlaster},
    {54, 1, IonCannon},
    {55, 2, IonTurret},
    {56, 3, IonBlaster},
    {65, 1, ProtonCannon},
    {66, 2, ProtonTurret},
    {67, 3, ProtonBlaster},
    {79, 1, QuantumCannon},
    {80, 2, QuantumTurret},
    {81, 3, QuantumBlaster},
    {93, 1, Missile},
    {94, 2, Rocket},
    {95, 3, Torpedo},
};

const cWeaponKind* FindWeaponKind(int podTypeID)
{
    for (const cWeaponKind& kind : WeaponKinds)
        if (kind.m_PodTypeID == podTypeID)
            return &kind;
    return nullptr;
}

constexpr int VAREK_BASE_WEAPON = 42;
constexpr float STEPS_PER_SECOND = 50;

float Clamp01(float value)
{
    return value <= 0 ? 0 : (value >= 1 ? 1 : value);
}

float InventionModifier(const cInvention& invention, int type)
{
    float sum = 0;
    for (const tProductPtr<cModifierPair>& pair : invention.GetModifierPairs())
        if (pair && pair->IsApplicable() && pair->GetModifierType() == type)
            sum += pair->GetValue();
    return sum;
}
} // namespace

void cShotParameters::Calculate(const cSpaceEntity& owner, const cInvention* invention,
                                const cPodServer::cPodDescription* podType)
{
    const int previousClass = m_WeaponClass;
    Reset();
    if (!invention || !podType)
        return;

    m_Unset = false;
    m_BulletName = invention->m_wWeaponBullet;
    m_BarellSpeed = invention->m_wBarellSpeed * Pi / 180 / STEPS_PER_SECOND;
    m_TurretSpeed = invention->m_wTurretSpeed * Pi / 180 / STEPS_PER_SECOND;
    m_Kill = invention->m_wKill;
    m_Damage = invention->GetWeaponDamage();
    m_AreaEffect = invention->m_wAreaEffect;
    float resistance = invention->m_wECMResistance / 100;
    float accuracy = invention->m_wAccuracy / 100;
    m_ReloadTime = invention->m_wRateOfFire;
    m_StartSpeed = invention->m_wStartSpeed / 100;
    m_MaxSpeed = invention->m_wMaxSpeed / 100;
    m_Acceleration = invention->m_wAcceleration / 100;
    m_MaxAngular = invention->m_wMaxAngular / 1000;
    const cBaseSpaceEntity* ownerType = owner.GetBase();
    m_Range = invention->m_wRange * (ownerType ? ownerType->m_RangeFactor : 1.0f);
    m_ShootAngle = 0.5f * invention->m_wShootAngle * Pi / 180;
    m_StunChance = 0;
    m_PodDamageFactor = 1 - InventionModifier(*invention, MODIFIER_ARMOR_ABSORBFORPOD) / 100;

    m_WeaponClass = previousClass;
    ApplyKindModifiers(owner, podType->ID, resistance, accuracy);

    m_MissChance = Clamp01(1 - accuracy);
    m_ECMResistance = Clamp01(1 - resistance);
    m_StunTimeFactor = 1 - owner.GetModifier(MODIFIER_WEAPON_STUNTIME) / 100;
}

int cShotParameters::WeaponClassOf(int podTypeID)
{
    const cWeaponKind* kind = FindWeaponKind(podTypeID);
    return kind ? kind->m_WeaponClass : 0;
}

void cShotParameters::ApplyKindModifiers(const cSpaceEntity& owner, int podTypeID, float& resistance, float& accuracy)
{
    const cWeaponKind* kind = FindWeaponKind(podTypeID);
    if (!kind)
    {
        LogAssertion("Unknown weapon");
        return;
    }
    m_WeaponClass = WeaponClassOf(podTypeID);
    if (podTypeID == VAREK_BASE_WEAPON)
        m_StunChance = owner.GetModifier(MODIFIER_VAREKBASE_WEAPON_STUNCHANCE);
    if (!kind->m_Family)
        return;

    const eWeaponFamily family = *kind->m_Family;
    // A family without that attribute (the launchers' accuracy) reads 0 and changes nothing.
    const auto m = [&](eWeaponAttribute attribute) {
        const int type = GetWeaponModifierType(family, attribute);
        return IsValidModifierType(type) ? owner.GetModifier(type) : 0.0f;
    };
    const auto scale = [&](float& value, eWeaponAttribute attribute) { value *= 1 + m(attribute) / 100; };

    using enum eWeaponAttribute;
    const float turn = 1 + m(TurretSpeed) / 100;
    m_BarellSpeed *= turn;
    m_TurretSpeed *= turn;
    scale(m_Kill, Kill);
    m_Kill += m(KillAbs);
    scale(m_Damage, Damage);
    scale(m_AreaEffect, AreaEffect);
    m_StunChance = m(StunChance);
    scale(resistance, EcmResist);
    scale(accuracy, Accuracy);
    scale(m_ReloadTime, RateOfFire);
    scale(m_StartSpeed, StartSpeed);
    scale(m_MaxSpeed, MaxSpeed);
    scale(m_Acceleration, Acceleration);
    scale(m_MaxAngular, MaxAngular);
    scale(m_Range, Range);
    scale(m_ShootAngle, ShootAngle);
}
