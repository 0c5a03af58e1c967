#pragma once

#include "game/Pods/ECMPod.h"

/// An electromagnetic pulse generator: read from a section named "EMP".
class cBaseEMPPod : public cBasePod
{
    DECLARE_KIND(cBaseEMPPod, cBasePod);

    cBaseEMPPod(const cIASection& section, cBaseSpaceEntity& ownerBase, std::span<const CString> prefixes);

    CString m_SubObject;
    int m_EMPEffectSlot = -1; ///< Shown only when the slot starts with the owner's effects.
    float m_MinRadius = 0;
    float m_MaxRadius = 0; ///< Reach of the pulse beyond the owner's surface.
    float m_MinDamage = 0; ///< Percent of a group's maximum hit points.
    float m_MaxDamage = 0;
};

/// Once a second of game time, takes a random share of their maximum hit points from every hostile group near its
/// owner, spread over their ships. It shares the skeleton of the counter-measure pod.
class cEMPPod : public cECMPod
{
    DECLARE_PRODUCT(cEMPPod, cPod, 118);

    cEMPPod() = default;
    cEMPPod(const cBaseEMPPod* description, cInventionPod* inventionPod, cSpaceEntity* owner);

    void UpdateFromInvention() override;

    uint32_t Refresh1();

    const cBaseEMPPod* GetEMPDescription() const;
};
