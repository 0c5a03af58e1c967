#pragma once

#include "COMMON/Math/Mat4x4.h"
#include "COMMON/Scene/Nodes/3dLink.h"
#include "game/Pods/BasePod.h"
#include "game/Pods/Pod.h"

#include <optional>

class c3dNode;

/// Counter-measures: read from a section named "ECM".
class cBaseECMPod : public cBasePod
{
    DECLARE_KIND(cBaseECMPod, cBasePod);

    cBaseECMPod(const cIASection& section, cBaseSpaceEntity& ownerBase, std::span<const CString> prefixes);

    CString m_SubObject;
    int m_ECMEffectSlot = -1;
    float m_MinRadius = 0;
    float m_MaxRadius = 0; ///< Reach in the node's own units, before the owner's radius factor.
};

/// Once a second of game time, looks for missiles flying at its owner; when one has come within reach it may
/// destroy it and the others near enough, then rests. Chance, reach and rest are the owner's modifiers.
class cECMPod : public cPod
{
    DECLARE_PRODUCT(cECMPod, cPod, 116);

    cECMPod() = default;
    cECMPod(const cBaseECMPod* description, cInventionPod* inventionPod, cSpaceEntity* owner);
    ~cECMPod() override;

    void Startup() override;
    void UpdateFromInvention() override;

    uint32_t Refresh1();

    std::optional<mat4x4> GetSubObjectWorldMatrix() const;
    const cBaseECMPod* GetECMDescription() const;
    float GetReach() const; ///< MaxRadius x RadiusFactor.

    CString m_SubObjectName;
    t3dLink<c3dNode> m_SubObjectNode;
    int m_Delay = 0; ///< Refreshes left before it may act again.

    // From the owner's modifiers; not saved.
    float m_DelayTime = 0;
    float m_Chance = 0;
    float m_RadiusFactor = 0;

protected:
    struct cSkeletonOnly
    {
    };

    /// The node binding that the EMP pod shares, without the refresh and without an identifier.
    cECMPod(cSkeletonOnly, const cBasePod* description, const CString& subObject, cInventionPod* inventionPod,
            cSpaceEntity* owner);

    void RegisterMembers(cMemberTable& members) const override;
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

    void RebindByName();

    /// Only ships and planets run the refresh.
    bool OwnerRunsRefresh() const;
};
