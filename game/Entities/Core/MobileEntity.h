#pragma once

#include "COMMON/Math/Rotation.h"
#include "game/Entities/Core/BaseMobileEntity.h"
#include "game/Entities/Core/ControllableEntity.h"

#include <array>
#include <cstdint>
#include <vector>

class cInvention;

/// What the movement controller takes, for one call, from the group that the entity flies in and from the target that
/// it attacks. An entity that is no ship takes the defaults.
struct cMovementInputs
{
    bool m_IsShip = false;      ///< Only a ship lands.
    bool m_InTransit = false;   ///< In hyperspace it keeps the offset from the node it left until it comes out.
    bool m_SpecialMove = false; ///< It slides straight at its steering point without turning.
    bool m_InGroup = false;     ///< The rest counts only in a group.
    float m_SpeedBoostMultiplier = 1.0f;
    float m_ShipSpeed = 0.0f;         ///< Percent.
    float m_ShipSpeed2 = 0.0f;        ///< Percent.
    float m_ShipSpeedAbsolute = 0.0f; ///< Speed units.
    float m_ShipTurn = 0.0f;          ///< Percent.
    float m_DrivePercent = 100.0f;    ///< The group's drive condition.
    bool m_HasAutoAttackTarget = false;
    float m_TargetSpeed = 0.0f;              ///< Of the attacked target; read only while the entity moves.
    bool m_Engaged = false;                  ///< The target is within reach and the group may engage; the same.
    tVec3<float> m_AutoAttackPoint{0, 0, 0}; ///< Where it faces the target while idle.
};

/// Everything that moves under orders: ships, the special kinds, drones and mines. Its movement controller steers at
/// its target or a point ahead of its place in the formation, turns, rolls, accelerates and brakes, lands on a planet
/// and plays the model's start/stop and looping animations.
class cMobileEntity : public cControllableEntity
{
    DECLARE_PRODUCT(cMobileEntity, cControllableEntity, 41);
    using cDefinition = cBaseMobileEntity;

    /// What MoveMode holds. It is saved as one byte.
    enum eMoveMode : bool
    {
        MOVE_MODE_IDLE = false,
        MOVE_MODE_MOVING = true
    };

    /// Where a movement order with no target stands.
    static constexpr float NO_TARGET = 100000000.0f;

    cMobileEntity();
    ~cMobileEntity() override;

    /// Loads the type's model as an animated one, then binds as a controllable entity.
    void InitFromBase(const cBaseProduct& base) override;

    /// Hides the model outside the editor, and shows it to the owner and to the empires that see it by force.
    void ReadInstanceParameters(const cIASection& section) override;

    /// Also finds the looping tracks in the model.
    void FinishCreation() override;

    void StartScenario() override;

    /// Also false while it lands.
    bool IsAlive() const override;

    /// Also binds the owner's invention of the type's name and gives its pods to the entity's.
    void SetOwner(cEmpire* owner) override;

    /// Drawn when the player's empire sees it and it is neither hidden nor map-only, or when all units are forced
    /// visible.
    void UpdateHiddenState() override;

    /// Along its facing, at its speed.
    tVec3<float> GetVelocity() const override;
    float GetSpeed() const override;

    /// Also the movement controller, on the channel that the game's mode calls for.
    void SubscribeController() override;
    void UnsubscribeController() override;

    /// Within 100 of the target.
    bool IsNearTarget() const override;
    bool IsNearTargetOrIdle() const override;
    bool HasArrived() const override;

    /// False while hidden. The player's empire decides what is drawn.
    void SetVisibleTo(const cEmpire* empire, bool visible) override;

    /// The movement controller: one step of turning, rolling, speed and motion.
    virtual uint32_t ControllerRefresh();

    virtual float GetMaxSpeed() const { return m_MaxSpeed; }

    /// ForceVisible, whoever asks; the spy answers otherwise.
    virtual bool IsForcedVisibleTo(const cEmpire* empire) const;

    /// Its group and its target, as far as this call needs them.
    virtual cMovementInputs GetMovementInputs() const;

    /// An order to fly there. False, with nothing but the formation place changed, for the present target of a
    /// moving entity within 0.05.
    bool SetTargetPosition(const tVec3<float>& target);

    /// Also the formation place. True when that moved by 0.05 or more.
    bool SetTargetAndFormationPosition(const tVec3<float>& target, const tVec3<float>& formationPlace);

    /// Ends the order without the arrival event.
    void ClearTargetPosition();

    /// Inclusive.
    bool IsWithinTargetDistance(float distance) const;

    /// Also switches acceleration off.
    void SetMaxSpeed(float speed);

    const cBaseMobileEntity* GetBase() const { return static_cast<const cBaseMobileEntity*>(m_Base); }

    /// A looping animation of the model.
    struct cLoopTrack
    {
        int32_t m_Animation = 0;
        float m_Time = 0.0f;
    };

    // What the movement controller reads and writes at every step lies in two cache lines of its own, with the kept
    // part of the facing rotation after them; what only a landing or the owner's inventions need comes first.
    float m_LandingStartDistance = 0.0f;       ///< Saved; 0 until measured.
    float m_LandingPlanetSize = 0.0f;          ///< Saved.
    tVec3<float> m_LandingPlanetPos{0, 0, 0};  ///< Saved.
    bool m_ForceSelfDestroyAndLanding = false; ///< Saved.
    cInvention* m_Invention = nullptr;         ///< Saved; the owner's invention of the type. Not owned.

    alignas(64) std::vector<cLoopTrack> m_LoopTracks;
    float m_Speed = 0.0f;                                      ///< Saved.
    float m_TargetSpeed = 0.0f;                                ///< Saved.
    float m_WantedTargetSpeed = 0.0f;                          ///< Saved; what others take as its speed.
    float m_Roll = 0.0f;                                       ///< Saved; radians.
    float m_RollTarget = 0.0f;                                 ///< Saved.
    float m_StartStopAnimFrame = 0.0f;                         ///< Saved.
    float m_StartStopAnimFrameTarget = 0.0f;                   ///< Saved.
    float m_SpeedMultiplier = 1.0f;                            ///< Saved.
    float m_MaxSpeed = 0.0f;                                   ///< Saved.
    tVec3<float> m_TargetPos{NO_TARGET, NO_TARGET, NO_TARGET}; ///< Saved.
    tVec3<float> m_FormationPos{0, 0, 0};                      ///< Saved.
    tVec3<float> m_TargetDirection{0, 0, 0};                   ///< Saved; where an idle entity is to face.
    bool m_SelfDestroyAndLanding = false;                      ///< Saved; it lands, and goes when that ends.
    bool m_UnderProduction = false;                            ///< Saved; the controller does nothing.
    bool m_MoveMode = MOVE_MODE_IDLE;                          ///< Saved; an eMoveMode.
    bool m_FormationPosValid = false;                          ///< Saved.
    bool m_SetDirectionNeeded = false;                         ///< Saved.
    bool m_NoAccelerationMode = false;                         ///< Saved.

protected:
    void RegisterMembers(cMemberTable& members) const override;

    /// Also whether the movement controller runs.
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

private:
    struct cControllerCall;

    int ControllerChannel() const;
    float StartStopAnimLength() const;

    // The steps of the movement controller.
    void PlayLoopTracks(float dt);
    bool LandingStep(); ///< True when the landing has ended.
    /// Idle, standing, level, out of formation and with the start/stop animation played out: a step can only turn it.
    bool IsAtRest(const cControllerCall& call) const;
    /// The step of an entity at rest: the speed factors, the facing and the wanted direction, the turn, and the
    /// targets of roll and speed. Steering point, distances, roll, speed and motion would all stay as they are.
    void KeepFacing(cControllerCall& call);
    void TakeGroupFactors(cControllerCall& call);
    void FindSteeringPoint(cControllerCall& call);
    tVec3<float> FormationOffset() const;
    bool FindFacing(cControllerCall& call);
    /// The x axis of the model in the world, taken to unit length only when its scale lengthens it.
    tVec3<float> ModelFacing() const;
    /// The x axis of the model in the world as it stands, and the facing made from it.
    tVec3<float> ModelAxis() const;
    static tVec3<float> FacingOfAxis(const tVec3<float>& axis);
    void FindWantedDirection(cControllerCall& call);
    void Turn(const cControllerCall& call);
    /// The rotation that carries the forward axis onto the wanted direction, with the present roll.
    quat FacingRotation(const tVec3<float>& wanted);
    bool RollAccelerateAndMove(cControllerCall& call);
    bool IsStartStopAnimationSettled() const;
    void PlayStartStopAnimation();
    void SteerSpeed(cControllerCall& call);
    void ApproachTargetSpeed(float dt);

    /// Idle, the stopped pose, and the end-of-move event. False if a listener ended the entity.
    bool RunArrivalActions();
#ifndef NDEBUG
    /// The bits of what a step may change, for the checked build's comparisons.
    std::vector<uint32_t> StepStateBits() const;
#endif

    /// The part of the facing rotation that the wanted direction's cosine with the forward axis decides. An entity that
    /// holds a target in view keeps that cosine in one step of four while the rest of the direction moves.
    cAxisTurn m_KeptAxisTurn; ///< Not saved: a function of what it was made from.

    /// The facing rotation of the last turn, with the bits of the wanted direction and the roll that it was made from:
    /// a ship at rest that turns towards a target that stands asks for the same rotation at its next step.
    struct cKeptFacing
    {
        bool m_Known = false;
        std::array<uint32_t, 4> m_Source{}; ///< The direction's x, y and z, and the roll.
        quat m_Rotation;
    };
    cKeptFacing m_KeptFacing; ///< Not saved: a function of what it was made from.

    /// The bits of what the step of an entity at rest is made from, unless it is told a direction to take: its place,
    /// the model's x axis, which its facing is made from, whether it is a ship in a group, the group's speed factors,
    /// and the point it faces, if any.
    using cRestSource = std::array<uint32_t, 13>;
    static cRestSource RestSourceOf(const cControllerCall& call, const tVec3<float>& axis);

    /// The last step at rest that found the entity facing the wanted way, with what it was made from and the speed
    /// factor that it gave. A step at rest made from the same faces the same way and gives the same factor: a ship that
    /// stands before the enemy takes such a step in seven of ten.
    struct cKeptRest
    {
        bool m_Known = false;
        cRestSource m_Source{};
        float m_SpeedMultiplier = 1.0f;
    };
    cKeptRest m_KeptRest; ///< Not saved: a function of what it was made from.

    // What it asks of the world: the game's mode, the empires that see it by force, the owner's inventions.
    static bool IsSinglePlayerMode();
    void ShowToForcedEmpires();
    void BindInvention();
};
