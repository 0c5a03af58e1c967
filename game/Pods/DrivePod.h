#pragma once

#include "COMMON/Math/Argb.h"

#include "game/Pods/HitEllipsoid.h"
#include "game/Pods/SurfacePod.h"
#include <array>

/// An engine: read from a section named "Drive".
class cBaseDrivePod : public cBaseSurfacePod
{
    DECLARE_KIND(cBaseDrivePod, cBaseSurfacePod);

    cBaseDrivePod(const cIASection& section, cBaseSpaceEntity& ownerBase, std::span<const CString> prefixes);

    CString m_SubObject;
    int m_DeathEffectSlot = -1;
    int m_EngineFlareSlot = -1;
    int m_EngineStartSlot = -1;
    int m_EngineStopSlot = -1;
    int m_EngineLineSlot = -1;
    float m_EngineWidthFactor = 1;
    float m_EngineLengthFactor = 1;
    float m_MaxHPPercent = 0;
};

/// An engine on the hull. The owner moves as fast as the share of drive hit points that still works allows. While it
/// works it shows a flare and a line in the colour of the owner's empire.
class cDrivePod final : public cSurfacePod
{
    DECLARE_PRODUCT(cDrivePod, cSurfacePod, 112);

    cDrivePod() = default;
    cDrivePod(const cBaseDrivePod* description, cInventionPod* inventionPod, cSpaceEntity* owner);

    void Startup() override;
    void RestoreHP() override;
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
    void ScriptDamageHP(float amount, bool withEffect) override;
    void StunDefault() override { Stun(m_StunFactor); }

    float GetMaxHP() const;
    void SetEngineColor(argb color);
    void StartEngineEffects();
    const cBaseDrivePod* GetDriveDescription() const;

    cHitEllipsoid m_Ellipsoid;
    float m_DamageFactor = 1; ///< After the owner's pod armour.
    float m_StunFactor = 1;   ///< Strength of a default stun.
    argb m_EngineColor = 0xFFFFFFFF;
    float m_HP = 0;

protected:
    void RegisterMembers(cMemberTable& members) const override;
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

private:
    void OnDestroyed();

    /// Switches the scene objects hung on the node and below it on or off.
    void SetPartActive(bool active);

    bool UpdateEllipsoid();

    /// The saved word of a colour channel: four bytes from the channel's byte on, the hit points following the
    /// colour. Loading takes each channel from the low byte of its word.
    int32_t ColorWord(int byteIndex) const;
    int32_t& PrepareColorWord(int byteIndex);
    void SetColorByte(int byteIndex, int32_t word);

    std::array<int32_t, 4> m_ColorWords{}; ///< By colour byte; only for the member table.
};
