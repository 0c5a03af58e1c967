#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// The elements of a mission script. The script debugger is told these numbers. Those from ExpressionPlusZ on are
/// reserved names: a script may hold them, but they build nothing.
enum class eScriptElement : int32_t
{
    Script,
    Stepthru, ///< What a node becomes when its lifetime has run out.
    Command,
    Commands,
    Parameter,
    Parameters,
    Condition,
    Conditions,
    Include,
    RunScript,
    CallScript,
    Return,
    Select,
    Switch,
    OnDeath,
    InitVariables,
    OnJumpToSignaller,
    OnJumpStart,
    OnJumpEnd,
    OnDestinationReached,
    OnProductionFinished,
    OnKeyPressed,
    InitUnitScript,
    OnAbortAnim,
    ExpressionPlusZ,
    ExpressionMinusZ,
    ExpressionMultiple,
    ExpressionDivide,
    ExpressionEq,
    ExpressionEqLt,
    ExpressionEqGr,
    ExpressionLt,
    ExpressionGr,
    ExpressionAnd,
    ExpressionOr,
    ExpressionNot,
    ExpressionConst,
    ExpressionVariable,
    ExpressionFunction,
    If
};

/// The element's name as scripts are written; empty for a number that names none.
std::string_view ScriptElementName(eScriptElement element);

/// The name may be in any case. Nothing for one that is unknown or only reserved.
std::optional<eScriptElement> FindScriptElement(std::string_view name);

/// Whether a script's tree holds no node of such an element, nor of anything in it: the root, what a node becomes when
/// its lifetime has run out, and the parameters and conditions that the element around them reads.
bool BuildsNoNode(eScriptElement element);

/// Whether a node of the element has no children, whatever its element holds: a statement that the walk does not enter.
bool IsLeafStatement(eScriptElement element);
