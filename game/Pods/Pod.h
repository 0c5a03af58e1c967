#pragma once

#include "COMMON/Factory/Product.h"

class cBasePod;
class cInvention;
class cInventionPod;
class cSpaceEntity;

/// A live pod: the equipment of one space entity, made from a description of the entity's type, owned by the entity
/// and saved inside its record. A plain pod has no behaviour of its own; it links its owner to an equipment
/// invention.
class cPod : public cProduct
{
    DECLARE_PRODUCT(cPod, cProduct, 110);

    /// Empty, for the factory: no description, no owner and no identifier.
    cPod() = default;

    /// Without a description the pod counts as a planet building. Takes a new identifier.
    cPod(const cBasePod* description, cInventionPod* inventionPod, cSpaceEntity* owner);

    /// Its owner writes it into its own record.
    bool IsSavedIndependently() const override { return false; }

    /// After a load: finds the description again by BaseUID in the owner type's hull or building list, unless the
    /// pod was made from one by its owner, which keeps it.
    void Startup() override;

    /// The target is going: every pod's link to it as its design slot or its building invention becomes null.
    static void ForgetLinksTo(const cProduct& target);

    /// Current hit points to their maximum; nothing for a pod without hit points.
    virtual void RestoreHP() {}

    /// Recomputes what the kind takes from its invention and its owner's modifiers. Every kind calls this first: it
    /// asks the owner to recompute its weapon reach.
    virtual void UpdateFromInvention();

    virtual void SetInventionPod(cInventionPod* inventionPod) { m_InventionPod = inventionPod; }
    virtual void SetBuildingInvention(cInvention* invention) { m_BuildingInvention = invention; }

    /// The building invention when set, else the design slot's installed invention, else null.
    cInvention* GetInvention() const;

    const cBasePod* GetDescription() const { return m_Description; }
    cSpaceEntity* GetOwner() const { return m_OwnerEntity; }

    /// Null without a description or pod type.
    const CString* GetPodTypeName() const;
    int GetPodTypeID() const; ///< -1 without a pod type.

    bool m_PlanetWeapon = true; ///< It is a planet building, whose description is in the building list.
    // Beside the virtual table: every hit test reads the description.
    const cBasePod* m_Description = nullptr;
    cSpaceEntity* m_OwnerEntity = nullptr;
    CString m_BaseUID; ///< The ID of its description.
    cInventionPod* m_InventionPod = nullptr;
    cInvention* m_BuildingInvention = nullptr;
    // Last, so that it shares a cache line with the first fields of a surface pod, which are asked beside it whether
    // the pod works.
    bool m_NoMoneyForUpkeep = false; ///< Its empire could not pay its upkeep at the last count.

protected:
    void RegisterMembers(cMemberTable& members) const override;
};

/// The live pod of the description's kind for this owner. A plain description gives a plain pod only when its pod
/// type is of the pod category; otherwise null.
tProductPtr<cPod> CreatePodFromDescription(const cBasePod& description, cSpaceEntity& owner);
