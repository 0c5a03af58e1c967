#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// The small helpers of the script language: parts of texts, numbers as texts, random numbers, a weighted choice
// among options offered one by one, and the script's named timers. Random numbers come from channel 13, which runs
// alike on every machine.

namespace ValueAnswers
{
CString Mid(const CString& text, int first, int count);
CString Str(int number);
float RandomNumber(int low, int high);
} // namespace ValueAnswers

/// MID(text, first, count): the text from `first`, `count` characters long, or to its end with a count of 0.
using cScriptMid = tScriptAnswer<"MID", ValueAnswers::Mid>;
/// STR(number): the number without its fraction, as a text.
using cScriptStr = tScriptAnswer<"STR", ValueAnswers::Str>;
/// RANDOM(min, max): a whole number from min to max, both included; min when it is the larger.
using cScriptRandom = tScriptAnswer<"RANDOM", ValueAnswers::RandomNumber>;

/// RNDSELECT(weight): offers an option with that weight; true when it takes the place of the options offered before
/// it since RNDSELECTINIT. Keeping the last option that answered true picks each in proportion to its weight.
class cScriptRndSelect : public tScriptQuery<cScriptRndSelect, bool, int>
{
public:
    static constexpr auto NAME = "RNDSELECT";
    using tScriptQuery::tScriptQuery;
    bool Run(const cValues& values);
};

/// RNDSELECTINIT: a new choice begins.
class cScriptRndSelectInit : public tScriptForms<cScriptRndSelectInit>
{
public:
    static constexpr auto NAME = "RNDSELECTINIT";
    static constexpr std::array<std::string_view, 0> PARAMETERS = {};
    using tScriptForms::tScriptForms;
    void Run(const cValues& values, eScriptForm form);
};

/// STARTTIMER: a named timer counts the script's ticks from 0, up to its maximum; a maximum of 0 or less keeps the
/// one it had, and a new timer without one counts for ever.
///
///     <command name="STARTTIMER" timerid="'raid'" maxvalue="60"/>     STARTTIMER("raid", 60)
class cScriptStartTimer : public tScriptForms<cScriptStartTimer, CString, float>
{
public:
    static constexpr auto NAME = "STARTTIMER";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"timerid", "maxvalue"};
    using tScriptForms::tScriptForms;
    void Run(const cValues& values, eScriptForm form);
};

/// STOPTIMER: the named timer stops and keeps its count.
class cScriptStopTimer : public tScriptForms<cScriptStopTimer, CString>
{
public:
    static constexpr auto NAME = "STOPTIMER";
    static constexpr std::array<std::string_view, 1> PARAMETERS = {"timerid"};
    using tScriptForms::tScriptForms;
    void Run(const cValues& values, eScriptForm form);
};
