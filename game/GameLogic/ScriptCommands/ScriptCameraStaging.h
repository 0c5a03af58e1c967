#pragma once

#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// Staging the star map's view: the game camera of the solar system on view moved, turned, tilted, zoomed, set
// spinning or following an object, and the animation mode switched. An "instant" that is true or left out moves
// the camera gradually, false at once; the commands named ...INSTANT always move at once. Objects are found dead or
// alive. Nothing of it is part of the state that the machines of a network game compare.
//
//     <command name="CAMERAFOLLOWROT" entityid="'Wing1'" rotate="45"/>     CAMERASETDIST(3000, false)

/// What a camera command sets: a target, with its flag, its speed and its setter, and how fast a gradual move goes
/// (a whole number, which every compiler takes as a template argument).
template <class Value, Value cCameraEntity::*TargetMember, bool cCameraEntity::*FlagMember,
          float cCameraEntity::*SpeedMember, auto Setter, int GradualSpeed>
struct tCameraQuantity
{
    using cValue = Value;
    static constexpr float GRADUAL_SPEED = static_cast<float>(GradualSpeed);
    static void SetTarget(cCameraEntity& camera, const cValue& value, float speed) { (camera.*Setter)(value, speed); }
    static const cValue& Target(const cCameraEntity& camera) { return camera.*TargetMember; }
    static bool& Flag(cCameraEntity& camera) { return camera.*FlagMember; }
    static float& Speed(cCameraEntity& camera) { return camera.*SpeedMember; }
};
using cCameraPosition = tCameraQuantity<tVec3<float>, &cCameraEntity::m_PosTarget, &cCameraEntity::m_PosTargetFlag,
                                        &cCameraEntity::m_PosTargetSpeed, &cCameraEntity::SetPosTarget, 60>;
using cCameraDistance = tCameraQuantity<float, &cCameraEntity::m_DistanceTarget, &cCameraEntity::m_DistanceTargetFlag,
                                        &cCameraEntity::m_DistanceTargetSpeed, &cCameraEntity::SetDistanceTarget, 50>;
using cCameraRotation = tCameraQuantity<float, &cCameraEntity::m_RotateTarget, &cCameraEntity::m_RotateTargetFlag,
                                        &cCameraEntity::m_RotateTargetSpeed, &cCameraEntity::SetRotateTarget, 50>;
using cCameraPitch = tCameraQuantity<float, &cCameraEntity::m_PitchTarget, &cCameraEntity::m_PitchTargetFlag,
                                     &cCameraEntity::m_PitchTargetSpeed, &cCameraEntity::SetPitchTarget, 50>;

/// Gradually, the target at the quantity's own speed; at once, the pending move given up and the target reached at
/// the camera's next step (which the target's own test may refuse, leaving the quantity where it is).
template <class Quantity>
void SetCameraQuantity(cCameraEntity& camera, const typename Quantity::cValue& value, bool gradually);

/// CAMERAPOSSET, CAMERASETDIST, CAMERASETROT, CAMERASETPITCH (value, instant), and their ...INSTANT forms (value):
/// the point looked at, the distance, the heading and the pitch. The camera's mode and following stay.
template <class Row>
class tScriptCameraSet : public tScriptForms<tScriptCameraSet<Row>, typename Row::cQuantity::cValue, bool>
{
public:
    static constexpr auto NAME = Row::NAME;
    static constexpr std::array<std::string_view, 2> PARAMETERS = {Row::PARAMETER, "instant"};
    using tScriptForms<tScriptCameraSet<Row>, typename Row::cQuantity::cValue, bool>::tScriptForms;

    static typename tScriptCameraSet::cValues Defaults() { return {typename Row::cQuantity::cValue{}, true}; }
    void Run(const typename tScriptCameraSet::cValues& values, eScriptForm form);
};
template <class Row>
class tScriptCameraSetInstant : public tScriptForms<tScriptCameraSetInstant<Row>, typename Row::cQuantity::cValue>
{
public:
    static constexpr auto NAME = Row::INSTANT_NAME;
    static constexpr std::array<std::string_view, 1> PARAMETERS = {Row::PARAMETER};
    using tScriptForms<tScriptCameraSetInstant<Row>, typename Row::cQuantity::cValue>::tScriptForms;

    void Run(const typename tScriptCameraSetInstant::cValues& values, eScriptForm form);
};

struct cCameraPosSetRow
{
    using cQuantity = cCameraPosition;
    static constexpr auto NAME = "CAMERAPOSSET";
    static constexpr auto INSTANT_NAME = "CAMERAPOSSETINSTANT";
    static constexpr std::string_view PARAMETER = "position";
};
struct cCameraSetDistRow
{
    using cQuantity = cCameraDistance;
    static constexpr auto NAME = "CAMERASETDIST";
    static constexpr auto INSTANT_NAME = "CAMERASETDISTINSTANT";
    static constexpr std::string_view PARAMETER = "distance";
};
struct cCameraSetRotRow
{
    using cQuantity = cCameraRotation;
    static constexpr auto NAME = "CAMERASETROT";
    static constexpr auto INSTANT_NAME = "CAMERASETROTINSTANT";
    static constexpr std::string_view PARAMETER = "rotate";
};
struct cCameraSetPitchRow
{
    using cQuantity = cCameraPitch;
    static constexpr auto NAME = "CAMERASETPITCH";
    static constexpr auto INSTANT_NAME = "CAMERASETPITCHINSTANT";
    static constexpr std::string_view PARAMETER = "pitch";
};
using cScriptCameraPosSet = tScriptCameraSet<cCameraPosSetRow>;
using cScriptCameraPosSetInstant = tScriptCameraSetInstant<cCameraPosSetRow>;
using cScriptCameraSetDist = tScriptCameraSet<cCameraSetDistRow>;
using cScriptCameraSetDistInstant = tScriptCameraSetInstant<cCameraSetDistRow>;
using cScriptCameraSetRot = tScriptCameraSet<cCameraSetRotRow>;
using cScriptCameraSetRotInstant = tScriptCameraSetInstant<cCameraSetRotRow>;
using cScriptCameraSetPitch = tScriptCameraSet<cCameraSetPitchRow>;
using cScriptCameraSetPitchInstant = tScriptCameraSetInstant<cCameraSetPitchRow>;

/// CAMERASPEEDROT (speed, instant): sets the camera spinning, slowing down by itself; "instant" changes nothing.
class cScriptCameraSpeedRot : public tScriptForms<cScriptCameraSpeedRot, float, bool>
{
public:
    static constexpr auto NAME = "CAMERASPEEDROT";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"speed", "instant"};
    using tScriptForms::tScriptForms;

    static cValues Defaults() { return {0.0F, true}; }
    void Run(const cValues& values, eScriptForm form);
};

/// CAMERAPOSSETRELATIVE (object, offset, instant): the point looked at goes to the object's position plus the
/// offset ("position" in the statement).
class cScriptCameraPosSetRelative : public tScriptForms<cScriptCameraPosSetRelative, CString, tVec3<float>, bool>
{
public:
    static constexpr auto NAME = "CAMERAPOSSETRELATIVE";
    static constexpr auto UNIT = "Script/ScriptCameraPosSetRelative";
    static constexpr std::array<std::string_view, 3> PARAMETERS = {"entityid", "position", "instant"};
    using tScriptForms::tScriptForms;

    static cValues Defaults() { return {CString(), tVec3<float>(), true}; }
    void Run(const cValues& values, eScriptForm form);
};

/// CAMERAPOSSETRELATIVEINSTANT (object, offset): the camera circles the object again and looks at it from its
/// position plus the offset, at once, every pending move given up. The function form answers false for an object
/// that is not there.
class cScriptCameraPosSetRelativeInstant
    : public tScriptForms<cScriptCameraPosSetRelativeInstant, CString, tVec3<float>>
{
public:
    static constexpr auto NAME = "CAMERAPOSSETRELATIVEINSTANT";
    static constexpr auto UNIT = "Script/ScriptCameraPosSetRelativeInstant";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"entityid", "position"};
    using tScriptForms::tScriptForms;

    bool Run(const cValues& values, eScriptForm form);
};

/// CAMERAFOLLOWPOS (object, offset, instant): the camera follows the object, moving to its position plus the
/// offset, and so does the star map, which takes over the point looked at (not for a planet). Both forms log an
/// object that is not there.
class cScriptCameraFollowPos : public tScriptForms<cScriptCameraFollowPos, CString, tVec3<float>, bool>
{
public:
    static constexpr auto NAME = "CAMERAFOLLOWPOS";
    static constexpr auto UNIT = "Script/ScriptCameraFollowPos";
    static constexpr std::array<std::string_view, 3> PARAMETERS = {"entityid", "offset", "instant"};
    using tScriptForms::tScriptForms;

    static cValues Defaults() { return {CString(), tVec3<float>(), true}; }
    void Run(const cValues& values, eScriptForm form);
};

namespace CameraStagingActions
{
void CameraFollowPosInstant(eScriptForm form, const CString& identifier, const tVec3<float>& offset);
} // namespace CameraStagingActions

/// CAMERAFOLLOWPOSINSTANT (object, offset): the camera becomes a free camera whose eye stands at once at the
/// object's position plus the offset, and the star map turns it towards the object as it goes.
using cScriptCameraFollowPosInstant =
    tScriptAction<"CAMERAFOLLOWPOSINSTANT", CameraStagingActions::CameraFollowPosInstant, "entityid", "offset">;

/// CAMERAFOLLOWROT (object, heading, instant): the camera swings to the object at the heading, at 3.2 times its size
/// for a group and 4 times for anything else, and the star map selects it alone and follows it.
class cScriptCameraFollowRot : public tScriptForms<cScriptCameraFollowRot, CString, float, bool>
{
public:
    static constexpr auto NAME = "CAMERAFOLLOWROT";
    static constexpr auto UNIT = "Script/ScriptCameraFollowRot";
    static constexpr std::array<std::string_view, 3> PARAMETERS = {"entityid", "rotate", "instant"};
    using tScriptForms::tScriptForms;

    static cValues Defaults() { return {CString(), 0.0F, true}; }
    void Run(const cValues& values, eScriptForm form);
};

/// CAMERAGETPOS: where the camera is going, or was last sent, rather than where it is.
class cScriptCameraGetPos : public tScriptQuery<cScriptCameraGetPos, tVec3<float>>
{
public:
    static constexpr auto NAME = "CAMERAGETPOS";
    using tScriptQuery::tScriptQuery;

    static tVec3<float> Run(const cValues& values);
};

/// ANIMMODEON and ANIMMODEOFF: the world enters or leaves the animation mode of scripted scenes (cWorld::SetAnimMode),
/// the star map folding its panels away and hiding the cursor meanwhile; leaving brings back its zoomed-out view.
template <bool On> class tScriptAnimMode : public cScriptCommand
{
public:
    static constexpr auto NAME = On ? "ANIMMODEON" : "ANIMMODEOFF";
    explicit tScriptAnimMode(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {eScriptType::None}) {}

    bool smtEvalFunc(std::span<const cScriptValue>, cScriptValue&) override;
    void Execute(const cScriptParameters&) override;
};
using cScriptAnimModeOn = tScriptAnimMode<true>;
using cScriptAnimModeOff = tScriptAnimMode<false>;
