#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

#include <optional>

class cCameraEntity;
class cSpaceEntity;

// The game camera of the solar system on view, as scripts stage it: its distance, pitch, rotation and the point it
// looks at, set outright, relative to the targets set before, or from an object's heading; following an object,
// and turning by itself. Every command sets targets, which the camera approaches on its own steps, also while the
// game is paused; none of them is part of the game's state, which the player's camera is not either.
//
// Each setter ends with a flag, true by default: true moves there at the given speed, in thousandths of the rest a
// step, false jumps. Each switches the camera to looking at its point first.
//
//     <command name="TCAMSETROT" rotation="90" speed="50"/>     TCAMSETROT(90, 50, TRUE)

/// What one setter does with its value: set the target at a speed, or jump to it.
struct cTCamDistanceRow
{
    static constexpr auto NAME = "TCAMSETDIST";
    static constexpr auto VALUE = "distance";
    static constexpr float DEFAULT_SPEED = 0;
    using tValue = float;
    static void Approach(cCameraEntity& camera, float value, float speed);
    static void Jump(cCameraEntity& camera, float value);
};
struct cTCamDistanceByRow
{
    static constexpr auto NAME = "TCAMSETDISTREL";
    static constexpr auto VALUE = "distance";
    static constexpr float DEFAULT_SPEED = 0;
    using tValue = float;
    static void Approach(cCameraEntity& camera, float delta, float speed);
    static void Jump(cCameraEntity& camera, float delta);
};
struct cTCamPitchRow
{
    static constexpr auto NAME = "TCAMSETPITCH";
    static constexpr auto VALUE = "pitch";
    static constexpr float DEFAULT_SPEED = 0;
    using tValue = float;
    static void Approach(cCameraEntity& camera, float value, float speed);
    static void Jump(cCameraEntity& camera, float value);
};
struct cTCamPitchByRow
{
    static constexpr auto NAME = "TCAMSETPITCHREL";
    static constexpr auto VALUE = "pitch";
    static constexpr float DEFAULT_SPEED = 0;
    using tValue = float;
    static void Approach(cCameraEntity& camera, float delta, float speed);
    static void Jump(cCameraEntity& camera, float delta);
};
struct cTCamRotationRow
{
    static constexpr auto NAME = "TCAMSETROT";
    static constexpr auto VALUE = "rotation";
    static constexpr float DEFAULT_SPEED = 0;
    using tValue = float;
    static void Approach(cCameraEntity& camera, float value, float speed);
    static void Jump(cCameraEntity& camera, float value);
};
struct cTCamRotationByRow
{
    static constexpr auto NAME = "TCAMSETROTREL";
    static constexpr auto VALUE = "rotation";
    static constexpr float DEFAULT_SPEED = 0;
    using tValue = float;
    static void Approach(cCameraEntity& camera, float delta, float speed);
    static void Jump(cCameraEntity& camera, float delta);
};
/// The point looked at. Without "speed" the statement moves at the camera's own speed for its point, 60.
struct cTCamPositionRow
{
    static constexpr auto NAME = "TCAMSETPOS";
    static constexpr auto VALUE = "position";
    static constexpr auto GRADUAL = "notinstant";
    static constexpr float DEFAULT_SPEED = 60;
    using tValue = tVec3<float>;
    static void Approach(cCameraEntity& camera, const tVec3<float>& value, float speed);
    static void Jump(cCameraEntity& camera, const tVec3<float>& value);
};
struct cTCamPositionByRow
{
    static constexpr auto NAME = "TCAMSETPOSREL";
    static constexpr auto VALUE = "position";
    static constexpr float DEFAULT_SPEED = 60;
    using tValue = tVec3<float>;
    static void Approach(cCameraEntity& camera, const tVec3<float>& delta, float speed);
    static void Jump(cCameraEntity& camera, const tVec3<float>& delta);
};

/// TCAMSETDIST, TCAMSETDISTREL, TCAMSETPITCH, TCAMSETPITCHREL, TCAMSETROT, TCAMSETROTREL, TCAMSETPOS and
/// TCAMSETPOSREL: (value, speed, gradual). The relative ones add to the targets set before, reached or not.
template <class Row> class tScriptTCamSet : public tScriptForms<tScriptTCamSet<Row>, typename Row::tValue, float, bool>
{
public:
    static constexpr auto NAME = Row::NAME;
    static constexpr std::string_view GRADUAL = [] {
        if constexpr (requires { Row::GRADUAL; })
            return std::string_view(Row::GRADUAL);
        else
            return std::string_view("instant");
    }();
    static constexpr std::array<std::string_view, 3> PARAMETERS = {Row::VALUE, "speed", GRADUAL};
    using cValues = std::tuple<typename Row::tValue, float, bool>;
    using tScriptForms<tScriptTCamSet<Row>, typename Row::tValue, float, bool>::tScriptForms;
    static cValues Defaults() { return {typename Row::tValue{}, Row::DEFAULT_SPEED, true}; }
    void Run(const cValues& values, eScriptForm form);
};
using cScriptTCamSetDist = tScriptTCamSet<cTCamDistanceRow>;
using cScriptTCamSetDistRel = tScriptTCamSet<cTCamDistanceByRow>;
using cScriptTCamSetPitch = tScriptTCamSet<cTCamPitchRow>;
using cScriptTCamSetPitchRel = tScriptTCamSet<cTCamPitchByRow>;
using cScriptTCamSetRot = tScriptTCamSet<cTCamRotationRow>;
using cScriptTCamSetRotRel = tScriptTCamSet<cTCamRotationByRow>;
using cScriptTCamSetPos = tScriptTCamSet<cTCamPositionRow>;
using cScriptTCamSetPosRel = tScriptTCamSet<cTCamPositionByRow>;

/// TCAMSETPOSENTITY (object, speed, gradual): the camera looks at where the object is now, and does not follow it.
class cScriptTCamSetPosEntity : public tScriptForms<cScriptTCamSetPosEntity, CString, float, bool>
{
public:
    static constexpr auto NAME = "TCAMSETPOSENTITY";
    static constexpr std::array<std::string_view, 3> PARAMETERS = {"entityid", "speed", "instant"};
    using tScriptForms::tScriptForms;
    static cValues Defaults() { return {CString(), cTCamPositionRow::DEFAULT_SPEED, true}; }
    void Run(const cValues& values, eScriptForm form);
};

/// TCAMSETPITCHENTITY (object, pitch, speed, gradual): the pitch plus the object's climb; a group's first ship
/// stands for it. An object that is not there, a group without ships or a heading straight up or down leaves the
/// pitch as given.
class cScriptTCamSetPitchEntity : public tScriptForms<cScriptTCamSetPitchEntity, CString, float, float, bool>
{
public:
    static constexpr auto NAME = "TCAMSETPITCHENTITY";
    static constexpr std::array<std::string_view, 4> PARAMETERS = {"entityid", "pitch", "speed", "instant"};
    using tScriptForms::tScriptForms;
    static cValues Defaults() { return {CString(), 0.0F, 50.0F, true}; }
    void Run(const cValues& values, eScriptForm form);
};

/// TCAMSETROTENTITY (object, rotation, speed, gradual): the object's heading round the vertical plus the rotation,
/// both negated for a heading towards -y; 180 looks from behind it. Without the object nothing changes.
class cScriptTCamSetRotEntity : public tScriptForms<cScriptTCamSetRotEntity, CString, float, float, bool>
{
public:
    static constexpr auto NAME = "TCAMSETROTENTITY";
    static constexpr std::array<std::string_view, 4> PARAMETERS = {"entityid", "rotation", "speed", "instant"};
    using tScriptForms::tScriptForms;
    static cValues Defaults() { return {CString(), 0.0F, 50.0F, true}; }
    void Run(const cValues& values, eScriptForm form);
};

/// TCAMGETDIST, TCAMGETPITCH and TCAMGETROT: the camera's present distance, pitch and rotation, not its targets;
/// 0 without a camera.
template <int Which> class tScriptTCamGet : public tScriptQuery<tScriptTCamGet<Which>, float>
{
public:
    static constexpr auto NAME = Which == 0 ? "TCAMGETDIST" : Which == 1 ? "TCAMGETPITCH" : "TCAMGETROT";
    using tScriptQuery<tScriptTCamGet<Which>, float>::tScriptQuery;
    static float Run(const std::tuple<>& values);
};
using cScriptTCamGetDist = tScriptTCamGet<0>;
using cScriptTCamGetPitch = tScriptTCamGet<1>;
using cScriptTCamGetRot = tScriptTCamGet<2>;

/// TCAMFOLLOW (object, rotation lock, speed, gradual): the camera goes to the object, and the star map keeps it
/// there as the object moves while game time runs; it does not take a planet. The lock is only kept.
class cScriptTCamFollow : public tScriptForms<cScriptTCamFollow, CString, bool, float, bool>
{
public:
    static constexpr auto NAME = "TCAMFOLLOW";
    static constexpr std::array<std::string_view, 4> PARAMETERS = {"entityid", "rotlock", "speed", "instant"};
    using tScriptForms::tScriptForms;
    static cValues Defaults() { return {CString(), false, 50.0F, true}; }
    void Run(const cValues& values, eScriptForm form);
};

/// TCAMFOLLOWOFF: the camera stays where it is and no longer follows; the star map keeps the object for later.
class cScriptTCamFollowOff : public tScriptForms<cScriptTCamFollowOff>
{
public:
    static constexpr auto NAME = "TCAMFOLLOWOFF";
    static constexpr std::array<std::string_view, 0> PARAMETERS = {};
    using tScriptForms::tScriptForms;
    void Run(const cValues& values, eScriptForm form);
};

/// TCAMCONTROT (speed): the camera turns by itself round its point, in thousandths of a degree a step, 100 steps a
/// second; a statement without "speed" resumes the speed it had.
class cScriptTCamContRot : public cScriptCommand
{
public:
    static constexpr auto NAME = "TCAMCONTROT";
    explicit cScriptTCamContRot(CScriptFunctions& registry);
    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;
};

/// TCAMCONTROTOFF and TCAMSTOPCONTROT: the turning ends; the second also switches the camera to looking at its point.
template <bool Stop> class tScriptTCamContRotOff : public tScriptForms<tScriptTCamContRotOff<Stop>>
{
public:
    static constexpr auto NAME = Stop ? "TCAMSTOPCONTROT" : "TCAMCONTROTOFF";
    static constexpr std::array<std::string_view, 0> PARAMETERS = {};
    using tScriptForms<tScriptTCamContRotOff<Stop>>::tScriptForms;
    void Run(const std::tuple<>& values, eScriptForm form);
};
using cScriptTCamContRotOff = tScriptTCamContRotOff<false>;
using cScriptTCamStopContRot = tScriptTCamContRotOff<true>;

/// What the entity commands take of a heading: the angle between it and its shadow on the horizontal plane, 0 to
/// 90 degrees, and between that shadow and +x, 0 to 180, with the signs of its z and y. None for a heading straight
/// up or down. The cosines are held within -1 and 1, which rounding can pass.
struct cHeadingAngles
{
    float m_Climb = 0;
    float m_Bearing = 0;
    bool m_Down = false;
    bool m_TowardsMinusY = false;
};
std::optional<cHeadingAngles> GetHeadingAngles(const tVec3<float>& heading);
