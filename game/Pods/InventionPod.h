#pragma once

#include "COMMON/Factory/Product.h"

class cBasePod;
class cInvention;

/// One equipment slot of a design: the invention that produces a ship or planet type holds one per pod description
/// of that type. It keeps the best equipment invention offered to it and hands every change to the matching pods of
/// the ships built to the design.
class cInventionPod : public cProduct
{
    DECLARE_PRODUCT(cInventionPod, cProduct, 120);

    cInventionPod() = default;
    cInventionPod(const cBasePod* description, cInvention* baseInvention);
    /// The pods linked to the slot forget it.
    ~cInventionPod() override;

    /// After a load: the description again, by BaseUID, in the produced type's hull list; the slot stands in its
    /// design's list.
    void Startup() override;

    /// Adopts the invention when it names the slot's pod type in any of its five pod types and its Priority is
    /// strictly above that of the installed one.
    bool OfferInvention(cInvention* invention);

    /// Updates the matching pod of every ship of the design's empire built to this design.
    virtual void SetActualInvention(cInvention* invention);

    /// The invention is going: the slot's links to it become null.
    void ForgetInvention(const cInvention& invention);

    cInvention* m_ActualInvention = nullptr;
    const cBasePod* m_Description = nullptr;
    cInvention* m_BaseInvention = nullptr;
    CString m_BaseUID;

protected:
    void RegisterMembers(cMemberTable& members) const override;
};
