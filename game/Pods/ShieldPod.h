#pragma once

#include "game/Pods/HitEllipsoid.h"
#include "game/Pods/SurfacePod.h"

/// A shield: read from a section named "Shield".
class cBaseShieldPod : public cBaseSurfacePod
{
    DECLARE_KIND(cBaseShieldPod, cBaseSurfacePod);

    cBaseShieldPod(const cIASection& section, cBaseSpaceEntity& ownerBase, std::span<const CString> prefixes);

    CString m_SubObject;
    int m_ShieldEffectSlot = -1;
    int m_FieldEffectSlot = -1;
    int m_BirthEffectSlot = -1;
    int m_DeathEffectSlot = -1;
};

/// A shield around its owner. It has no hit points: it works while the owner's hull holds at least the share GoesUp
/// of its maximum, and while it works it scales down every hit that reaches it before the hull takes it.
class cShieldPod final : public cSurfacePod
{
    DECLARE_PRODUCT(cShieldPod, cSurfacePod, 113);

    cShieldPod() = default;
    cShieldPod(const cBaseShieldPod* description, cInventionPod* inventionPod, cSpaceEntity* owner);

    void Startup() override;
    void UpdateFromInvention() override;

    float GetDistance(const tVec3<float>& point) override;
    bool IsPointInside(const tVec3<float>& point) override;
    int IntersectRay(tVec3<float>* point, tVec3<float>* normal, const line3& ray) override;
    int IntersectProbe(tVec3<float>* point, tVec3<float>* normal, const cRayProbe& ray) override;
    bool DoesRayStartInside(const cRayProbe& ray) override;

    bool IsWorking() const override;
    void Kill() override;
    void RepairHP(float hp, float maxHpPercent) override;
    void DamageHP(float amount, cBulletEntity* source) override;
    void StunDefault() override { Stun(m_StunFactor); }

    /// Whether it would work with the owner's hull at that value.
    bool IsWorkingAt(float hullHP) const;

    /// The damage that gets through; no side effects. Between a tenth and all of it while the shield works.
    float AbsorbDamage(float damage, const cBulletEntity* source) const;

    const cBaseShieldPod* GetShieldDescription() const;

    cHitEllipsoid m_Ellipsoid;

    // Taken from the owner's modifiers; not saved.
    bool m_ShieldEnabled = false;
    float m_Absorb = 1; ///< Share of a hit that passes.
    float m_GoesUp = 0; ///< Share of the owner's maximum that its hull must hold.
    float m_StunFactor = 1;
    float m_LaserAbsorb = 1;
    float m_IonAbsorb = 1;
    float m_ProtonAbsorb = 1;
    float m_QuantumAbsorb = 1;
    float m_MissileAbsorb = 1;
    float m_RocketAbsorb = 1;
    float m_TorpedoAbsorb = 1;
    float m_VarekAbsorb = 1;

protected:
    void RegisterMembers(cMemberTable& members) const override;
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

private:
    enum eShieldEffect : int
    {
        SHIELD_HIT,
        SHIELD_FIELD,
        SHIELD_BIRTH,
        SHIELD_DEATH
    };

    void PlayShieldEffect(eShieldEffect which);
    float GetTypeFactor(const cBulletEntity* source) const;
    bool UpdateEllipsoid();
};
