#pragma once

#include "game/Script/ScriptCommand.h"

// What mission scripts ask about the game, the level and their timers. Function forms; the statements of the two timer
// queries evaluate their "timerid" and change nothing.

/// GETACTSOLARSYSTEM(): the identifier of the solar system shown. This machine's own answer.
class cScriptGetActSolarSystem : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETACTSOLARSYSTEM";
    explicit cScriptGetActSolarSystem(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETCAMPAIGNMODE(): 0 or 1 for the two campaigns, 2 otherwise.
class cScriptGetCampaign : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETCAMPAIGNMODE";
    explicit cScriptGetCampaign(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETDIFFICULTLEVEL(): 0, 1 or 2.
class cScriptGetDifficultLevel : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETDIFFICULTLEVEL";
    explicit cScriptGetDifficultLevel(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETLEVELNR(): the level's number.
class cScriptGetLevelNr : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETLEVELNR";
    explicit cScriptGetLevelNr(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETMTIME(): milliseconds of real time, which go on while the game is paused. This machine's own answer.
class cScriptGetMTime : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETMTIME";
    explicit cScriptGetMTime(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETRNDEVENTPROBABILITY(): the random-events setting.
class cScriptGetRndEventProbability : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETRNDEVENTPROBABILITY";
    explicit cScriptGetRndEventProbability(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETSKIPANIMATION(): the SkipScriptAnimation switch, as 1 or 0.
class cScriptGetSkipAnimation : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETSKIPANIMATION";
    explicit cScriptGetSkipAnimation(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETVALUE2DIFFICULTY(a, b, c): a, b or c by the difficulty level; b for any other level.
class cScriptGetValue2Difficulty : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETVALUE2DIFFICULTY";
    explicit cScriptGetValue2Difficulty(CScriptFunctions& registry)
        : cScriptCommand(registry, NAME, {Number, Number, Number, Number})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETTIMER(timer): the count of the script's timer of that name, -1 for none.
class cScriptGetTimer : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETTIMER";
    explicit cScriptGetTimer(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;
};

/// GETTIMERREMAINING(timer): what is left of the timer's limit, its count without one; -1 for none.
class cScriptGetTimerRemaining : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETTIMERREMAINING";
    explicit cScriptGetTimerRemaining(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;
};
