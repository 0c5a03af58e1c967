#pragma once

#include "game/Entities/Core/BaseMobileEntity.h"
#include "game/Entities/Core/MobileEntity.h"

#include <cstdint>

class cDroneCommand;
class cDroneController;

/// The type of a drone; it adds no keys.
class cBaseDrone : public cBaseMobileEntity
{
public:
    DECLARE_KIND(cBaseDrone, cBaseMobileEntity);
};

/// A small craft that a carrier launches and commands through its drone controller: it repairs, recycles, lays mines
/// and returns to dock.
class cDrone : public cMobileEntity
{
    DECLARE_PRODUCT(cDrone, cMobileEntity, 50);
    using cDefinition = cBaseDrone;

    /// What State holds.
    enum eState : int
    {
        STATE_IDLE = 0,
        STATE_WORKING = 1,
        STATE_LAUNCHING = 3,
        STATE_RETURNING = 4,
    };

    ~cDrone() override;

    void Startup() override;
    void StartScenario() override;
    void SetOwner(cEmpire* owner) override;
    void Death() override;

    /// The type's hit points, untouched by any group.
    float GetMaxHP() const override;

    /// A drone has no modifiers.
    float GetModifier(int) const override { return 0; }

    /// Leaves the old controller's lists and joins the new one's.
    void SetController(cDroneController* controller);
    cDroneController* GetController() const { return m_Controller; }

    /// Once a game second.
    uint32_t Refresh();

    int m_State = STATE_IDLE;
    bool m_Assigned = false;                  ///< It belongs to a command of its controller.
    int m_TargetDock = 0;                     ///< The dock path of its return.
    cSpaceEntity* m_TargetJumpNode = nullptr; ///< The jump node passed on the first leg of a mine's flight.

    cDroneCommand* m_Command = nullptr; ///< The controller's command that it serves; not saved.

protected:
    void RegisterMembers(cMemberTable& members) const override;

    /// The carrier's identifier, by which the controller is found again.
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

    cDroneController* m_Controller = nullptr;
    int m_LoadedCarrierID = -1;
};
