#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// Whether the shown system's camera rests, and how it approaches its targets.

namespace CameraStateAnswers
{
bool IsStill();
bool IsRotationStopped();
} // namespace CameraStateAnswers

/// ISCAMERASTOPT(): the camera has reached its targets and lost its momentum. This machine's own answer.
using cScriptIsCameraStopt = tScriptAnswer<"ISCAMERASTOPT", CameraStateAnswers::IsStill>;
/// ISCAMERAROTSTOPT(): the same for its distance, turn and pitch, whatever its target point does.
using cScriptIsCameraRotStopt = tScriptAnswer<"ISCAMERAROTSTOPT", CameraStateAnswers::IsRotationStopped>;

/// LINEARCAMERAON, LINEARCAMERAOFF: the camera speeds up towards its targets and brakes into them, or again covers a
/// share of what is left at each tick. The statements take no parameters.
template <bool Linear> class tScriptLinearCamera : public tScriptForms<tScriptLinearCamera<Linear>>
{
public:
    static constexpr auto NAME = Linear ? "LINEARCAMERAON" : "LINEARCAMERAOFF";
    static constexpr std::array<std::string_view, 0> PARAMETERS = {};
    using tScriptForms<tScriptLinearCamera<Linear>>::tScriptForms;

    void Run(const typename tScriptLinearCamera::cValues& values, eScriptForm form);
};
using cScriptLinearCameraOn = tScriptLinearCamera<true>;
using cScriptLinearCameraOff = tScriptLinearCamera<false>;
