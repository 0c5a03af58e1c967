#pragma once

#include "COMMON/Math/Vec3.h"
#include "COMMON/Math/Vec4.h"
#include "game/Entities/Core/Entity.h"
#include "game/Entities/Space/BaseSolarSystem.h"
#include "game/Entities/Space/Camera/CameraEntity.h"

#include <memory>
#include <vector>

class cDirectionalLight;
class cEmpire;
class cScene;
class cSimulatedPointLight;
class cSpaceEntity;

/// One solar system of a level. It owns the scene into which the models of its space entities go, with its ambient
/// colour and sun lights, and a game camera. It keeps per empire what that empire knows of it: whether it has ever
/// seen it, how long it still sees everything in it or a given other empire's forces, and how many planets it owns
/// there. A space entity belongs to the system whose SolarSystemID it carries.
class cSolarSystem : public cEntity
{
    DECLARE_PRODUCT(cSolarSystem, cEntity, 15);
    using cDefinition = cBaseSolarSystem;

    /// The quiet time of a new system, during which a first sighting starts no blink.
    static constexpr float INITIAL_BLINK_TIME = -7.0f;

    /// How long the star map's button of a newly seen system blinks, in seconds of real time.
    static constexpr float DISCOVERY_BLINK_TIME = 7.0f;

    /// The per-empire arrays have one entry for each empire of the world.
    cSolarSystem();
    ~cSolarSystem() override;

    /// The scene with its default ambient colour, and the camera from the type definition "Camera".
    void InitFromBase(const cBaseProduct& base) override;

    /// "Sun", "Real", "Ambient", and the sun's light: a "PointLight" or a "DirectionalLight" section, or else the
    /// default light.
    void ReadInstanceParameters(const cIASection& section) override;

    /// After a load: the index again and the two refreshes.
    void Startup() override;

    /// The refreshes, the sun by its identifier, and the star map's zoom targets.
    void StartScenario() override;

    /// Also binds the camera to this system's scene.
    void SetSolarSystemID(int id);
    int GetSolarSystemID() const { return m_SolarSystemID; }

    /// Whether the star map shows enemy markers while this system is shown; the map is told.
    void SetVisibleRadarRange(bool visible);

    // Sight.

    /// Once a second of game time: the sight timers run down and the presence is counted again.
    uint32_t Refresh();

    /// Ten times a second of real time: the blink runs down.
    uint32_t Refresh_Anim();

    /// Counts each empire's planets here, and marks the system seen by every owner of a planet or a group in it.
    void UpdatePresence();

    /// The empire sees this system now; the player's first sighting turns the camera and starts the blink.
    void MarkSeenBy(const cEmpire& empire);

    /// Every ally of the empire sees everything here for that long (set, not added).
    void ReconBy(const cEmpire& empire, float seconds);

    /// Every ally of the observer sees the observed empire's forces here for that long.
    void RevealEmpireTo(const cEmpire& observer, const cEmpire& observed, float seconds);

    /// Whether the observer may see the observed empire's forces here.
    bool CanSeeEmpire(const cEmpire& observer, const cEmpire& observed) const;

    /// The live jump nodes of this system.
    int CountJumpNodes() const;

    // Placement.

    /// The wanted position if a sphere of that radius is free there, else the first free point of cube shells
    /// around it, one radius apart. A radius that is not positive gives the wanted position. A wanted position deep
    /// inside an obstacle, such as a planet, is first taken out to its rim, so that the search costs the same for a
    /// planet of any size; where the shells find no room within their limit, that position is the answer.
    tVec3<float> SearchFreeSpace(const tVec3<float>& position, float radius, const cSpaceEntity* ignore) const;

    /// No obstacle of this system overlaps the sphere; touching counts as free.
    bool IsSpaceFree(const tVec3<float>& centre, float radius, const cSpaceEntity* ignore) const;

    cScene* GetScene() const { return m_Scene.get(); }
    cCameraEntity* GetCameraEntity() const { return m_CameraEntity; }
    cSpaceEntity* GetSun() const { return m_Sun; }
    cSimulatedPointLight* GetSunPointLight() const { return m_SunPointLight.get(); }
    cSimulatedPointLight* GetPlanetSunLight() const { return m_PlanetSunLight.get(); }
    cDirectionalLight* GetSunDirectionalLight() const { return m_SunDirectionalLight.get(); }

    // Saved members. Per-empire arrays are indexed by EmpireID.

    int m_SolarSystemID = -1;
    bool m_Real = true; ///< Offered in the star map's strip of systems.
    std::vector<float> m_WhoCanSee_TimeArray;
    CString m_SunStringID;
    cSpaceEntity* m_Sun = nullptr; ///< Not owned.
    std::vector<int> m_EmpirePlanetNumberArray;
    std::vector<uint8_t> m_EmpireCanSeeArray; ///< Once seen, always seen.
    tVec3<float> m_PosTargetInZoomMode{2000, 4300, 0};
    float m_DistanceTargetInZoomMode = 2000;
    float m_RotateTargetInZoomMode = 0; ///< Degrees.
    float m_PitchTargetInZoomMode = 20; ///< Degrees.
    bool m_VisibleRadarRange = true;
    bool m_HideRadarRange = false; ///< The groups skip their radar search here.
    tVec3<float> m_CameraPosTargetBeforeZoomMode{0, 0, 0};
    float m_CameraRotateTargetBeforeZoomMode = 0;
    float m_CameraDistTargetBeforeZoomMode = 0;
    float m_CameraPitchTargetBeforeZoomMode = 0;

    // Saved in the system's own record.

    std::vector<std::vector<float>> m_EmpireSeesEmpireTime; ///< [observer][observed], seconds.
    tVec4 m_SunDiffuse{0, 0, 0, 1};                         ///< 0 to 255, w 1.
    tVec4 m_SunSpecular{0, 0, 0, 1};                        ///< 0 to 255, w 1.
    tVec3<float> m_SunPosition{0, 0, 0}; ///< Of the point lights, or the directional light's direction.

    // Not saved.

    bool m_OwnPlanetInBattle = false;
    float m_BlinkTime = INITIAL_BLINK_TIME; ///< Positive: blinking, in real time; negative: quiet, in game time.

protected:
    void RegisterMembers(cMemberTable& members) const override;

    /// The sun's colours and position, which light it had, the sight table and the camera.
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

    uint32_t GetSyncChecksum() const override;

private:
    void RegisterTicks();
    void SizeEmpireArrays();
    void CreateCamera();
    void ReadPointLight(const cIASection& section);
    void ReadDirectionalLight(const cIASection& section);
    void CreateDefaultLight();
    void CreatePointLights();
    void CreateSunLights(); ///< "SUN" at the sun's position and its twin for the planets, leaving the position be.
    void CreateDirectionalLight();
    void ScaleSunColors();
    void TurnCameraToGroupsOf(const cEmpire& empire);

    std::unique_ptr<cScene> m_Scene;
    std::unique_ptr<cSimulatedPointLight> m_SunPointLight;    ///< "SUN", in light group 1.
    std::unique_ptr<cSimulatedPointLight> m_PlanetSunLight;   ///< "SUN_FOR_PLANET" in the plane z = 0, group 2.
    std::unique_ptr<cDirectionalLight> m_SunDirectionalLight; ///< "DIRECTIONAL", in groups 1 and 2.
    cCameraEntity* m_CameraEntity = nullptr; ///< Filed with the other entities, which the world ends with it.
};
