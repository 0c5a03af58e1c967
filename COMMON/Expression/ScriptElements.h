#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// The elements of a mission script. The script debugger is told these numbers. 24 to 39 are reserved.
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
    OnAbortAnim
};

/// The element's name as scripts are written; empty for a number that names none.
std::string_view ScriptElementName(eScriptElement element);

/// The name may be in any case. Nothing for one that is unknown or only reserved.
std::optional<eScriptElement> FindScriptElement(std::string_view name);
