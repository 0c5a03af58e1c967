#include "game/GameLogic/ScriptCommands/ScriptValues.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Random.h"

namespace
{
constexpr int RANDOM_CHANNEL = 13;
} // namespace

CString cScriptMid::Run(const cValues& values)
{
    const auto& [text, first, count] = values;
    return count == 0 ? text.Mid(first) : text.Mid(first, count);
}

CString cScriptStr::Run(const cValues& values)
{
    return CStringFormat("%i", std::get<0>(values));
}

float cScriptRandom::Run(const cValues& values)
{
    const auto& [low, high] = values;
    MultiLog.Write("eBrellomontScript --- cScriptRandom::smtEvalFunc");
    MultiLog.Write("eBrellomontScript --- cScriptRandom::smtEvalFunc: min: %d max: %d", low, high);
    return static_cast<float>(Random(RANDOM_CHANNEL, low, high));
}

bool cScriptRndSelect::Run(const cValues& values)
{
    return GetRegistry().GetRndSelect().Offer(std::get<0>(values));
}

void cScriptRndSelectInit::Run(const cValues&, eScriptForm)
{
    GetRegistry().GetRndSelect().Reset();
}

void cScriptStartTimer::Run(const cValues& values, eScriptForm)
{
    const auto& [name, maximum] = values;
    GetRegistry().StartTimer(StringToLower(name.Str()), cScriptValue(maximum));
}

void cScriptStopTimer::Run(const cValues& values, eScriptForm)
{
    GetRegistry().StopTimer(std::get<0>(values));
}
