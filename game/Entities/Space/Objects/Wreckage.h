#pragma once

#include "COMMON/Scene/Nodes/3dLink.h"
#include "COMMON/Scene/Nodes/3dNode.h"
#include "game/Entities/Core/SpaceEntity.h"

class cBaseShip;

/// The type of a wreck, from the type file "Wreckage": how long wrecks live and what recycling them to the end is
/// worth in research.
class cBaseWreckage : public cBaseSpaceEntity
{
public:
    DECLARE_KIND(cBaseWreckage, cBaseSpaceEntity);

    /// The space entity's keys, then "LivingTime" and "RP", both whole numbers.
    void ReadParameters(const cIASection& section) override;

    int m_LivingTime = 600; ///< Seconds of game time; 0 or less never expires.
    int m_RP = 100;         ///< Research points per technical level.
};

/// What a large ship leaves when it dies: its model with the turrets hidden and the wreck animations playing, worth
/// money (its hit points, which recyclers take by damaging it) and research points, gone after a while. A level may
/// place one too.
class cWreckage : public cSpaceEntity
{
    DECLARE_PRODUCT(cWreckage, cSpaceEntity, 37);
    using cDefinition = cBaseWreckage;

    ~cWreckage() override;

    /// Loads the type's model, if it names one, and takes its life and points.
    void InitFromBase(const cBaseProduct& base) override;

    /// For a level's wreck: "Money" (whole), "LivingTime" and "RP".
    void ReadInstanceParameters(const cIASection& section) override;

    /// Shows the ship's pods again after a load. The life countdown goes on too.
    void Startup() override;

    void StartScenario() override;

    /// The hull's node when the wreck came from a ship, else the model.
    tVec3<float> GetPosition() const override;

    /// The money the wreck was worth; hit points over it are the share left.
    float GetMaxHP() const override;

    /// "#iC_ENTITY_18#: " and the money left.
    CString GetInfoText() const;

    /// The money it is worth, and its hit points.
    void SetMoney(float money);

    /// Makes the model look like the wreck of its ship's type: wreck tracks played, turrets and broken parts hidden.
    void ShowShipPods();

    /// Starts counting the life down, once a second of game time.
    void StartLife();
    uint32_t LifeTick();

    void SetShipType(const cBaseShip* shipType) { m_ShipType = shipType; }
    const cBaseShip* GetShipType() const { return m_ShipType; }
    void SetHullObject(c3dNode* hull, const CString& name);

    const cBaseWreckage* GetBase() const { return static_cast<const cBaseWreckage*>(m_Base); }

    float m_HPOverRide = 1000; ///< Saved; the money it is worth.
    int m_LivingTime = 600;    ///< Saved; seconds left.
    int m_RP = 100;            ///< Saved.

protected:
    void RegisterMembers(cMemberTable& members) const override;

    /// The model's name and state, the ship type's name and the hull node's name. A loaded name is taken without its
    /// folders, and one that names no ship type leaves the wreck without one.
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

private:
    void LoadModelNamed(const CString& name);

    const cBaseShip* m_ShipType = nullptr; ///< The dead ship's type; owned by the factory.
    CString m_HullObjectName;
    t3dLink<c3dNode> m_HullObject; ///< Only when the wreck came from a ship; not saved.
};
