#pragma once

#include "game/Pods/HitEllipsoid.h"
#include "game/Pods/SurfacePod.h"

#include <vector>

/// A hull section: read from a section named "Body".
class cBaseBodyPod : public cBaseSurfacePod
{
    DECLARE_KIND(cBaseBodyPod, cBaseSurfacePod);

    cBaseBodyPod(const cIASection& section, cBaseSpaceEntity& ownerBase, std::span<const CString> prefixes);

    struct cAnimationPair
    {
        CString m_DeathAnim;
        CString m_WreckageAnim; ///< "Empty" stands for none.
    };

    CString m_SubObject;
    bool m_Hide = false;
    CString m_LowPolyObject;         ///< A simpler node that carries the effects and takes the ray tests.
    std::vector<CString> m_Children; ///< Upper-cased node names whose pods die and revive with this one.
    float m_RepairPercent = 0;       ///< The owner's hull share below which this pod is not repaired.
    int m_FieldEffectSlot = -1;
    int m_ProductionBeginEffectSlot = -1;
    int m_ProductionEndEffectSlot = -1;
    int m_BirthEffectSlot = -1;
    int m_DyingEffectSlot = -1;
    float m_DelayForDeathEffect = 0;
    std::vector<int> m_DeathEffectSlots;
    std::vector<cAnimationPair> m_DeathAndWreckageAnims;
    float m_MaxHPPercent = 0;
};

/// A section of its owner's hull, with hit points of its own as a share of the owner's. Hits are scaled by the
/// owner's armour and passed on to its hull. The "Hull pod" is the main hull: its hit points are the owner's.
class cBodyPod final : public cSurfacePod
{
    DECLARE_PRODUCT(cBodyPod, cSurfacePod, 111);

    cBodyPod() = default;
    cBodyPod(const cBaseBodyPod* description, cInventionPod* inventionPod, cSpaceEntity* owner);

    void Startup() override;
    void RestoreHP() override { m_HP = GetMaxHP(); }
    void UpdateFromInvention() override;

    float GetDistance(const tVec3<float>& point) override;
    bool IsPointInside(const tVec3<float>& point) override;
    int IntersectRay(tVec3<float>* point, tVec3<float>* normal, const line3& ray) override;
    int IntersectProbe(tVec3<float>* point, tVec3<float>* normal, const cRayProbe& ray) override
    {
        return IntersectRay(point, normal, ray.GetLine());
    }
    bool DoesRayStartInside(const cRayProbe& ray) override;

    bool IsWorking() const override;
    void Kill() override;
    void RepairHP(float hp, float maxHpPercent) override;
    void DamageHP(float amount, cBulletEntity* source) override;
    void ScriptDamageHP(float amount, bool withEffect) override;

    /// The low-poly node when there is one.
    c3dNode* GetSubObjectNode() override;

    bool IsHullPod() const;
    float GetHP() const;
    float GetMaxHP() const;
    const cBaseBodyPod* GetBodyDescription() const;

    /// The share of a hit on a planet's surface that reaches its population.
    void DamageColony(float amount, cBulletEntity* source);

    /// The death sequence: the pods mounted on it die, the owner's model plays the death and wreckage animations,
    /// and the dying and death effects play.
    void PlayDeathEffect();

    /// Brings back the pods mounted on it, resets the death animations and plays the birth effect.
    void Revive();

    void PlayFieldEffect();

    /// The effect continues where a production that is already elapsedSeconds old stands.
    void PlayProductionBeginEffect(float elapsedSeconds);
    void PlayProductionEndEffect();

    int m_DeathEffectIndex = -1; ///< Which death effect to play; -1 draws one.
    cHitEllipsoid m_Ellipsoid;
    CString m_LowPolyName;
    t3dLink<c3dNode> m_LowPolyNode;
    float m_DamageFactor = 1; ///< Share of a hit that it takes and passes on, after the owner's armour.
    float m_HP = 0;

protected:
    void RegisterMembers(cMemberTable& members) const override;
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

private:
    /// Moves the ellipsoid onto the node; false when the pod has none to test a ray against.
    bool PlaceEllipsoidForRay();
    void RegisterAnimationTracks();
    void PlaceEffect(int slot, const std::vector<tVec3<float>>* axes, float delay = 0);
    bool IsMountedBelow(cSurfacePod& other) const;
    std::vector<tVec3<float>> GetDeathAxes() const;
    void KillMountedPods();
    void EnableMountedPods();
    void PlayDeathAnimations();
    void ResetDeathAnimations();
    void PlayRandomDeathEffect(const std::vector<tVec3<float>>& axes);
};
