#pragma once

#include "game/Pods/SurfacePod.h"

class cEmpire;
class cSatelliteEntity;

/// A planet's satellite controller: read from a section named "Satellite". The satellite's type depends on the race
/// of the planet's owner.
class cBaseSatelliteControllerPod : public cBaseSurfacePod
{
    DECLARE_KIND(cBaseSatelliteControllerPod, cBaseSurfacePod);

    cBaseSatelliteControllerPod(const cIASection& section, cBaseSpaceEntity& ownerBase,
                                std::span<const CString> prefixes);

    CString m_HumanSatellite;
    CString m_MorvithSatellite;
    CString m_QuellanSatellite;
};

/// Gives a planet an orbiting satellite, a space entity of its own. The pod makes it, keeps it attached to the
/// planet, passes damage, repairs and invention changes on to it, saves it inside its own record and kills it when
/// it goes. When the satellite dies the pod is empty, and the planet removes it.
class cSatelliteControllerPod : public cSurfacePod
{
    DECLARE_PRODUCT(cSatelliteControllerPod, cSurfacePod, 117);

    struct cForLoading
    {
    };

    cSatelliteControllerPod() = default;

    /// Makes and starts the satellite.
    cSatelliteControllerPod(const cBaseSatelliteControllerPod* description, cInventionPod* inventionPod,
                            cSpaceEntity* owner);

    /// For a planet that rebuilds its buildings from a save: the satellite comes from the record.
    cSatelliteControllerPod(cForLoading, const cBaseSatelliteControllerPod* description, cInventionPod* inventionPod,
                            cSpaceEntity* owner);

    ~cSatelliteControllerPod() override;

    void Startup() override;
    void UpdateFromInvention() override;
    void SetInventionPod(cInventionPod* inventionPod) override;
    void SetBuildingInvention(cInvention* invention) override;

    /// Its node follows the satellite, not the planet's model.
    void BindToModel(c3dNode* /*model*/) override {}

    float GetDistance(const tVec3<float>& point) override;
    bool IsPointInside(const tVec3<float>& point) override;
    int IntersectRay(tVec3<float>* point, tVec3<float>* normal, const line3& ray) override;

    bool IsWorking() const override;
    void Kill() override;
    void RepairHP(float hp, float maxHpPercent) override;
    void DamageHP(float amount, cBulletEntity* source) override;
    c3dNode* GetSubObjectNode() override;

    float GetSatelliteHP() const;          ///< 0 without a satellite.
    float GetSatelliteWeaponRange() const; ///< 0 without a satellite.
    void SetSatelliteOwner(cEmpire* owner);
    cSatelliteEntity* GetSatellite() const { return m_Satellite; }

    void OnSatelliteDestroyed();

    CString m_SatelliteEntityBaseName;
    cSatelliteEntity* m_Satellite = nullptr; ///< Owned: it dies with the pod.

protected:
    void RegisterMembers(cMemberTable& members) const override;
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

private:
    /// False when the owner's race names no satellite type.
    bool ChooseSatelliteType();
    void CreateSatellite();
    void AttachSatellite();
    void WatchSatellite();
    void BindToSatellite();
};
