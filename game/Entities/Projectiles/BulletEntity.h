#pragma once

#include "COMMON/Math/Line3.h"
#include "COMMON/Scene/Nodes/3dLink.h"
#include "game/Entities/Core/BaseEntity.h"
#include "game/Entities/Core/Entity.h"
#include "game/Entities/Core/EntityLink.h"

#include <memory>

class c3dNode;
class cBaseEffectServer;
class cEffectServer;
class cModel;
class cPod;
class cSpaceEntity;

/// The kinds of projectile, as the key "Type" names them.
enum eProjectileType : int
{
    PROJECTILE_NONE = 0,
    PROJECTILE_LASER = 1,
    PROJECTILE_ION = 2,
    PROJECTILE_PROTON = 3,
    PROJECTILE_QUANTUM = 4,
    PROJECTILE_MISSILE = 5,
    PROJECTILE_ROCKET = 6,
    PROJECTILE_TORPEDO = 7,
    PROJECTILE_VAREK = 8,
    PROJECTILE_INFECTOR = 9
};

/// The type of a projectile: its kind, its model and its effects. What varies from shot to shot the weapon writes
/// into the live projectile.
class cBaseBulletEntity : public cBaseEntity
{
public:
    DECLARE_KIND(cBaseBulletEntity, cBaseEntity);

    cBaseBulletEntity();
    ~cBaseBulletEntity() override;

    void ReadParameters(const cIASection& section) override;

    std::unique_ptr<cBaseEffectServer> m_Effects;
    int m_SelfDestructEffect = -1;
    int m_OnSourceEffect = -1;
    int m_ShootEffect = -1;
    int m_OnShieldEffect = -1;
    int m_OnTargetEffect = -1;
    int m_OnPlanetEffect = -1;
    int m_OnPlanetShieldEffect = -1;
    int m_Type = PROJECTILE_NONE;
    CString m_Model;
    bool m_EnableShieldImmunize = false;
};

/// What a ray first strikes in a solar system.
struct cRayHit
{
    cSpaceEntity* m_Entity = nullptr;
    cPod* m_Pod = nullptr;
    tVec3<float> m_Position{};
    tVec3<float> m_Normal{0, 0, 1};
    float m_DistanceSq = 0;
};

/// A live projectile, fired by a weapon pod and kept in its pool between shots. The kinds (shot, laser, missile)
/// move it, test hits and deal damage; this class holds what one shot needs and its links to source and target.
class cBulletEntity : public cEntity
{
    DECLARE_PRODUCT(cBulletEntity, cEntity, 80);
    using cDefinition = cBaseBulletEntity;

    cBulletEntity();
    ~cBulletEntity() override;

    /// The model (an empty one without a model name), hidden until fired, and an effect player on the type's slots.
    void InitFromBase(const cBaseProduct& base) override;
    void FinishCreation() override;

    void SetSolarSystem(int solarSystemID);
    void SetSource(cSpaceEntity* entity, c3dNode* node);
    void SetTarget(cSpaceEntity* entity, c3dNode* node);

    /// Hides its effects while set, as the star map's zoomed-out view wants.
    void SetEffectVisible(bool hidden);

    /// Puts it in use or out of use; out of use, a projectile let go by its weapon destroys itself.
    void SetVisible(bool visible);

    /// Plays the launch effect at the source and starts the kind's flight.
    void Shoot();

    /// The kind's start of flight; it puts the projectile in use.
    virtual void Launch() {}

    /// Ends a flight early, as counter-measures do: the flight stops and the self-destruct effect plays.
    virtual void SelfDestruct();

    /// Where its model is.
    tVec3<float> GetPosition() const;

    int GetProjectileType() const;
    const cBaseBulletEntity* GetBulletBase() const { return static_cast<const cBulletEntity::cDefinition*>(m_Base); }
    cSpaceEntity* GetSourceEntity() const { return m_SourceEntity.Get(); }
    cSpaceEntity* GetTargetEntity() const { return m_TargetEntity.Get(); }
    c3dNode* GetSourceNode() const { return m_SourceNode.Get(); }
    c3dNode* GetTargetNode() const { return m_TargetNode.Get(); }
    cModel* GetModel() const { return m_Model.get(); }
    cEffectServer* GetEffects() const { return m_Effects.get(); }

    /// The first entity of the solar system whose pods the ray strikes, the nearest centre first.
    static bool NewRayIntersect(cRayHit& result, const line3& ray, cSpaceEntity* target, cSpaceEntity* source,
                                int solarSystemID);

    /// The same among the planets of the solar system and the target alone, nearest centre first: a hit on anything
    /// but the target means that a planet stands in the line of fire. A satellite never hits its own planet.
    static bool NewRayIntersectPlanet(cRayHit& result, const line3& ray, cSpaceEntity* target, cSpaceEntity* source,
                                      int solarSystemID);

    /// How many projectiles exist, and how many are in use.
    static int GetLiveCount();
    static int GetActiveCount();

    int m_SolarSystemID = -1;
    bool m_SpecialEffectDone = false;
    float m_FireRange = 0;
    float m_Kill = 0;
    float m_Damage = 0;
    float m_AreaEffect = 0;
    float m_StunChance = 0; ///< 0 to 100.
    float m_ECMResistance = 0;
    float m_StartSpeed = 0;
    float m_MaxSpeed = 0;
    float m_Acceleration = 0;
    float m_MaxAngular = 0;
    bool m_ActiveRefresh = false; ///< The kind's flight tick runs.
    bool m_Visible = false;       ///< In use.
    bool m_EnableAutoDestruct = false;
    int m_SourceClassID = -1;

protected:
    void RegisterMembers(cMemberTable& members) const override;

    void OnSrcDeath() { m_SourceEntity.Forget(); }
    void OnTrgDeath() { m_TargetEntity.Forget(); }

    std::unique_ptr<cModel> m_Model;
    std::unique_ptr<cEffectServer> m_Effects;
    tEntityLink<cSpaceEntity, &cBulletEntity::OnSrcDeath> m_SourceEntity{this};
    tEntityLink<cSpaceEntity, &cBulletEntity::OnTrgDeath> m_TargetEntity{this};
    CString m_SourceNodeName;
    t3dLink<c3dNode> m_SourceNode;
    CString m_TargetNodeName;
    t3dLink<c3dNode> m_TargetNode;
};
