#pragma once

#include "COMMON/Expression/ScriptEvaluator.h"

/// An evaluator with a few commands:
///
///     SUM(number, number)    STR(number)     TWICE(vector)    FLAG(bool)    UNIT(number), an entity
///     COUNT()                how often it has been called
///     EVAL(string)           evaluates a number expression
///     RUN(string)            runs a statement; no result
///     BROKEN()               a bool command that leaves a number
///     WIDE(27 numbers)       the last of them
class cSampleCommands final : public cCommandFinder
{
public:
    cSampleCommands();

    cBaseScriptFunction& Find(std::string_view name) override { return *m_Commands.Get(StringToUpper(name)); }

    cScriptEvaluator m_Evaluator{*this};
    int m_Count = 0;

private:
    tHashMap<std::unique_ptr<cBaseScriptFunction>> m_Commands;
};
