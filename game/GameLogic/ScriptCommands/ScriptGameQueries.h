#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// What mission scripts ask about the game, the level and their timers. Function forms; the statements of the two timer
// queries evaluate their "timerid" and change nothing.

namespace GameAnswers
{
CString ActiveSolarSystem();
float CampaignMode();
float DifficultyLevel();
float LevelNumber();
float Milliseconds();
float RandomEventProbability();
float SkipAnimation();
float ValueByDifficulty(float easy, float normal, float hard);
} // namespace GameAnswers

/// GETACTSOLARSYSTEM(): the identifier of the solar system shown. This machine's own answer.
using cScriptGetActSolarSystem = tScriptAnswer<"GETACTSOLARSYSTEM", GameAnswers::ActiveSolarSystem>;
/// GETCAMPAIGNMODE(): 0 or 1 for the two campaigns, 2 otherwise.
using cScriptGetCampaign = tScriptAnswer<"GETCAMPAIGNMODE", GameAnswers::CampaignMode>;
/// GETDIFFICULTLEVEL(): 0, 1 or 2.
using cScriptGetDifficultLevel = tScriptAnswer<"GETDIFFICULTLEVEL", GameAnswers::DifficultyLevel>;
/// GETLEVELNR(): the level's number.
using cScriptGetLevelNr = tScriptAnswer<"GETLEVELNR", GameAnswers::LevelNumber>;
/// GETMTIME(): milliseconds of real time, which go on while the game is paused. This machine's own answer.
using cScriptGetMTime = tScriptAnswer<"GETMTIME", GameAnswers::Milliseconds>;
/// GETRNDEVENTPROBABILITY(): the random-events setting.
using cScriptGetRndEventProbability = tScriptAnswer<"GETRNDEVENTPROBABILITY", GameAnswers::RandomEventProbability>;
/// GETSKIPANIMATION(): the SkipScriptAnimation switch, as 1 or 0.
using cScriptGetSkipAnimation = tScriptAnswer<"GETSKIPANIMATION", GameAnswers::SkipAnimation>;
/// GETVALUE2DIFFICULTY(a, b, c): a, b or c by the difficulty level; b for any other level.
using cScriptGetValue2Difficulty = tScriptAnswer<"GETVALUE2DIFFICULTY", GameAnswers::ValueByDifficulty>;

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
