#pragma once

#include "COMMON/Expression/BaseScriptFunction.h"

class cCommandRegistry;

/// How an argument or a parameter of a command is checked. All but the first four and the last are strings.
enum class eOperand
{
    Number,
    String,
    Bool,
    Vector,
    Id,         ///< A declared name. As a parameter it is looked up after all others were evaluated, even if absent.
    FirstId,    ///< The same, but looked up before the command's other names.
    IdIfAny,    ///< The same, but it may be absent or empty.
    OptionalId, ///< A declared name that is looked up where it stands, so it may be absent.
    MessageId,  ///< The same, but it may be empty too.
    NewId,      ///< Declares a name, also for the parameters that follow.
    TimerName,  ///< Taken in lower case.
    Verbatim    ///< Not evaluated: the command's action receives the text as it is written.
};

/// The type of expression that an operand must be. A verbatim one counts as a string.
eScriptType GetOperandType(eOperand operand);

struct cParameterRow
{
    std::string_view m_Name; ///< In lower case.
    eOperand m_Operand;
};

/// What a command does once its operands have passed. It returns the result of a function.
using cCommandAction = cScriptValue (*)(cCommandRegistry& registry, std::span<const cScriptValue> operands);

/// All that the editor knows about one command of the script language.
struct cCommandRow
{
    std::string_view m_Name; ///< In upper case.
    eScriptType m_Result;
    std::vector<eOperand> m_Arguments = {};       ///< Of a call in an expression.
    std::vector<cParameterRow> m_Parameters = {}; ///< Of a command element; any others go unchecked.

    /// Without one, a function gives zero, false or the empty text. A command that has no result runs its action as
    /// a command element too, on the last value of each parameter.
    cCommandAction m_Action = nullptr;
};

/// Every command, in alphabetical order.
std::span<const cCommandRow> GetCommandTable();
