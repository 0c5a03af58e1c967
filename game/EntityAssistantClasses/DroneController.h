#pragma once

#include "COMMON/Factory/BaseProduct.h"
#include "COMMON/Factory/Product.h"
#include "COMMON/Math/Vec3.h"

#include <memory>
#include <vector>

class cBaseDrone;
class cDrone;
class cIASection;
class c3dRoot;
class cSpaceEntity;

/// A carrier's drone section: the type of its drones, how many may be out, and the paths by which they leave and
/// come back. It is read with the carrier's type, from its sub-section "DroneController", and kept by it.
class cBaseDroneController : public cBaseProduct
{
public:
    static constexpr int DEFAULT_MAX_DRONE_COUNT = 10;

    /// A path between two points in the space of a node of the carrier's model: the node SubObjectName, or the model
    /// itself when the name is empty. A launch starts at StartPos; a return approaches StartPos and docks at EndPos.
    struct cDockPath
    {
        tVec3<float> m_StartPos{0, 0, 0};
        tVec3<float> m_EndPos{0, 0, 0};
        CString m_SubObjectName;
    };

    /// From the sub-section: "Drone" and "MaxDroneCount", and a path for each sub-section "InDock" and "OutDock", in
    /// file order.
    void ReadParameters(const cIASection& section) override;

    /// The type of the drones. Throws a cFileException naming the carrier's file where the section names none, or a
    /// type that is no drone's or mine's: what a carrier's making and the check of a level's designs both ask.
    const cBaseDrone& RequireDroneType(const CString& carrierFile) const;

    CString m_Drone; ///< The type of the drones, a drone's or a mine's.
    int m_MaxDroneCount = DEFAULT_MAX_DRONE_COUNT;
    std::vector<cDockPath> m_InDock;
    std::vector<cDockPath> m_OutDock;
};

/// A work order of a drone controller: drones that serve an entity, or that go to a point. It follows the end of its
/// target, and when it goes, its drones turn idle.
class cDroneCommand : public cRoot
{
public:
    DECLARE_KIND(cDroneCommand, cRoot);

    /// How long a command lasts.
    enum eAge : int
    {
        AGE_RENEWED = 0, ///< Renewed since the last tick.
        AGE_STALE = 1,   ///< Not renewed since the last tick; the next tick ends it.
        AGE_FOREVER = 2, ///< Never ends.
    };

    enum eMode : int
    {
        MODE_TARGET = 0,
        MODE_POSITION = 1,
    };

    cDroneCommand() = default;
    ~cDroneCommand() override;

    cDroneCommand(const cDroneCommand&) = delete;
    cDroneCommand& operator=(const cDroneCommand&) = delete;

    /// Moves the subscription to the end of the target along.
    void SetTarget(cSpaceEntity* target);

    /// The target's destroyed event: every drone goes home.
    void OnTargetDestroyed();

    void RemoveDrone(cDrone* drone);

    cSpaceEntity* m_Target = nullptr;
    std::vector<cDrone*> m_Drones; ///< Not owned.
    int m_Age = AGE_RENEWED;
    tVec3<float> m_Position{0, 0, 0};
    int m_Mode = MODE_TARGET;
};

/// The drones of one carrier: it launches them along the carrier's dock paths, gives them work (serving a ship or a
/// wreck, or flying to a point to lay a mine), calls them back and takes them in again. The carrier's space entity
/// makes it when it binds to a type that has a drone section. It is not saved as a product of its own: the carrier
/// saves its members, and a loaded carrier makes a fresh one.
class cDroneController : public cProduct
{
    DECLARE_PRODUCT(cDroneController, cProduct, 102);
    using cDefinition = cBaseDroneController;

    /// For the factory's registration only.
    cDroneController() = default;

    cDroneController(const cBaseDroneController& definition, cSpaceEntity& carrier);

    /// Lets go of the drones that are still listed: each destroys itself at its next tick. The carrier destroys
    /// them before it lets the controller go.
    ~cDroneController() override;

    bool IsSavedIndependently() const override { return false; }

    /// Registers the tick, twice a game second.
    void Start();

    /// After a load: the commands find their targets and drones again, and the tick runs.
    void Startup() override;

    /// Gives `count` drones to serve the target, or renews the command that already serves it.
    void AssignDronesToTarget(cSpaceEntity* target, int count);

    /// Sends one free drone to the point, for good; a launch if no drone is free.
    void SendDroneToPosition(const tVec3<float>& position);

    /// Every active drone goes home.
    void RecallAll();

    /// Every drone, out or docked, is destroyed.
    void DestroyAll();

    int GetActiveDroneCount() const { return static_cast<int>(m_ActiveDrones.size()); }
    int GetMaxDroneCount() const { return m_Definition ? m_Definition->m_MaxDroneCount : 0; }
    const cBaseDroneController* GetDefinition() const { return m_Definition; }
    cSpaceEntity* GetCarrier() const { return m_Carrier; }

    /// The drones' own calls.
    void AddDrone(cDrone* drone);
    void RemoveDrone(cDrone* drone);

    /// A drone along a launch path (-1: one drawn at random, channel 11); null when no more may be out.
    cDrone* LaunchDrone(int path);

    /// The first idle drone that serves nobody, or a new one.
    cDrone* GetFreeDrone();

    /// Along the nearest docking path.
    void SendDroneHome(cDrone* drone);

    // Event handlers, named in the member table.

    void MovementFinished(cDrone* drone);
    void OnHeadingToDockIn(cDrone* drone);
    void OnDocked(cDrone* drone);

    /// Twice a game second.
    uint32_t RareRefresh();

    int m_State = 1;
    float m_DeployTimer = 0;
    cSpaceEntity* m_TargetJumpNode = nullptr; ///< The jump node of mine laying beyond it.
    std::vector<cDrone*> m_ActiveDrones;      ///< Out of the carrier.
    std::vector<cDrone*> m_DockedDrones;      ///< Docked, and taken in at the next tick.

protected:
    void RegisterMembers(cMemberTable& members) const override;

    /// The commands: each target, its drones, age, position and mode, by identifiers.
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

private:
    /// The point of a dock path in world space, at the moment of asking.
    tVec3<float> WorldPoint(const c3dRoot* node, const tVec3<float>& point) const;

    /// Three draws of channel 11 between -r and r, normalised.
    tVec3<float> RandomDirection() const;

    void UnsubscribeFrom(cDrone& drone) const;

    /// The identifiers of a loaded command, until Startup finds them.
    struct cLoadedCommand
    {
        int m_TargetID = -1;
        std::vector<int> m_DroneIDs;
    };

    std::vector<std::unique_ptr<cDroneCommand>> m_Commands;
    std::vector<cLoadedCommand> m_LoadedCommands;
    std::vector<const c3dRoot*> m_InDockNodes; ///< One for each path, in order; null for the model itself.
    std::vector<const c3dRoot*> m_OutDockNodes;
    cSpaceEntity* m_Carrier = nullptr;                  ///< Not owned.
    const cBaseDroneController* m_Definition = nullptr; ///< The carrier type's; not owned.
};
