#include "game/GameLogic/ScriptCommands/ScriptValues.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Random.h"

namespace
{
constexpr int RANDOM_CHANNEL = 13;
} // namespace

CString ValueAnswers::Mid(const CString& text, int first, int count)
{
    return count == 0 ? text.Mid(first) : text.Mid(first, count);
}

CString ValueAnswers::Str(int number)
{
    return CStringFormat("%i", number);
}

float ValueAnswers::RandomNumber(int low, int high)
{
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
