#pragma once

#include "COMMON/Nomfc/CString.h"
#include "game/Pods/PodServer.h"

#include <span>

class cBaseEffectServer;
class cBaseSpaceEntity;
class cIAItem;
class cIASection;

/// A pod description: one child section of a type's "Hull" or "BasePods" section, read once and shared by every live
/// object of that type. The section's name chooses the kind (see CreatePodDescription).
class cBasePod : public cRoot
{
    DECLARE_KIND(cBasePod, cRoot);

    /// Reads "ID", "InventionID" and "pod_type". Each value of "pod_type" is tried after each prefix in turn, or
    /// alone when there are none; the first that names a pod type wins.
    cBasePod(const cIASection& section, cBaseSpaceEntity& ownerBase, std::span<const CString> prefixes);

    bool m_PlanetWeapon = false; ///< Read from a planet type's "BasePods".
    CString m_ID;                ///< Its key within the owner type; live pods keep it as their BaseUID.
    const cPodServer::cPodDescription* m_PodType = nullptr;
    cBaseSpaceEntity* m_OwnerBase = nullptr; ///< The type that read it, which outlives it.
    CString m_InventionID;                   ///< For a planet building, the invention that builds it.

protected:
    /// Registers an effect slot of the owner type for an item "<key> effect [, start]"; -1 for an empty effect name.
    int ReadEffectSlot(const char* slotName, const cIAItem& item) const;
};

/// The description class that the section's name picks ("Pod", "Body", "Drive", "Shield", "ECM", "EMP", "Weapon",
/// "Satellite", compared exactly); null for any other name. Weapons and satellite controllers take the weapon
/// prefixes, the others the pod prefixes.
std::unique_ptr<cBasePod> CreatePodDescription(cBaseSpaceEntity& ownerBase, const cIASection& section,
                                               std::span<const CString> podPrefixes,
                                               std::span<const CString> weaponPrefixes, bool planetWeapon);
