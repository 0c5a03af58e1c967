#pragma once

#include "COMMON/Scene/Areas/Area.h"

/// A box-shaped area within another, all of whose ancestors grow to cover it.
class cSector : public cArea
{
    DECLARE_KIND(cSector, cArea);

    /// The new sector belongs to the owner.
    static cSector& Create(const box3& bounds, cArea& owner);

    const box3& GetBounds() const { return m_Bounds; }
    void SetBounds(const box3& bounds);
    void ExtendBounds(const box3& bounds) override;

    cArea* GetParentArea() const override { return &m_Owner; }
    std::unique_ptr<cLightContainer> CreateLightContainer() const override;

private:
    explicit cSector(cArea& owner) : m_Owner(owner) {}

    cArea& m_Owner;
    box3 m_Bounds;
};
