#pragma once

#include "game/Entities/Core/BaseOwnedEntity.h"
#include "game/Entities/Core/Entity.h"

class cEmpire;

/// An entity that belongs to an empire: heroes, inventions and every object in space. A level names the owner by the
/// empire's identifier; one that names none belongs to the empire "none".
class cOwnedEntity : public cEntity
{
    DECLARE_PRODUCT(cOwnedEntity, cEntity, 12);
    using cDefinition = cBaseOwnedEntity;

    /// The owner becomes the ownerless empire until the level says otherwise.
    void InitFromBase(const cBaseProduct& base) override;

    /// Reads "Owner". A name that matches no empire gives a warning (not for ships) and the empire "none".
    void ReadInstanceParameters(const cIASection& section) override;

    /// Fires the changed event while the previous owner still stands, then stores the new one. Nothing happens for
    /// the present owner.
    virtual void SetOwner(cEmpire* owner);

    cEmpire* GetOwner() const { return m_Owner; }
    cEmpire*& GetOwnerRef() { return m_Owner; }

    /// Empty without an owner.
    CString GetOwnerName() const;

    const cBaseOwnedEntity* GetBase() const { return static_cast<const cBaseOwnedEntity*>(m_Base); }

    cEmpire* m_Owner = nullptr; ///< Saved "Owner". Not owned.

protected:
    void RegisterMembers(cMemberTable& members) const override;
};
