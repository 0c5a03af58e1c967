#pragma once

#include "COMMON/Math/Line3.h"
#include "COMMON/Math/Mat4x4.h"
#include "COMMON/Scene/Nodes/3dLink.h"
#include "COMMON/Scene/Nodes/3dNode.h"
#include "game/Pods/BasePod.h"
#include "game/Pods/HitEllipsoid.h"
#include "game/Pods/Pod.h"

#include <optional>

class cBulletEntity;
class cEffect;

/// What the descriptions of hull-mounted pods share. Each kind's reader fills the fields that it reads.
class cBaseSurfacePod : public cBasePod
{
    DECLARE_KIND(cBaseSurfacePod, cBasePod);

    using cBasePod::cBasePod;

    float m_StunTime = 0; ///< Seconds of a stun of strength 1; 0 makes the pod immune.
    int m_StunEffectSlot = -1;
    bool m_HasEllipsoid = false;
    tVec3<float> m_EllipsoidSize{}; ///< Semi-axes of the hit volume along the node's axes.
    float m_EffectScale = 1;        ///< On m_EllipsoidSize, for the stun effect.

protected:
    /// The keys that every surface kind may read: "StunTime", "EllipsoidSize", and "StunEffect" under that slot
    /// name. False for another key.
    bool ReadSurfaceKey(const cIAItem& item, const char* stunSlotName);
};

/// A pod that sits on its owner's model: bound to a node, with a hit volume there, and able to be switched off,
/// damaged, repaired, destroyed and stunned. The kinds give the operations their bodies.
class cSurfacePod : public cPod
{
    DECLARE_PRODUCT(cSurfacePod, cPod, 114);

    /// What ray queries answer; see cHitEllipsoid.
    enum eRayHit : int
    {
        RAY_MISS = 0,
        RAY_STARTS_INSIDE = 1,
        RAY_HIT = 2
    };

    cSurfacePod() = default;

    /// Bound to the owner's whole model until the kind binds its own node.
    cSurfacePod(const cBaseSurfacePod* description, cInventionPod* inventionPod, cSpaceEntity* owner);
    ~cSurfacePod() override;

    /// After a load: the description, then the node by name in the owner's current model.
    void Startup() override;

    /// Finds its node by name in that model: the model itself for the model's own name or an unknown name, none for
    /// an empty name.
    virtual void BindToModel(c3dNode* model);

    /// The hit volume's answers. A plain surface pod has no volume.
    virtual float GetDistance(const tVec3<float>& /*point*/) { return 0; }
    virtual bool IsPointInside(const tVec3<float>& /*point*/) { return false; }
    virtual int IntersectRay(tVec3<float>* /*point*/, tVec3<float>* /*normal*/, const line3& /*ray*/)
    {
        return RAY_MISS;
    }

    /// The same answer for a ray that a walk over many pods prepared once.
    virtual int IntersectProbe(tVec3<float>* point, tVec3<float>* normal, const cRayProbe& ray)
    {
        return IntersectRay(point, normal, ray.GetLine());
    }

    /// Whether IntersectRay, asked for the point, would answer RAY_STARTS_INSIDE; the volume moves as it would.
    virtual bool DoesRayStartInside(const cRayProbe& ray)
    {
        tVec3<float> point;
        return IntersectProbe(&point, nullptr, ray) == RAY_STARTS_INSIDE;
    }

    /// Switched on and able to act, by the kind's rule.
    virtual bool IsWorking() const { return false; }

    /// Lasts strength x StunTime seconds of game time, in whole hundredths. A running stun is left as it is.
    virtual void Stun(float strength);

    /// One hundredth of a second of the countdown; removes itself at the end.
    virtual uint32_t Unstun();

    /// Destroys it at once: no hit points, and the kind's death.
    virtual void Kill() {}

    /// The owner's repair, passed on: hit points of the owner and the highest share of the maximum, as a fraction.
    virtual void RepairHP(float /*hp*/, float /*maxHpPercent*/) {}

    virtual void DamageHP(float /*amount*/, cBulletEntity* /*source*/) {}
    virtual void ScriptDamageHP(float /*amount*/, bool /*withEffect*/) {}

    /// Binds to the owner's model first when unbound.
    virtual c3dNode* GetSubObjectNode();

    /// A stun of the kind's own strength, as a projectile that stuns pods gives it. Nothing for kinds without one.
    virtual void StunDefault() {}

    /// Null when unbound; otherwise the node's own matrix, which holds until the node moves.
    const mat4x4* GetSubObjectWorldMatrix() const
    {
        const c3dNode* node = m_SubObjectNode.Get();
        return node ? &node->GetWorldMatrix() : nullptr;
    }

    /// (0, 0, 0) when unbound.
    tVec3<float> GetSubObjectPosition() const;

    c3dNode* GetBoundNode() const { return m_SubObjectNode.Get(); }
    const cBaseSurfacePod* GetSurfaceDescription() const;

    uint32_t UnstunCallback() { return Unstun(); }
    bool IsStunned() const { return m_StunCount != 0; }

    // Beside the pod's upkeep flag: what every refresh and hit test asks first.
    bool m_Enable = true;
    int m_StunCount = 0; ///< Hundredths of a second of stun left.
    CString m_SubObjectName;
    t3dLink<c3dNode> m_SubObjectNode;

protected:
    void RegisterMembers(cMemberTable& members) const override;
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;
    uint32_t GetSyncChecksum() const override;

    /// Binds to the node of that name below the owner's model; unbound when there is none.
    void BindToNamedNode(const CString& name);

    /// The node of that name in a model by the rebinding rule (see BindToModel).
    static c3dNode* FindRebindNode(c3dNode* model, const CString& name);

    /// Registers the countdown again, for a kind that keeps a stun over a save.
    void ResumeStunCountdown();

    /// The effect of the slot on the owner's effect player, unless there is none or it is still playing.
    cEffect* PlayIdleEffect(int slot) const;

    /// Sets an effect on a node, with an anchor at the node's origin, and starts it from the beginning.
    static void StartEffectAt(cEffect& effect, c3dNode* node);

    /// The three axes of the node's world matrix, each of unit length (zero stays zero).
    static void AddNodeAxes(cEffect& effect, const c3dNode* node);
};
