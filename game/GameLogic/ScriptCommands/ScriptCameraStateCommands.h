#pragma once

#include "game/Script/ScriptCommand.h"

// Whether the shown system's camera rests, and how it approaches its targets.

/// ISCAMERASTOPT(): the camera has reached its targets and lost its momentum. This machine's own answer.
class cScriptIsCameraStopt : public cScriptCommand
{
public:
    static constexpr auto NAME = "ISCAMERASTOPT";
    explicit cScriptIsCameraStopt(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Bool}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// ISCAMERAROTSTOPT(): the same for its distance, turn and pitch, whatever its target point does.
class cScriptIsCameraRotStopt : public cScriptCommand
{
public:
    static constexpr auto NAME = "ISCAMERAROTSTOPT";
    explicit cScriptIsCameraRotStopt(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Bool}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// LINEARCAMERAON: the camera speeds up towards its targets and brakes into them.
class cScriptLinearCameraOn : public cScriptCommand
{
public:
    static constexpr auto NAME = "LINEARCAMERAON";
    explicit cScriptLinearCameraOn(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {None}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;
};

/// LINEARCAMERAOFF: the camera covers a share of what is left at each tick again.
class cScriptLinearCameraOff : public cScriptCommand
{
public:
    static constexpr auto NAME = "LINEARCAMERAOFF";
    explicit cScriptLinearCameraOff(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {None}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;
};
