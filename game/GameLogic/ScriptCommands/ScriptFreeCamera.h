#pragma once

#include "game/GameLogic/ScriptCommands/ScriptCameraStaging.h"

// The game camera as a free camera, whose position is the eye, at the script's own speeds. Each command first
// makes it one, keeping the view. A speed s moves the value by s/1000 of what is left at each of the camera's 100
// steps a second: 0 never arrives, 1000 arrives at the next step. An "instant" false moves at once, whatever the
// speed. A relative change counts from where the camera is going, not from where it is.
//
//     <command name="FCAMSETPOS" position="VECTOR(0, -4000, 800)" speed="20"/>     FCAMSETROTREL(90, 30, true)

/// FCAMSETPOS, FCAMSETROT, FCAMSETPITCH and their ...REL forms (value, speed, instant).
template <class Row>
class tScriptFreeCameraSet
    : public tScriptForms<tScriptFreeCameraSet<Row>, typename Row::cQuantity::cValue, float, bool>
{
public:
    static constexpr auto NAME = Row::NAME;
    static constexpr std::array<std::string_view, 3> PARAMETERS = {Row::PARAMETER, "speed", "instant"};
    using tScriptForms<tScriptFreeCameraSet<Row>, typename Row::cQuantity::cValue, float, bool>::tScriptForms;

    static typename tScriptFreeCameraSet::cValues Defaults() { return {typename Row::cQuantity::cValue{}, 0.0F, true}; }
    void Run(const typename tScriptFreeCameraSet::cValues& values, eScriptForm form);
};

template <class Quantity, bool Relative, const char* Name, const char* Parameter> struct tFreeCameraRow
{
    using cQuantity = Quantity;
    static constexpr bool RELATIVE = Relative;
    static constexpr auto NAME = Name;
    static constexpr std::string_view PARAMETER = Parameter;
};

namespace FreeCameraNames
{
inline constexpr char POSITION[] = "position";
inline constexpr char ROTATION[] = "rotation";
inline constexpr char PITCH[] = "pitch";
inline constexpr char SET_POS[] = "FCAMSETPOS";
inline constexpr char SET_POS_REL[] = "FCAMSETPOSREL";
inline constexpr char SET_ROT[] = "FCAMSETROT";
inline constexpr char SET_ROT_REL[] = "FCAMSETROTREL";
inline constexpr char SET_PITCH[] = "FCAMSETPITCH";
inline constexpr char SET_PITCH_REL[] = "FCAMSETPITCHREL";
} // namespace FreeCameraNames

using cScriptFCamSetPos =
    tScriptFreeCameraSet<tFreeCameraRow<cCameraPosition, false, FreeCameraNames::SET_POS, FreeCameraNames::POSITION>>;
using cScriptFCamSetPosRel = tScriptFreeCameraSet<
    tFreeCameraRow<cCameraPosition, true, FreeCameraNames::SET_POS_REL, FreeCameraNames::POSITION>>;
using cScriptFCamSetRot =
    tScriptFreeCameraSet<tFreeCameraRow<cCameraRotation, false, FreeCameraNames::SET_ROT, FreeCameraNames::ROTATION>>;
using cScriptFCamSetRotRel = tScriptFreeCameraSet<
    tFreeCameraRow<cCameraRotation, true, FreeCameraNames::SET_ROT_REL, FreeCameraNames::ROTATION>>;
using cScriptFCamSetPitch =
    tScriptFreeCameraSet<tFreeCameraRow<cCameraPitch, false, FreeCameraNames::SET_PITCH, FreeCameraNames::PITCH>>;
using cScriptFCamSetPitchRel =
    tScriptFreeCameraSet<tFreeCameraRow<cCameraPitch, true, FreeCameraNames::SET_PITCH_REL, FreeCameraNames::PITCH>>;

/// FCAMFOLLOW (object, rotation lock, speed): the free camera keeps turning towards the object, its eye staying
/// where it is. The lock and the speed are read and change nothing; an object that is not there changes nothing.
class cScriptFCamFollow : public tScriptForms<cScriptFCamFollow, CString, bool, float>
{
public:
    static constexpr auto NAME = "FCAMFOLLOW";
    static constexpr std::array<std::string_view, 3> PARAMETERS = {"entityid", "rotlock", "speed"};
    using tScriptForms::tScriptForms;

    static cValues Defaults() { return {CString(), false, 50.0F}; }
    void Run(const cValues& values, eScriptForm form);
};

/// FCAMFOLLOWOFF: the free camera stops turning towards what it followed and stays where it stands.
class cScriptFCamFollowOff : public cScriptCommand
{
public:
    static constexpr auto NAME = "FCAMFOLLOWOFF";
    explicit cScriptFCamFollowOff(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {None}) {}

    bool smtEvalFunc(std::span<const cScriptValue>, cScriptValue&) override;
    void Execute(const cScriptParameters&) override;
};
