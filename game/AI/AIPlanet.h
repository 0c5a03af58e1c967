#pragma once

#include "COMMON/Factory/Product.h"

#include <vector>

class cPlanet;
class cSpaceEntity;

/// The computer player's record of one planet: the enemies within reach of its weapons, sorted by the kind of weapon
/// that should take them, from which the planet's satellites and weapons take their targets. The planet saves it
/// inside its own record.
class cAIPlanet : public cProduct
{
    DECLARE_PRODUCT(cAIPlanet, cProduct, 134);

    cAIPlanet() = default;
    explicit cAIPlanet(cPlanet& planet) : m_Planet(&planet) {}

    bool IsSavedIndependently() const override { return false; }

    /// When the planet's scenario starts.
    void StartScenario();

    /// The planet has a new owner: the target lists are emptied.
    void ResetForNewOwner();

    void ClearTargetEntityCannonArray() { m_TargetEntityCannonArray.clear(); }
    void ClearTargetEntityTurretArray() { m_TargetEntityTurretArray.clear(); }
    void ClearTargetEntityBlasterArray() { m_TargetEntityBlasterArray.clear(); }

    cPlanet* GetPlanet() const { return m_Planet; }

    // Saved members. Entities and groups, not owned.

    std::vector<cSpaceEntity*> m_TargetEntityCannonArray;
    std::vector<cSpaceEntity*> m_TargetEntityTurretArray;
    std::vector<cSpaceEntity*> m_TargetEntityBlasterArray;
    bool m_ScenarioStarted = false;

protected:
    void RegisterMembers(cMemberTable& members) const override;

private:
    cPlanet* m_Planet = nullptr; ///< Not saved: the planet that owns the record gives it.
};
